/*
 * Fills the popup that HintPopup builds with a picture chosen by hint type, replacing the last one
 * each time it is shown.
 */
#include "game/screens/QuickHintPopup.h"

namespace {

const char* hintPictureOf(QUICK_HINT_TYPE type) {
    switch (type) {
        case QUICK_HINT_RELEASE_EARLIER: return "howtoplay/release_earlier_pic.png";
        case QUICK_HINT_JUMP: return "howtoplay/jump_pic.png";
    }
    return nullptr;
}

}  // namespace

QuickHintPopup* QuickHintPopup::create() { return engine::createRef<QuickHintPopup>(); }

bool QuickHintPopup::init() {
    return HintPopup::init(
        {"howtoplay/release_earlier_frame.png", "QUICK HINT", 0.85f, "tutorial/got_it_button_with_text.png", 0.18f});
}

void QuickHintPopup::show(QUICK_HINT_TYPE type) {
    // Removing the old picture keeps repeated calls from stacking them; clearing the pointer
    // leaves null when the type has none.
    if (hintPicture_) hintPicture_->removeFromParent();
    hintPicture_ = nullptr;
    if (const char* picture = hintPictureOf(type)) hintPicture_ = addPicture(picture, 0.75f, 0.5f, 0.55f);
    showPopup();
}
