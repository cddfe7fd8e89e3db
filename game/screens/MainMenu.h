#pragma once
// The main menu over the waiting athlete: the logo, a blinking "TAP TO START!" and
// the bar of round buttons. A tap anywhere else starts the attempt (the start
// callback the game scene sets). In gold rush mode the scene hides the logo and the
// bar and shows the "GOLD RUSH!" title instead.
#include <functional>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/screens/BottomButtons.h"
#include "game/screens/MenuLayer.h"

class MainMenu : public MenuLayer {
public:
    // The start label's blinking.
    static constexpr int kBlinkActionTag = 5;

    static MainMenu* create();
    bool init() override;

    // The logo and the bar drop in; the gold rush title too, when it exists.
    void animateOnEnter() override;
    // The label fades, logo and bar leave the frame; `done` runs when the logo is out.
    void animateOnExit(std::function<void()> done) override;

    BottomButtons* getBottomButtons() const { return bottomButtons_; }
    engine::Sprite* getLogo() const { return logo_; }
    engine::Label* getStartLabel() const { return startLabel_; }
    // Made on first call (only in gold rush mode), above the frame until it drops in.
    engine::Label* getGoldRushTitlelabel();
    engine::Vec2 getGoldRushTitlelabelPosHide();
    engine::Vec2 getGoldRushTitlelabelPosShow();

    MainMenu() = default;

private:
    engine::Vec2 logoPos();
    engine::Vec2 bottomButtonsPos();
    // A touch that reaches the menu (none of its buttons took it) starts the attempt, once.
    bool startOnTap();

    BottomButtons* bottomButtons_ = nullptr;  // children of the frame
    engine::Sprite* logo_ = nullptr;
    engine::Label* startLabel_ = nullptr;
    engine::Label* goldRushTitle_ = nullptr;
    bool started_ = false;
};
