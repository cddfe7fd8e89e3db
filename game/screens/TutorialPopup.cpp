/*
 * Hands the base popup its background, title and button, then adds the instructions picture once
 * that has succeeded.
 */
#include "game/screens/TutorialPopup.h"

TutorialPopup* TutorialPopup::create() { return engine::createRef<TutorialPopup>(); }

bool TutorialPopup::init() {
    if (!HintPopup::init({"tutorial/popup.png", "HOW TO PLAY", 0.92f, "tutorial/letsgo.png", 0.125f})) return false;
    instructions_ = addPicture("howtoplay/all_instructions_together.png", 0.65f, 0.5f, 0.55f);
    return true;
}
