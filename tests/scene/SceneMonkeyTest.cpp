// Twenty minutes of a monkey at the controls of the whole game, from the launch on, with
// the desktop host answering (videos that count down and pay, shares that are saved):
// random taps anywhere, taps on whatever button is on show, drags, the back key, and the
// game sent to the background and back, all from a fixed seed, which also deals the
// attempts' disciplines and the bags' items, so a run replays exactly. Besides the
// first seed, two replay what other monkeys found: a tutorial run started again from
// HOW TO PLAY, and a game over's video fetch while the coins shop's video played
// (HALVERN_MONKEY_SEED=N plays that monkey alone). Every game minute the
// monkey is taken off and a player's way out is followed (the back key, NO, the way on of
// each panel) until the main menu stands alone again: no screen is left that input cannot
// leave. The store is read back from its files each time: the coins never below zero,
// the owned items only ever more. The sanitizer build runs it too, for crashes and leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/core/Game.h"
#include "game/core/HostBridge.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/hud/ExitLayer.h"
#include "game/hud/PauseLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/MainMenu.h"
#include "game/screens/QuickHintPopup.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"
#include "game/shop/ShopManager.h"
#include "game/toolkit/VXTimers.h"
#include "game/widgets/NodeShown.h"
#include "game/widgets/VXButton.h"
#include "hosts/desktop/bridge/DesktopHost.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kMonkeyMinutes = 20;
// A player finds the way back to the menu well within this.
constexpr int kWayOutFrameLimit = 60 * 150;
constexpr long kClockStart = 1'750'000'000;

