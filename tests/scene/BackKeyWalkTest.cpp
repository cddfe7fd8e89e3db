// The back key walked over every screen the game scene shows: each screen, opened the
// way the game opens it, is the top of the scene's screen stack, and one press of the
// back key does what that screen says — it closes itself (and only itself), it takes
// none, or, on the menu and a game over, the game asks whether to quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/HudLayer.h"
#include "game/hud/PauseLayer.h"
#include "game/screens/AllItemsUnlockedLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/HowToPlayLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/MainMenu.h"
#include "game/screens/QuickHintPopup.h"
#include "game/screens/ResultsLayer.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"
#include "game/shop/ShopManager.h"
#include "game/wardrobe/ShopLayer.h"
#include "game/wardrobe/ShopStarsLayer.h"
#include "hosts/desktop/bridge/DesktopAds.h"
#include "hosts/desktop/services/DesktopServices.h"
#include "hosts/desktop/services/LeaderboardsOverlay.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

using scene_testing::GameSceneFixture;

// What one press of the back key must leave behind.
enum class Answer {
    ClosesItself,  // the screen leaves; what was below is on top again
    TakesNone,     // the screen stays and nothing else opens
    AsksToQuit,    // "QUIT THE GAME?" comes over it
    PlaysOn,  // the screen leaves and the scene goes on (the play resumes, what it stood before follows, a rebuild)
};

struct Walk {
    const char* screen;
    // Opens the screen the way the game does and returns it.
    std::function<engine::Node*(GameScene*)> open;
    Answer answer;
};

class BackKeyWalkTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        installOnlineHost();
        SpaceDirector::getInstance()->preload_spine_json_data("spine/gift/gift");
        SpaceDirector::getInstance()->preload_spine_json_data("spine/bag/bag");
    }
    void TearDown() override {
        ads.reset();
        GameSceneFixture::TearDown();
    }

    GameScene* playing(GameScene* game) {
        tapScreen();
        stepSeconds(1);
        return game;
    }
    // What the desktop host draws over the game's scene.
    template <class Overlay>
    engine::Node* onStage() const {
        for (engine::Node* child : director->getRunningScene()->getChildren()) {
            if (dynamic_cast<Overlay*>(child)) return child;
        }
        return nullptr;
    }

    std::unique_ptr<desktop::DesktopAds> ads;
};

