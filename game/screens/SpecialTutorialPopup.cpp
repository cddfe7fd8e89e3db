/*
 * Shows one of two hint pictures in a popup whose frame, title and button come from HintPopup,
 * swapping the picture on each call.
 */
#include "game/screens/SpecialTutorialPopup.h"

namespace {

const char* hintPictureOf(SPECIAL_POPUP_TYPE type) {
    switch (type) {
        case SPECIAL_POPUP_RELEASE_EARLIER: return "howtoplay/release_earlier_pic.png";
        case SPECIAL_POPUP_JUMP: return "howtoplay/jump_pic.png";
    }
    // Reached for a value outside the enum, such as 0; show() then opens the popup without a
    // picture.
    return nullptr;
}

}  // namespace

SpecialTutorialPopup* SpecialTutorialPopup::create() { return engine::createRef<SpecialTutorialPopup>(); }

bool SpecialTutorialPopup::init() {
    return HintPopup::init(
        {"howtoplay/release_earlier_frame.png", "QUICK HINT", 0.85f, "tutorial/got_it_button_with_text.png", 0.18f});
}

void SpecialTutorialPopup::show(SPECIAL_POPUP_TYPE type) {
    if (hintPicture_) hintPicture_->removeFromParent();
    hintPicture_ = nullptr;
    if (const char* picture = hintPictureOf(type)) hintPicture_ = addPicture(picture, 0.75f, 0.5f, 0.55f);
    showPopup();
}
