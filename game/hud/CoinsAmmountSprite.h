#pragma once
// The coin counter: a coin picture with the number of coins to its right, as a
// button (the HUD's opens the coins shop). Its width follows the number, so owners
// place it again after each change.
#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXButton.h"

class CoinsAmmountSprite : public VXButton {
public:
    // The tag of the coin picture's pulse when a coin arrives.
    static constexpr int kPulseActionTag = 21;

    static CoinsAmmountSprite* createWithHeight(float height);
    using VXButton::init;
    bool init(float height);

    // Created on first use, on the content sprite.
    engine::Sprite* getCoinSprite();
    engine::Label* getCoinsLabel();

    // Another coin picture at the counter's height (the bag's price shows a pile).
    void setCoinPicture(const std::string& fileName);
    // Shows n and fits the width to it; animated also flashes the coin.
    void setCoins(int n, bool animated);
    // A blur flashes over the coin and the coin pulses: a coin has arrived.
    void animateCoinsCollect();
    // The number and the coin fade out after `delay`.
    void fade_out(float duration, float delay);

    CoinsAmmountSprite() = default;

private:
    float height_ = 0;
    engine::Sprite* coinSprite_ = nullptr;
    engine::Label* coinsLabel_ = nullptr;
};