class SceneMonkeyTest : public scene_testing::GameSceneFixture, public testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        // The gift box and the bag open as after the splash.
        for (const char* prize : {"spine/gift/gift", "spine/bag/bag"}) {
            SpaceDirector::getInstance()->preload_spine_json_data(prize);
        }
        desktop::DesktopHostSettings host;
        host.dataFolder = engine::FileUtils::getInstance().getWritablePath();
        host.picturesFolder = data->dir().file("pictures");
        HostBridge::install(std::make_unique<desktop::DesktopHost>(host));
        // The game's own draws come from the monkey's seed, not the wall clock.
        attempt_setup::setSeedSource([this] { return drawGameSeed(); });
        ShopManager::getInstance()->setShuffleSeedSource([this] { return drawGameSeed(); });
        // The gift's wall clock runs with the game, so the gifts come in the monkey's time.
        VXTimers::setClockForTests(
            [this] { return kClockStart + static_cast<long>(director->getTotalFrames() / kFramesPerSecond); });
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_GT(stepUntil([&] { return current() != nullptr; }, 300), 0);
    }
    void TearDown() override {
        VXTimers::setClockForTests(nullptr);
        attempt_setup::setSeedSource(nullptr);
        HostBridge::install(nullptr);
        GameSceneFixture::TearDown();
    }

    // A seed for the game's shuffles: never 0, below the generator's modulus.
    std::uint32_t drawGameSeed() { return static_cast<std::uint32_t>(gameDraws() % 2147483646u) + 1; }

    // Every button the player can see and press now.
    static void collectButtons(engine::Node* node, std::vector<VXButton*>& into) {
        if (!node->isVisible()) return;
        if (auto* button = dynamic_cast<VXButton*>(node)) {
            if (button->isActive() && button->getContentSize().width > 0 && onScreen(button)) into.push_back(button);
        }
        for (engine::Node* child : node->getChildren()) collectButtons(child, into);
    }
    static bool onScreen(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 middle = node->convertToWorldSpace({size.width / 2, size.height / 2});
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        return middle.x >= 0 && middle.y >= 0 && middle.x <= visible.width && middle.y <= visible.height;
    }
    engine::Vec2 middleOf(const VXButton* button) const {
        const engine::Size size = button->getContentSize();
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // One thing the monkey does, then the frames it lets pass.
    void monkeyAround() {
        const engine::Size visible = director->getVisibleSize();
        std::uniform_real_distribution<float> x(0, visible.width), y(0, visible.height);
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < 45) {
            std::vector<VXButton*> buttons;
            if (engine::Scene* running = director->getRunningScene()) collectButtons(running, buttons);
            if (!buttons.empty()) {
                const engine::Vec2 at =
                    middleOf(buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random)]);
                tap(at.x, at.y);
            }
        } else if (roll < 65) {
            tap(x(random), y(random));
        } else if (roll < 77) {
            engine::Vec2 at{x(random), y(random)};
            touchDown(at.x, at.y);
            for (int i = std::uniform_int_distribution<int>(3, 20)(random); i > 0; --i) {
                at += engine::Vec2{std::uniform_real_distribution<float>(-40, 40)(random),
                                   std::uniform_real_distribution<float>(-40, 40)(random)};
                stepFrames(1);
                touchMove(at.x, at.y);
            }
            stepFrames(1);
            touchUp(at.x, at.y);
        } else if (roll < 85) {
            pressBackKey();
        } else if (roll < 88) {
            app.applicationDidEnterBackground();
            stepFrames(std::uniform_int_distribution<int>(1, 30)(random));
            app.applicationWillEnterForeground();
        }
        stepFrames(std::uniform_int_distribution<int>(1, roll >= 88 ? 180 : 30)(random));
        noteScreensOnShow();
    }
    // Every screen and state that can be on show, and whether it is now.
    std::vector<std::pair<const char*, bool>> whatIsOnShow(GameScene* game) const {
        return {
            {"rebuilding", game->isRebuilding()},
            {"main menu", game->getMainMenu()},
            {"attempt started", game->getGameplayLayer()->is_started},
            {"tutorial run", Game::getInstance()->getIsTutorial()},
            {"gold rush", Game::getInstance()->getIsGoldRush()},
            {"dressing room", game->getShopLayer()},
            {"bag", game->getNewItemsLayer()},
            {"all items", game->getAllItemsUnlockedLayer()},
            {"coins shop", game->getCoinsShopLayer()},
            {"results", game->getResultsLayer()},
            {"gift", game->getGiftReceiveLayer()},
            {"loading", game->getLoadingLayer()},
            {"game over", game->getGameOver()},
            {"gold rush result", game->getGoldRushGameOver()},
            {"exit dialog", game->getExitLayer()},
            {"pause", game->getPauseLayer()},
            {"how to play", game->getHowToPlayLayer()},
            {"tutorial popup", game->getTutorialPopup()},
            {"hint", game->getQuickHintPopup()},
            {"sharing", !director->getEventDispatcher()->isEnabled()},
        };
    }
    // Which screens the monkey has reached.
    void noteScreensOnShow() {
        GameScene* game = current();
        if (!game) return;
        for (const auto& [name, shown] : whatIsOnShow(game)) {
            if (shown) reached.insert(name);
        }
    }

    // The main menu alone on a game scene, nothing over it.
    static bool atTheMenu(GameScene* game) {
        return game && !game->isRebuilding() && game->getMainMenu() && !game->getGameplayLayer()->is_started &&
               !game->getShopLayer() && !game->getNewItemsLayer() && !game->getAllItemsUnlockedLayer() &&
               !game->getCoinsShopLayer() && !game->getResultsLayer() && !game->getGiftReceiveLayer() &&
               !game->getLoadingLayer() && !game->getExitLayer() && !game->getHowToPlayLayer() &&
               !game->getPauseLayer() && !game->getTutorialPopup() &&
               engine::Director::getInstance()->getEventDispatcher()->isEnabled();
    }
    // The button a player presses to go on from the panel on top, if any.
    static VXButton* wayOn(GameScene* game) {
        if (ExitLayer* exit = game->getExitLayer()) return exit->getNoButton();
        if (PauseLayer* pause = game->getPauseLayer()) return pause->mainMenuButton;
        if (GiftReceiveLayer* gift = game->getGiftReceiveLayer()) {
            return gift->getPlayButton()->isVisible() ? gift->getPlayButton() : gift->getGifButton();
        }
        if (TutorialPopup* popup = game->getTutorialPopup()) return popup->getStartButton();
        if (TutorialCompleteLayer* complete = game->getTutorialCompleteLayer()) return complete->getGotItButton();
        if (QuickHintPopup* hint = game->getQuickHintPopup()) return hint->getGotItButton();
        if (GoldRushGameOver* result = game->getGoldRushGameOver())
            return result->getBottomButtons()->getBigPlayButton();
        if (GameOver* over = game->getGameOver()) {
            return game->isGoldRushOffered() ? over->getGoldRushButton() : over->getBottomButtons()->getReplayButton();
        }
        return nullptr;
    }
    // Follows a player's way back to the menu; false when none was found in time.
    bool findTheWayOut() {
        for (int frames = 0; frames < kWayOutFrameLimit; frames += 20) {
            GameScene* game = current();
            if (atTheMenu(game)) {
                liftFinger();
                return true;
            }
            if (game && !game->isRebuilding() && !game->getLoadingLayer() &&
                director->getEventDispatcher()->isEnabled()) {
                VXButton* button = wayOn(game);
                const bool backKeyFirst = game->getShopLayer() || game->getNewItemsLayer() ||
                                          game->getCoinsShopLayer() || game->getResultsLayer() ||
                                          game->getHowToPlayLayer() || game->getAllItemsUnlockedLayer();
                if (backKeyFirst) {
                    pressBackKey();
                } else if (!button) {
                    // During an attempt the athlete falls by himself; the tutorial run waits
                    // for the player at each of its prompts.
                    if (Game::getInstance()->getIsTutorial()) answerTheTutorial(*game->getGameplayLayer());
                } else if (button->isActive() && isShownWithAncestors(button)) {
                    const engine::Vec2 at = middleOf(button);
                    tap(at.x, at.y);
                }
            }
            stepFrames(20);
        }
        return atTheMenu(current());
    }
    // A finger down answers a prompt of the tutorial run, kept down through a charge
    // until "RELEASE!" shows; a finger that came too early is lifted and put down again.
    void answerTheTutorial(const GameplayLayer& play) {
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 middle{visible.width / 2, visible.height / 2};
        const bool releaseAsked = play.tutorial_release_shown && !play.tutorial_build_up_done;
        const bool charging = play.tutorial_waiting && !play.is_paused;
        if (fingerDown) {
            if (releaseAsked || !charging) liftFinger();
        } else if (play.tutorial_waiting && play.is_paused && !releaseAsked) {
            touchDown(middle.x, middle.y);
            fingerDown = true;
        }
    }
    void liftFinger() {
        if (!fingerDown) return;
        const engine::Size visible = director->getVisibleSize();
        touchUp(visible.width / 2, visible.height / 2);
        fingerDown = false;
    }
    // What stands on stage, for the failure message.
    std::string describeStage() {
        GameScene* game = current();
        if (!game) return "no game scene on stage";
        std::string on;
        for (const auto& [name, shown] : whatIsOnShow(game)) {
            if (shown) on += std::string(name) + "; ";
        }
        const GameplayLayer* play = game->getGameplayLayer();
        on += "speed " + std::to_string(play->world_speed) + ", target " + std::to_string(play->target_world_speed) +
              ", paused " + std::to_string(play->is_paused) + ", finished " + std::to_string(play->is_finished) +
              ", part " + std::to_string(play->discipline_index) + ", fall " + std::to_string(play->fall_cause);
        on += "; stack:";
        for (engine::Node* screen : game->screenStack().screens()) on += std::string(" ") + typeid(*screen).name();
        return on;
    }

    // What the files say: the coins, and the items owned.
    void expectTheStoreConsistent(std::set<SHOP_ITEM>& ownedBefore) {
        engine::KeyValueStore::closeInstance();
        const int coins = Progress::getInstance().coins();
        EXPECT_GE(coins, 0);
        const auto owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1);
        const std::set<SHOP_ITEM> now(owned.begin(), owned.end());
        EXPECT_TRUE(std::includes(now.begin(), now.end(), ownedBefore.begin(), ownedBefore.end()))
            << "an owned item was lost";
        ownedBefore = now;
    }

    AppDelegate app;
    static std::uint32_t monkeySeed() { return GetParam(); }

    std::mt19937 random{monkeySeed()};
    std::mt19937 gameDraws{monkeySeed() + 1};
    std::set<std::string> reached;
    bool fingerDown = false;  // held by the way out through the tutorial run
};

