#pragma once
// The popup before the first tutorial run: "HOW TO PLAY" over the picture of the three
// gestures, and a "LET'S GO!" button the game scene wires to start the run.
#include "game/screens/HintPopup.h"

class TutorialPopup : public HintPopup {
public:
    static TutorialPopup* create();
    bool init() override;

    // Dims the game and grows the popup.
    void show() { showPopup(); }

    VXButton* getStartButton() const { return getButton(); }
    engine::Sprite* getInstructions() const { return instructions_; }

    TutorialPopup() = default;

private:
    engine::Sprite* instructions_ = nullptr;  // a child of the popup
};
