#pragma once
// The how-to-play page, from the pause menu or the info button: the picture of the
// three gestures and a "REPLAY THE TUTORIAL" button over the page background, with
// the back button and the title. Both grow in as the page opens. The game scene wires
// the buttons and hides the replay button during the tutorial itself.
#include "game/widgets/UILayer.h"

class HowToPlayLayer : public UILayer {
public:
    static HowToPlayLayer* create();
    bool init() override;

    VXButton* getReplayButton() const { return replayButton_; }
    engine::Sprite* getInstructions() const { return instructions_; }
    engine::Sprite* getBottomBars() const { return bottomBars_; }

    HowToPlayLayer() = default;

private:
    engine::Sprite* bottomBars_ = nullptr;  // children, all of them
    engine::Sprite* instructions_ = nullptr;
    VXButton* replayButton_ = nullptr;
};
