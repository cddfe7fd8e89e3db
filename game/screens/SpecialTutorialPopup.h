#pragma once
// The one-time quick hints after repeated failures: "QUICK HINT" over a picture of
// what to do better (release the charge earlier, or jump from the mark) and a
// "GOT IT" button the game scene wires to close it.
#include "game/screens/HintPopup.h"

enum SPECIAL_POPUP_TYPE : int {
    SPECIAL_POPUP_RELEASE_EARLIER = 1,  // the run-up charge was overdone
    SPECIAL_POPUP_JUMP = 2,             // the long jump failed
};

class SpecialTutorialPopup : public HintPopup {
public:
    static SpecialTutorialPopup* create();
    bool init() override;

    // Adds the picture of the hint (none for another type), dims the game and grows the popup.
    void show(SPECIAL_POPUP_TYPE type);

    VXButton* getGotItButton() const { return getButton(); }
    // Null until shown with a type that has a picture.
    engine::Sprite* getHintPicture() const { return hintPicture_; }

    SpecialTutorialPopup() = default;

private:
    engine::Sprite* hintPicture_ = nullptr;  // a child of the popup
};
