// Figure "menu_screens": building the main menu, the gift button, the pause menu and
// the exit dialog at 1080x1920 with their first frame: the slowest against the 5 ms
// budget of building a screen. Beside it: all of them against the same pictures and
// texts built bare, and the heap allocations of their frames once shown (the gift button polls its timer once a second
// and redraws its countdown text when it changes; the others allocate nothing).
#include <vector>

#include "bench/screens/ScreenFigure.h"
#include "game/core/Progress.h"
#include "game/gifts/GiftMenuButton.h"
#include "game/hud/ExitLayer.h"
#include "game/hud/PauseLayer.h"
#include "game/screens/MainMenu.h"
#include "game/toolkit/VXTimers.h"

namespace {

using bench::ScreenCase;

std::vector<ScreenCase> screenCases() {
    return {
        {"main menu",
         [] {
             MainMenu* menu = MainMenu::create();
             menu->animateOnEnter();
             return menu;
         },
         {"main_menu/logo.png", "main_menu/best_results_v2.png", "main_menu/leaderboards.png",
          "main_menu/customize.png", "main_menu/music_on.png", "main_menu/share.png"},
         {"TAP TO START!"}},
        {"gift button",
         [] {
             // Counting down, as it shows most of the time.
             if (Progress::getInstance().giftTimerStart() == 0)
                 Progress::getInstance().setGiftTimerStart(VXTimers::getTime());
             GiftMenuButton* gift = GiftMenuButton::create({594, 594 * 0.2619f});
             gift->setPosition(540, 960);
             return gift;
         },
         {"gift/inactive_gift_button.png", "gift/gift_icon.png"},
         {"03:45", "COLLECT!"}},
        {"pause menu",
         [] {
             PauseLayer* pause = PauseLayer::create();
             pause->animateOnEnter();
             return pause;
         },
         {"universal/long_button_0.png", "universal/long_button_0.png", "universal/long_button_0.png",
          "universal/button_arrow.png", "universal/button_arrow.png"},
         {"PAUSED", "RESUME", "MAIN MENU", "HOW TO PLAY"}},
        {"exit dialog",
         [] { return ExitLayer::create(); },
         {"exit/dialog.png", "exit/button.png", "exit/button.png"},
         {"QUIT THE GAME?", "YES", "NO"}},
    };
}

const bool registered =
    bench::registerFigure("menu_screens", 1.0, [] { return bench::measureScreens("menu screens", screenCases()); });

}  // namespace
