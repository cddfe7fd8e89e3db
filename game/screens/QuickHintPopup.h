#pragma once
// The one-time quick hints after repeated failures: "QUICK HINT" over a picture of
// what to do better (release the charge earlier, or jump from the mark) and a
// "GOT IT" button the game scene wires to close it.
#include "game/screens/HintPopup.h"

enum QUICK_HINT_TYPE : int {
    QUICK_HINT_RELEASE_EARLIER = 1,  // the run-up charge was overdone
    QUICK_HINT_JUMP = 2,             // the long jump failed
};

class QuickHintPopup : public HintPopup {
public:
    static QuickHintPopup* create();
    bool init() override;

    // Adds the picture of the hint (none for another type), dims the game and grows the popup.
    void show(QUICK_HINT_TYPE type);

    VXButton* getGotItButton() const { return getButton(); }
    // Null until shown with a type that has a picture.
    engine::Sprite* getHintPicture() const { return hintPicture_; }

    QuickHintPopup() = default;

private:
    engine::Sprite* hintPicture_ = nullptr;  // a child of the popup
};
