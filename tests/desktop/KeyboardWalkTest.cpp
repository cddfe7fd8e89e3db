// The game's main paths walked with the keyboard alone and with a game controller
// alone, through the real main loop: the menu, the dressing room, the bag bought and
// its item worn, the best results, an attempt, its game over and the replay. The keys
// and the pad's buttons are SDL's own events, pushed into its queue as a keyboard or
// a pad would (the window on SDL's dummy driver); then the same keyboard walk in a
// real window under an X server, the keys typed by xdotool. The walk looks at the
// game's own objects only to know where the focus is and when a screen has come.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/MainLoop.h"
#include "engine/app/Platform.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameScene.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ResultsLayer.h"
#include "game/shop/ShopManager.h"
#include "game/wardrobe/ShopLayer.h"
#include "game/widgets/VXButton.h"
#include "tests/fixtures/SdlEvents.h"
#include "tests/fixtures/TempDir.h"

namespace {

constexpr const char* kTitle = "halvern-keyboard-walk-test";

// The walk's presses, whatever sends them.
enum class Press { Next, Left, Right, Up, Down, Confirm, Back, Tap };

// One step of the walk: asked every frame until it says it is done.
using Step = std::function<bool(GameScene* game)>;

class KeyboardWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(HALVERN_RES_DIR) + "/HD")) GTEST_SKIP() << "assets not built";
        engine::Director::resetForTests();
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(HALVERN_RES_DIR);
        files.setWritablePath(data.path());
        Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
        Progress::getInstance().setCoins(150);  // one bag
    }
    void TearDown() override {
        engine::Director::resetForTests();
        engine::FileUtils::getInstance().setWritablePath("");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // The focus on `target`, moved there with `next` (Tab) or, with a pad, the d-pad
    // toward it.
    Step focusOn(std::function<VXButton*(GameScene*)> target, bool arrows) {
        return [this, target, arrows](GameScene* game) {
            VXButton* wanted = target(game);
            if (!wanted) return false;
            VXButton* focused = game->keyboardFocus().focused();
            if (focused == wanted) return true;
            if (++moves_ > 60) {
                ADD_FAILURE() << "the focus never reached the button";
                return true;
            }
            if (!arrows || !focused) {
                press(arrows ? Press::Down : Press::Next);
                return false;
            }
            const engine::Vec2 from = centre(focused), to = centre(wanted);
            const float dx = to.x - from.x, dy = to.y - from.y;
            if (std::abs(dy) > std::abs(dx)) {
                press(dy > 0 ? Press::Up : Press::Down);
            } else {
                press(dx > 0 ? Press::Right : Press::Left);
            }
            return false;
        };
    }
    Step pressing(Press what) {
        return [this, what](GameScene*) {
            press(what);
            return true;
        };
    }
    static Step until(std::function<bool(GameScene*)> done) { return done; }
    // A screen has come to rest: a few frames of waiting.
    static Step settle(int frames) {
        return [left = frames](GameScene*) mutable { return --left <= 0; };
    }

    static engine::Vec2 centre(const VXButton* button) {
        const engine::Size size = button->getContentSize();
        return button->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
    }

    // The main paths, with `arrows` for a pad's d-pad in place of Tab.
    std::vector<Step> mainPaths(bool arrows) {
        return {
            until([](GameScene* game) { return game && game->getMainMenu(); }),
            settle(90),
            focusOn([](GameScene* g) { return g->getMainMenu()->getBottomButtons()->getCustomizeButton(); }, arrows),
            pressing(Press::Confirm),
            until([](GameScene* game) { return game->getShopLayer() != nullptr; }),
            settle(60),
            focusOn([](GameScene* g) { return g->getShopLayer()->getBagButton(); }, arrows),
            pressing(Press::Confirm),
            until(
                [](GameScene* game) { return game->getNewItemsLayer() && game->getNewItemsLayer()->getState() == 4; }),
            focusOn([](GameScene* g) { return g->getNewItemsLayer()->getBuyButton(); }, arrows),
            pressing(Press::Confirm),
            until([](GameScene* game) { return game->getNewItemsLayer()->getState() == 5; }),
            settle(150),
            focusOn([](GameScene* g) { return g->getNewItemsLayer()->getPlayButton(); }, arrows),
            pressing(Press::Confirm),
            until([](GameScene* game) { return !game->getNewItemsLayer() && !game->getShopLayer(); }),
            settle(30),
            focusOn([](GameScene* g) { return g->getMainMenu()->getBottomButtons()->getResultsButton(); }, arrows),
            pressing(Press::Confirm),
            until([](GameScene* game) { return game->getResultsLayer() != nullptr; }),
            settle(60),
            pressing(Press::Back),
            until([](GameScene* game) { return !game->getResultsLayer(); }),
            settle(30),
            // Nothing focused on the menu: the press is a tap, which starts the attempt.
            pressing(Press::Tap),
            until([](GameScene* game) { return game->getGameplayLayer()->is_started; }),
            until([](GameScene* game) { return game->getGameOver() != nullptr; }),
            settle(150),
            focusOn([](GameScene* g) { return g->getGameOver()->getBottomButtons()->getReplayButton(); }, arrows),
            pressing(Press::Confirm),
            until([this](GameScene* game) {
                if (!replayedFrom_) replayedFrom_ = game;
                return game && game != replayedFrom_.get() && game->getMainMenu();
            }),
        };
    }

    // Runs the game in a window of 540 x 960 at a fixed step through `steps`.
    int walk(std::vector<Step> steps, std::function<void(Press)> sender) {
        send_ = std::move(sender);
        engine::MainLoopConfig config;
        config.width = 540;
        config.height = 960;
        config.title = kTitle;
        config.fixedDt = 1.0 / 60;
        config.frames = 60 * 90;
        std::size_t at = 0;
        int wait = 0;
        config.beforeFrame = [&](std::uint64_t) {
            if (wait > 0) {
                --wait;
                return;
            }
            if (at == steps.size()) return engine::Platform::requestQuit();
            pressed_ = false;
            if (steps[at](GameScene::running())) {
                ++at;
                moves_ = 0;
            }
            // A press reaches the game with the next frame's events: look again after it.
            if (pressed_) wait = 2;
        };
        const int code = engine::runMainLoop(app, config);
        stepsDone_ = at;
        return code;
    }
    void press(Press what) {
        pressed_ = true;
        send_(what);
    }

    void expectWalked(const std::vector<Step>& steps) {
        EXPECT_EQ(stepsDone_, steps.size()) << "the walk stopped at step " << stepsDone_;
        // The won item is worn.
        const auto owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1);
        EXPECT_GT(owned.size(), 5u) << "the bag's item is owned";
        EXPECT_EQ(Progress::getInstance().coins(), 0);
    }

    testing_support::TempDir data;
    AppDelegate app;
    std::function<void(Press)> send_;
    bool pressed_ = false;
    int moves_ = 0;
    std::size_t stepsDone_ = 0;
    engine::RefPtr<GameScene> replayedFrom_;
};

