#pragma once
// The result of a gold rush run: "COINS COLLECTED" over the coins of the run, with
// "PERFECT RUN!" under them when the run was perfect, and the gold rush bar (share,
// the big play button, rate) at the bottom. The game scene wires the bar and keeps
// the coin count up to date while the screen shows.
#include <functional>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/screens/BottomButtons.h"
#include "game/screens/MenuLayer.h"

class CoinsAmmountSprite;

class GoldRushGameOver : public MenuLayer {
public:
    static GoldRushGameOver* create();
    bool init() override;

    // The bar rises and the result drops in; the badge shows for a perfect run.
    void animateOnEnter() override;
    // The result goes back up; the bar sinks, then `done` runs.
    void animateOnExit(std::function<void()> done) override;

    BottomButtons* getBottomButtons() const { return bottomButtons_; }
    // Made on first call: the caption, the coin counter and the hidden badge.
    engine::Sprite* getResultSprite();
    CoinsAmmountSprite* getCoinsCounter();
    engine::Sprite* getPerfectBadge();
    engine::Label* getPerfectLabel() const { return perfectLabel_; }
    engine::Vec2 getResultSprite_hide();
    engine::Vec2 getResultSprite_show();
    // Where the result stands while the share picture is made.
    engine::Vec2 getResultSprite_share();

    // The counter shows `coins`.
    void setCoins(int coins);
    bool getPerfect() const { return perfect_; }
    void setPerfect(bool perfect) { perfect_ = perfect; }

    GoldRushGameOver() = default;

private:
    engine::Vec2 bottomButtonsHidden();

    BottomButtons* bottomButtons_ = nullptr;  // children of the frame
    engine::Sprite* resultSprite_ = nullptr;
    CoinsAmmountSprite* coinsCounter_ = nullptr;  // children of the result
    engine::Sprite* perfectBadge_ = nullptr;
    engine::Label* perfectLabel_ = nullptr;
    bool perfect_ = false;
};
