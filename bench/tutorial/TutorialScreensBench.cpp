// Figure "tutorial_screens": building each tutorial and help screen at 1080x1920 (the
// tutorial overlay at a stop, how to play, the tutorial popup, tutorial complete and a
// quick hint), with their pictures preloaded as the game preloads them: the slowest
// against the 5 ms budget of building a screen. Beside it: all of them against the
// same pictures and texts built bare, and how many heap allocations each screen's
// frames make once it is shown and its entry has settled.
#include <vector>

#include "bench/screens/ScreenFigure.h"
#include "game/hud/TutorialStatusLayer.h"
#include "game/screens/HowToPlayLayer.h"
#include "game/screens/QuickHintPopup.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"

namespace {

using bench::ScreenCase;

std::vector<ScreenCase> screenCases() {
    return {
        {"tutorial overlay",
         [] {
             TutorialStatusLayer* overlay = TutorialStatusLayer::create();
             overlay->enable_black_lines(true);
             overlay->enable_message_text("TAP TO BOOST", true);
             overlay->enable_tap_circle_effect();
             return overlay;
         },
         {"tutorial/shade_transparent.png", "tutorial/shade_transparent.png", "tutorial/message_field.png"},
         {"HOLD TO CHARGE", "SKIP"}},
        {"how to play",
         [] { return HowToPlayLayer::create(); },
         {"shop/bottom_bars.png", "buttons/back_button.png", "universal/long_button_0.png",
          "howtoplay/all_instructions_together.png"},
         {"HOW TO PLAY", "REPLAY THE TUTORIAL"}},
        {"tutorial popup",
         [] {
             TutorialPopup* popup = TutorialPopup::create();
             popup->show();
             return popup;
         },
         {"tutorial/popup.png", "tutorial/letsgo.png", "howtoplay/all_instructions_together.png"},
         {"HOW TO PLAY"}},
        {"tutorial complete",
         [] {
             TutorialCompleteLayer* panel = TutorialCompleteLayer::create();
             panel->animateOnEnter();
             return panel;
         },
         {"tutorial/tutorial_complete.png", "tutorial/repeat_button_with_text.png",
          "tutorial/got_it_button_with_text.png"},
         {"TUTORIAL\nCOMPLETED!"}},
        {"quick hint",
         [] {
             QuickHintPopup* hint = QuickHintPopup::create();
             hint->show(QUICK_HINT_RELEASE_EARLIER);
             return hint;
         },
         {"howtoplay/release_earlier_frame.png", "tutorial/got_it_button_with_text.png",
          "howtoplay/release_earlier_pic.png"},
         {"QUICK HINT"}},
    };
}

const bool registered = bench::registerFigure("tutorial_screens", 1.0,
                                              [] { return bench::measureScreens("tutorial screens", screenCases()); });

}  // namespace