TEST_F(BackKeyWalkTest, EveryScreenIsOnTopWhenShownAndAnswersTheBackKeyItsWay) {
    const Walk walks[] = {
        {"main menu", [](GameScene* game) { return game->getMainMenu(); }, Answer::AsksToQuit},
        {"how to play over the menu",
         [this](GameScene* game) {
             press(game->getMainMenu()->getInfoButton());
             return game->getHowToPlayLayer();
         },
         Answer::ClosesItself},
        {"pause menu",
         [this](GameScene* game) {
             press(playing(game)->getHudLayer()->getPausebutton());
             stepSeconds(1);
             return game->getPauseLayer();
         },
         Answer::PlaysOn},
        {"how to play over the pause menu",
         [this](GameScene* game) {
             press(playing(game)->getHudLayer()->getPausebutton());
             stepSeconds(1);
             press(game->getPauseLayer()->howToPlayButton);
             return game->getHowToPlayLayer();
         },
         Answer::ClosesItself},
        {"quit dialog",
         [this](GameScene* game) {
             playing(game);
             pressBackKey();
             return game->getExitLayer();
         },
         Answer::PlaysOn},
        {"dressing room",
         [this](GameScene* game) {
             press(game->getMainMenu()->getBottomButtons()->getCustomizeButton());
             return game->getShopLayer();
         },
         Answer::ClosesItself},
        {"social unlock over the dressing room",
         [this](GameScene* game) {
             press(game->getMainMenu()->getBottomButtons()->getCustomizeButton());
             game->getShopLayer()->openUnlockSocialBall(SOCIAL_BALLUNLOCK_FACEBOOK);
             stepSeconds(1);
             return game->getShopLayer()->getSocialLayer();
         },
         Answer::ClosesItself},
        {"bag over the dressing room",
         [this](GameScene* game) {
             press(game->getMainMenu()->getBottomButtons()->getCustomizeButton());
             press(game->getShopLayer()->getBagButton());
             return game->getNewItemsLayer();
         },
         Answer::ClosesItself},
        {"coins shop over the bag",
         [this](GameScene* game) {
             press(game->getMainMenu()->getBottomButtons()->getCustomizeButton());
             press(game->getShopLayer()->getBagButton());
             NewItemsLayer* bag = game->getNewItemsLayer();
             stepUntil([bag] { return bag->getState() == 4; });
             game->didSelect_new_item_open();  // 0 coins: the coins shop opens instead
             return game->getCoinsShopLayer();
         },
         Answer::ClosesItself},
        {"all items unlocked",
         [this](GameScene* game) {
             auto shop = ShopManager::getInstance();
             for (SHOP_ITEM item : shop->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1)) shop->set_item_purchase(item);
             press(game->getMainMenu()->getBottomButtons()->getCustomizeButton());
             press(game->getShopLayer()->getBagButton());
             return game->getAllItemsUnlockedLayer();
         },
         Answer::ClosesItself},
        {"results",
         [this](GameScene* game) {
             press(game->getMainMenu()->getBottomButtons()->getResultsButton());
             return game->getResultsLayer();
         },
         Answer::ClosesItself},
        {"leaderboards over the results",
         [this](GameScene*) {
             installDesktopServices();  // as at launch: before the scene, which listens to them
             GameServices::get()->initialise();
             GameScene* fresh = open();
             stepSeconds(1);
             press(fresh->getMainMenu()->getBottomButtons()->getResultsButton());
             press(fresh->getResultsLayer()->getLeaderboardsButton());  // one tap, signed in or not
             return onStage<LeaderboardsOverlay>();
         },
         Answer::ClosesItself},
        {"gift",
         [](GameScene* game) {
             Progress::getInstance().setCount(Progress::Count::GIFTS_OPENED, 2);  // its timer never started: ready
             game->didSelect_gift();
             return game->getGiftReceiveLayer();
         },
         Answer::ClosesItself},
        {"loading overlay",
         [](GameScene* game) {
             game->set_loading(true, LOADING_PROCESSING);
             return game->getLoadingLayer();
         },
         Answer::TakesNone},
        {"game over",
         [](GameScene* game) {
             game->gameplay_gameover(5);
             return game->getGameOver();
         },
         Answer::AsksToQuit},
        {"quick hint before a game over",
         [](GameScene* game) {
             Progress::getInstance().setCount(Progress::Count::BUILD_UP_FAILED, 2);
             game->gameplay_gameover(5);
             return game->getQuickHintPopup();
         },
         Answer::PlaysOn},  // as its got it: the game over it stood before follows
        {"gold rush result",
         [](GameScene* game) {
             game->gameplay_gameover_goldenrush(false);
             return game->getGoldRushGameOver();
         },
         Answer::AsksToQuit},
        {"tutorial popup",
         [this](GameScene*) {
             storeTutorialCompleted(false);
             return open()->getTutorialPopup();
         },
         Answer::TakesNone},
        {"tutorial finish",
         [](GameScene* game) {
             game->gameplay_tutorial_completed();
             return game->getTutorialCompleteLayer();
         },
         Answer::PlaysOn},
        {"rewarded video",
         [this](GameScene*) {
             ads = std::make_unique<desktop::DesktopAds>(true, desktop::AdTimings{0.1f, 2, 1});
             ads->fetchVideo();
             stepSeconds(0.5f);
             ads->showVideo();
             return onStage<desktop::VideoCountdown>();
         },
         Answer::TakesNone},
    };

    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.screen);
        storeTutorialCompleted(true);
        Game::getInstance()->setIsTutorial(false);
        ASSERT_NE(open(), nullptr);
        stepSeconds(1);  // the menu has come in
        engine::Node* shown = walk.open(current());
        // Kept for the checks: a rebuild or a closing screen lets go of them.
        const engine::RefPtr<GameScene> game(current());
        ASSERT_NE(game, nullptr);
        ASSERT_NE(shown, nullptr);
        const engine::RefPtr<engine::Node> keep(shown);
        ScreenStack& screens = game->screenStack();
        ASSERT_EQ(screens.top(), shown) << "the screen shown last is the top of the stack";
        std::vector<engine::Node*> below = screens.screens();
        below.pop_back();

        pressBackKey();
        stepSeconds(1);
        if (walk.answer == Answer::PlaysOn) {
            EXPECT_FALSE(screens.contains(shown));
            EXPECT_TRUE(game->isRebuilding() || !game->isPaused());
            EXPECT_EQ(game->getExitLayer(), nullptr);
        } else if (walk.answer == Answer::ClosesItself) {
            EXPECT_EQ(shown->getParent(), nullptr) << "it has left the stage";
            EXPECT_EQ(screens.screens(), below) << "nothing else closed";
            EXPECT_EQ(game->getExitLayer(), nullptr);
        } else if (walk.answer == Answer::TakesNone) {
            EXPECT_EQ(screens.top(), shown);
            EXPECT_NE(shown->getParent(), nullptr);
            EXPECT_EQ(game->getExitLayer(), nullptr);
        } else {
            ASSERT_NE(game->getExitLayer(), nullptr);
            EXPECT_EQ(screens.top(), game->getExitLayer());
            pressBackKey();
            EXPECT_EQ(game->getExitLayer(), nullptr);
            EXPECT_EQ(screens.top(), shown) << "the quit dialog closed, the screen is back on top";
        }
        ads.reset();
        GameServices::install(std::make_unique<scene_testing::ListeningGameServices>());
    }
}

}  // namespace
