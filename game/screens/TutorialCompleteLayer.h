#pragma once
// The panel at the end of the tutorial run: "TUTORIAL COMPLETED!" on the picture of
// three stars, with a repeat button and a got-it button the game scene wires (play
// the tutorial again, or go on to the game). It grows in and fades out as a whole.
#include <functional>

#include "game/widgets/UILayer.h"

class TutorialCompleteLayer : public UILayer {
public:
    static TutorialCompleteLayer* create();
    bool init() override;

    // The picture grows in, then each button one after the other.
    void animateOnEnter() override;
    // The whole panel fades out; `done` runs 0.5 s after the call.
    void animateOnExit(std::function<void()> done) override;

    // Each answers its first tap only: both end the panel.
    VXButton* getRepeatButton() const { return repeatButton_; }
    VXButton* getGotItButton() const { return gotItButton_; }
    engine::Sprite* getPicture() const { return picture_; }
    engine::Label* getMessageLabel() const { return messageLabel_; }

    TutorialCompleteLayer() = default;

private:
    engine::Sprite* picture_ = nullptr;  // children, all of them
    engine::Label* messageLabel_ = nullptr;
    VXButton* repeatButton_ = nullptr;
    VXButton* gotItButton_ = nullptr;
};