TEST_P(SceneMonkeyTest, TwentyMinutesOfRandomInputLeaveNoScreenStuckAndTheStoreWhole) {
    // Coins enough for a bag now and then.
    Progress::getInstance().setCoins(400);
    std::set<SHOP_ITEM> owned;
    expectTheStoreConsistent(owned);
    int framesPlayed = 0;
    for (int minute = 1; minute <= kMonkeyMinutes; ++minute) {
        SCOPED_TRACE("seed " + std::to_string(monkeySeed()) + ", minute " + std::to_string(minute));
        const int until = minute * 60 * kFramesPerSecond;
        while (framesPlayed < until) {
            const std::uint64_t before = director->getTotalFrames();
            monkeyAround();
            framesPlayed += static_cast<int>(director->getTotalFrames() - before);
        }
        ASSERT_TRUE(findTheWayOut()) << "a screen the player could not leave: " << describeStage();
        expectTheStoreConsistent(owned);
    }
    for (const char* screen : {"dressing room", "bag", "coins shop", "results", "gift", "loading", "game over",
                               "exit dialog", "pause", "how to play", "sharing"}) {
        EXPECT_TRUE(reached.count(screen)) << "the monkey never reached the " << screen;
    }
    std::string all;
    for (const std::string& screen : reached) all += screen + "; ";
    RecordProperty("screens_reached", all);
}

// The seeds played: HALVERN_MONKEY_SEED=N plays that one alone.
std::vector<std::uint32_t> monkeySeeds() {
    const char* chosen = std::getenv("HALVERN_MONKEY_SEED");
    if (chosen && *chosen) return {static_cast<std::uint32_t>(std::strtoul(chosen, nullptr, 10))};
    return {20240611u, 2u, 31u};
}

INSTANTIATE_TEST_SUITE_P(Seeds, SceneMonkeyTest, testing::ValuesIn(monkeySeeds()),
                         [](const testing::TestParamInfo<std::uint32_t>& seed) {
                             return "seed" + std::to_string(seed.param);
                         });

}  // namespace