void pushKey(SDL_Keycode code) {
    testing_support::push(testing_support::key(SDL_KEYDOWN, code));
    testing_support::push(testing_support::key(SDL_KEYUP, code));
}

void pushPadButton(SDL_GameControllerButton button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.which = 0;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
}

TEST_F(KeyboardWalkTest, TheMainPathsWithTheKeyboardAlone) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto steps = mainPaths(false);
    ASSERT_EQ(walk(steps,
                   [](Press what) {
                       switch (what) {
                           case Press::Next: return pushKey(SDLK_TAB);
                           case Press::Left: return pushKey(SDLK_LEFT);
                           case Press::Right: return pushKey(SDLK_RIGHT);
                           case Press::Up: return pushKey(SDLK_UP);
                           case Press::Down: return pushKey(SDLK_DOWN);
                           case Press::Confirm: return pushKey(SDLK_RETURN);
                           case Press::Back: return pushKey(SDLK_ESCAPE);
                           case Press::Tap: return pushKey(SDLK_SPACE);
                       }
                   }),
              0);
    expectWalked(steps);
}

TEST_F(KeyboardWalkTest, TheMainPathsWithAGameControllerAlone) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto steps = mainPaths(true);
    ASSERT_EQ(walk(steps,
                   [](Press what) {
                       switch (what) {
                           case Press::Next:
                           case Press::Down: return pushPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                           case Press::Left: return pushPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
                           case Press::Right: return pushPadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
                           case Press::Up: return pushPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
                           case Press::Confirm:
                           case Press::Tap: return pushPadButton(SDL_CONTROLLER_BUTTON_A);
                           case Press::Back: return pushPadButton(SDL_CONTROLLER_BUTTON_B);
                       }
                   }),
              0);
    expectWalked(steps);
}

bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// The keyboard walk in a real window, the keys typed through the X server.
TEST_F(KeyboardWalkTest, TheMainPathsWithTheKeyboardInARealWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const auto steps = mainPaths(false);
    ASSERT_EQ(walk(steps,
                   [](Press what) {
                       const char* name = "Tab";
                       switch (what) {
                           case Press::Next: name = "Tab"; break;
                           case Press::Left: name = "Left"; break;
                           case Press::Right: name = "Right"; break;
                           case Press::Up: name = "Up"; break;
                           case Press::Down: name = "Down"; break;
                           case Press::Confirm: name = "Return"; break;
                           case Press::Back: name = "Escape"; break;
                           case Press::Tap: name = "space"; break;
                       }
                       const std::string command = std::string("xdotool search --name ") + kTitle +
                                                   " windowfocus --sync %1 key --clearmodifiers " + name;
                       ASSERT_EQ(std::system(command.c_str()), 0) << command;
                       // Both the press and the release are in SDL's queue before the frame goes on.
                       for (int waited = 0; waited < 2000; ++waited) {
                           SDL_PumpEvents();
                           SDL_Event up;
                           if (SDL_PeepEvents(&up, 1, SDL_PEEKEVENT, SDL_KEYUP, SDL_KEYUP) == 1) return;
                           SDL_Delay(1);
                       }
                       FAIL() << "the key never reached the window";
                   }),
              0);
    expectWalked(steps);
}

}  // namespace
