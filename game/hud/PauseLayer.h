#pragma once
// The pause menu: a dimmed screen under a "PAUSED" strip with three long buttons —
// resume, back to the main menu, how to play. The strip drops in and the buttons
// slide in from the left one after the other; on the way out they slide back and the
// layer lets touches through before it removes itself. The game scene sets the
// buttons' callbacks.
#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "game/widgets/UILayer.h"
#include "game/widgets/VXButton.h"

enum pause_buttons : int {
    PAUSE_BUTTON_MAIN_MENU = 1,
    PAUSE_BUTTON_RESUME = 2,
    PAUSE_BUTTON_HOW_TO_PLAY = 3,
};

class PauseLayer : public UILayer {
public:
    static PauseLayer* create();
    bool init() override;

    // A long button of the frame; null (and nothing added) for a value that names none.
    VXButton* createButton(pause_buttons type);

    // The strip, then each button 0.1 s after the one before, move into place.
    void animateOnEnter() override;
    // All move back out; when the last is out, `done` runs and the layer removes itself.
    void animateOnExit(std::function<void()> done) override;
    // From now on touches pass to what lies below; the layer goes after a second.
    void remove_me();

    // Claims touches until remove_me().
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    engine::Sprite* getTitleStrip() const { return titleStrip_; }
    const std::vector<engine::Node*>& getAnimatedNodes() const { return animatedNodes_; }
    const std::vector<engine::Vec2>& getHiddenPositions() const { return hiddenPositions_; }
    const std::vector<engine::Vec2>& getShownPositions() const { return shownPositions_; }

    // The scene sets their callbacks.
    VXButton* mainMenuButton = nullptr;
    VXButton* resumeButton = nullptr;
    VXButton* howToPlayButton = nullptr;

    PauseLayer() = default;

private:
    void buildTitleStrip();
    void placeAnimatedNodes();

    engine::Sprite* titleStrip_ = nullptr;  // a child of the frame
    bool touchBegan_ = true;
    std::vector<engine::Node*> animatedNodes_;  // the strip and the buttons, in the frame
    std::vector<engine::Vec2> hiddenPositions_;
    std::vector<engine::Vec2> shownPositions_;
};
