// The game scene as the game runs it: what a new scene holds and registers, the tap
// that starts, pause and resume, the tutorial's ways out, a fall leading to a fresh
// scene, and the disciplines a new scene lays.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Platform.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/render/TextureCache.h"
#include "game/app/SceneAutoplay.h"
#include "game/athlete/Player.h"
#include "game/core/AdManager.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/ExitLayer.h"
#include "game/hud/HudLayer.h"
#include "game/hud/PauseLayer.h"
#include "game/hud/TutorialStatusLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/HowToPlayLayer.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"
#include "game/shop/ShopManager.h"
#include "game/track/Track.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

using scene_testing::GameSceneFixture;

// Matches by prefix: rfind with position 0 can only succeed at the very start of a call. A test
// may therefore give the call's name alone, as with "pauseAllEffects", or the name and its file,
// and whatever else was recorded after that is ignored.
bool played(const std::vector<std::string>& calls, const std::string& start) {
    return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; });
}

// Adds nothing to the fixture and only gives this suite its name. The tests take the fixture's
// starting state for granted: a scene opened without further setup is not a tutorial and shows the
// main menu.
class GameSceneTest : public GameSceneFixture {};

TEST_F(GameSceneTest, ANewSceneHoldsTheGameInItsOrderAndRegistersItself) {
    // A count other than 0 is left behind on purpose. Starting from 0, the check further down
    // would pass even if the new scene never reset it.
    Game::getInstance()->setGoldRushCoins(40);
    GameScene* game = open();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getTag(), 123);
    EXPECT_EQ(game->getGameplayLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(game->getHudLayer()->getLocalZOrder(), 1);
    // The gameplay layer has two delegates, the scene for the course of the game and the HUD
    // directly.
    EXPECT_EQ(game->getGameplayLayer()->gameplay_delegate, game);
    EXPECT_EQ(game->getGameplayLayer()->hud_delegate, game->getHudLayer());
    EXPECT_NE(game->getMainMenu(), nullptr);
    EXPECT_FALSE(game->getHudLayer()->getPausebutton()->isVisible());
    EXPECT_EQ(Game::getInstance()->getGoldRushCoins(), 0);
    EXPECT_FALSE(Game::getInstance()->getIsTutorial());
    EXPECT_EQ(ShopManager::getInstance()->getDelegate(), game);
    EXPECT_EQ(AdManager::getInstance()->getDelegate(), game);
    EXPECT_EQ(services->listener, game);

    // A later scene takes the registrations over; when the last one goes, nothing
    // points at it any more.
    GameScene* next = open();
    // The change of scene must end with the registrations on the newer one. A leaving scene that
    // cleared them without looking whether they still named it could wipe out its successor's.
    EXPECT_EQ(ShopManager::getInstance()->getDelegate(), next);
    EXPECT_EQ(AdManager::getInstance()->getDelegate(), next);
    EXPECT_EQ(services->listener, next);
    // A plain engine scene registers nothing, so what the pointers hold afterwards is what the
    // last game scene left in them.
    director->replaceScene(engine::Scene::create());
    stepFrames(2);
    EXPECT_EQ(ShopManager::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(AdManager::getInstance()->getDelegate(), nullptr);
    EXPECT_EQ(services->listener, nullptr);
}

TEST_F(GameSceneTest, ATapOnTheMenuStartsTheAttemptOnceAndTheMenuLeaves) {
    GameScene* game = open();
    GameplayLayer* layer = game->getGameplayLayer();
    stepSeconds(1);
    // The baseline for the tap: a second of waiting on the menu starts nothing by itself.
    EXPECT_FALSE(layer->is_started);

    tapScreen();
    tapScreen();  // a second quick tap lands on the leaving menu
    EXPECT_TRUE(layer->is_started);
    EXPECT_FALSE(layer->is_touching) << "the starting tap is not the attempt's";
    EXPECT_TRUE(game->getHudLayer()->getPausebutton()->isVisible());
    // The start shows the pause button, but it does not make the coin counter active.
    EXPECT_FALSE(game->getHudLayer()->getCoins()->isActive());
    // stepUntil gives back a number of frames, and a value above 0 is taken to mean that the
    // condition came true within the limit, here 60 frames.
    EXPECT_GT(stepUntil([&] { return game->getMainMenu() == nullptr; }, 60), 0);

    tapScreen();  // now the attempt's own
    // Comparing the scene and the layer with the pointers taken at the beginning shows that a tap
    // during the attempt neither rebuilds the scene nor replaces its layer.
    EXPECT_EQ(current(), game);
    EXPECT_EQ(game->getGameplayLayer(), layer);
}

TEST_F(GameSceneTest, PauseFreezesTheAttemptUnderThePauseMenuUntilResumed) {
    GameScene* game = open();
    tapScreen();
    stepSeconds(1);
    HudLayer* hud = game->getHudLayer();
    press(hud->getPausebutton());
    ASSERT_TRUE(game->isPaused());
    PauseLayer* pause = game->getPauseLayer();
    ASSERT_NE(pause, nullptr);
    // The pause menu lies above the HUD, which is at 1, and below the how to play page at 3 and
    // the quit question at 100. These numbers decide what covers what.
    EXPECT_EQ(pause->getLocalZOrder(), 2);
    EXPECT_FALSE(hud->isVisible());
    // One copy of the record serves the three checks, so they all judge the same moment.
    const auto calls = soundCalls();
    EXPECT_TRUE(played(calls, "pauseBackgroundMusic"));
    EXPECT_TRUE(played(calls, "pauseAllEffects"));
    EXPECT_TRUE(played(calls, "playEffect Sounds_Android/OGG/button_click.ogg"));
    // This position is used twice: the athlete must still be exactly there after a paused second,
    // and beyond it once resumed. The first comparison has no tolerance because a frozen athlete
    // does not move at all.
    const float x = game->getGameplayLayer()->player->getPositionX();
    stepSeconds(1);
    EXPECT_EQ(game->getGameplayLayer()->player->getPositionX(), x);

    // How to play covers the pause menu, and going back shows it again.
    press(pause->howToPlayButton);
    ASSERT_NE(game->getHowToPlayLayer(), nullptr);
    EXPECT_FALSE(pause->isVisible());
    // The back key acts on the page on top. It closes how to play and leaves the game paused,
    // where the same key on the bare pause menu resumes.
    pressBackKey();
    EXPECT_EQ(game->getHowToPlayLayer(), nullptr);
    EXPECT_TRUE(pause->isVisible());

    game->game_pause(true);  // the window losing focus while paused changes nothing
    EXPECT_EQ(game->getPauseLayer(), pause);
    press(pause->resumeButton);
    press(pause->resumeButton);  // a second press while the menu leaves changes nothing
    // Resuming has two moments. getPauseLayer() turns null at the press, while isPaused() stays
    // true until the menu has left, so code that needs a running attempt must look at isPaused().
    EXPECT_EQ(game->getPauseLayer(), nullptr);
    EXPECT_TRUE(game->isPaused()) << "the attempt waits for the menu to leave";
    ASSERT_GT(stepUntil([&] { return !game->isPaused(); }, 120), 0);
    EXPECT_TRUE(hud->isVisible());
    // Gives the athlete time to run past the remembered position.
    stepSeconds(0.2f);
    EXPECT_GT(game->getGameplayLayer()->player->getPositionX(), x);

    // The back key resumes too; the main menu button goes back to a normal menu.
    press(hud->getPausebutton());
    pressBackKey();
    ASSERT_GT(stepUntil([&] { return !game->isPaused(); }, 120), 0);
    // Gold rush is switched on here so that the check on the new scene means something: the main
    // menu button itself has to bring back the normal mode.
    Game::getInstance()->setIsGoldRush(true);
    press(hud->getPausebutton());
    press(game->getPauseLayer()->mainMenuButton);
    GameScene* menu = waitForNewScene(game);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isGoldRushScene());
    EXPECT_NE(menu->getMainMenu(), nullptr);
}

// The back key on the menu asks whether to quit; again closes the question. During an
// attempt the question pauses it and NO resumes it. YES ends the game.
TEST_F(GameSceneTest, TheBackKeyAsksWhetherToQuit) {
    GameScene* game = open();
    pressBackKey();
    ExitLayer* dialog = game->getExitLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "QUIT THE GAME?");
    pressBackKey();
    EXPECT_EQ(game->getExitLayer(), nullptr);

    tapScreen();
    stepSeconds(0.5f);
    pressBackKey();
    ASSERT_NE(game->getExitLayer(), nullptr);
    // This also shows that the tap started the attempt, since nothing pauses while the main menu
    // is up. The closed question therefore no longer holds back touches.
    EXPECT_TRUE(game->isPaused());
    EXPECT_EQ(game->getPauseLayer(), nullptr) << "the question pauses without the pause menu";
    stepSeconds(0.5f);
    press(game->getExitLayer()->getNoButton());
    EXPECT_EQ(game->getExitLayer(), nullptr);
    EXPECT_FALSE(game->isPaused());

    pressBackKey();
    // Asking alone must not request the quit, so the request seen after YES can only come from
    // that button.
    EXPECT_FALSE(engine::Platform::quitRequested());
    stepSeconds(0.5f);
    press(game->getExitLayer()->getYesButton());
    EXPECT_TRUE(engine::Platform::quitRequested());
    // The request is kept by Platform and not by the scene, so it would outlast this test if it
    // were not cleared.
    engine::Platform::clearQuitRequest();
}

TEST_F(GameSceneTest, NothingPausesOnTheMenuOrInTheTutorial) {
    GameScene* menu = open();
    menu->game_pause(true);
    EXPECT_FALSE(menu->isPaused()) << "on the main menu";

    storeTutorialCompleted(false);
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN, true);
    GameScene* tutorial = open();
    ASSERT_TRUE(Game::getInstance()->getIsTutorial());
    tapScreen();
    ASSERT_TRUE(tutorial->getGameplayLayer()->is_started);
    EXPECT_FALSE(tutorial->getHudLayer()->getPausebutton()->isVisible());
    tutorial->game_pause(true);
    EXPECT_FALSE(tutorial->isPaused());
    pressBackKey();
    EXPECT_FALSE(tutorial->isPaused());
    EXPECT_EQ(tutorial->getExitLayer(), nullptr) << "nor does the back key ask anything";
}

// The very first tutorial waits behind its popup; LET'S GO starts the run.
TEST_F(GameSceneTest, TheFirstTutorialRunStartsFromItsPopup) {
    storeTutorialCompleted(false);
    GameScene* game = open();
    TutorialStatusLayer* overlay = game->getTutorialStatusLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 2);
    EXPECT_EQ(game->getGameplayLayer()->tutorial_delegate, overlay);
    ASSERT_NE(game->getTutorialPopup(), nullptr);
    EXPECT_EQ(game->getTutorialPopup()->getLocalZOrder(), 5);
    EXPECT_FALSE(overlay->skipButton->isVisible());
    EXPECT_FALSE(game->getMainMenu()->getStartLabel()->isVisible());
    stepSeconds(1);
    tapScreen();
    EXPECT_FALSE(game->getGameplayLayer()->is_started) << "the popup claims the tap";

    press(game->getTutorialPopup()->getStartButton());
    EXPECT_EQ(game->getTutorialPopup(), nullptr);
    EXPECT_TRUE(game->getGameplayLayer()->is_started);
    EXPECT_TRUE(overlay->skipButton->isVisible());
    EXPECT_TRUE(Progress::getInstance().flag(Progress::Flag::TUTORIAL_POPUP_SHOWN));

    // The next tutorial scene goes straight to its start label.
    GameScene* again = open();
    EXPECT_EQ(again->getTutorialPopup(), nullptr);
    EXPECT_EQ(again->getMainMenu()->getStartLabel()->getString(), "TAP TO START\nTUTORIAL!");
}

TEST_F(GameSceneTest, TheFinishShowsOnePanelWhoseGotItGoesOnToTheGame) {
    storeTutorialCompleted(false);
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN, true);
    GameScene* game = open();
    tapScreen();
    game->gameplay_tutorial_completed();
    game->gameplay_tutorial_completed();
    TutorialCompleteLayer* panel = game->getTutorialCompleteLayer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(std::count_if(game->getChildren().begin(), game->getChildren().end(),
                            [](engine::Node* n) { return dynamic_cast<TutorialCompleteLayer*>(n) != nullptr; }),
              1);
    EXPECT_FALSE(game->getTutorialStatusLayer()->skipButton->isVisible());
    EXPECT_TRUE(Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED));
    stepSeconds(2);
    press(panel->getGotItButton());
    EXPECT_EQ(current(), game) << "the panel fades out first";
    GameScene* next = waitForNewScene(game);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(Game::getInstance()->getIsTutorial());
    EXPECT_EQ(next->getTutorialStatusLayer(), nullptr);
}

// Two quick taps on a button make one screen; back closes it; in the tutorial the
// page offers no replay of the tutorial.
TEST_F(GameSceneTest, HowToPlayOpensOnceAndTheBackKeyClosesIt) {
    GameScene* game = open();
    stepSeconds(1);
    // The button is fetched before the first press, so both presses aim at the same place even
    // though the page then covers it.
    const VXButton* info = game->getMainMenu()->getInfoButton();
    press(info);
    press(info);                 // the second tap lands on the page now covering the button
    game->didSelect_hud_info();  // and a second call of the handler itself makes none either
    ASSERT_NE(game->getHowToPlayLayer(), nullptr);
    EXPECT_EQ(game->getHowToPlayLayer()->getLocalZOrder(), 3);
    EXPECT_TRUE(game->getHowToPlayLayer()->getReplayButton()->isVisible());
    EXPECT_EQ(std::count_if(game->getChildren().begin(), game->getChildren().end(),
                            [](engine::Node* n) { return dynamic_cast<HowToPlayLayer*>(n) != nullptr; }),
              1);
    EXPECT_TRUE(analyticsSent("GAME_EVENTS", "PAUSE_HOWTO", "Pressed"));
    pressBackKey();
    EXPECT_EQ(game->getHowToPlayLayer(), nullptr);

    storeTutorialCompleted(false);
    GameScene* tutorial = open();
    // Calls the handler directly, as only the page it opens matters here.
    tutorial->didSelect_hud_info();
    EXPECT_FALSE(tutorial->getHowToPlayLayer()->getReplayButton()->isVisible());
}

// Each way out of the tutorial rebuilds the scene in the mode it names.
TEST_F(GameSceneTest, SkipRepeatAndGotItEachRebuildTheSceneInTheirMode) {
    struct Case {
        const char* name;
        void (GameScene::*handler)();
        bool tutorialAfter;
    };
    const Case cases[] = {
        {"skip", &GameScene::didSelect_tutorial_skip, false},
        {"repeat", &GameScene::didSelect_tutorial_repeat, true},
        {"got it", &GameScene::didSelect_tutorial_got_it, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeTutorialCompleted(false);
        Game::getInstance()->setIsTutorial(false);
        GameScene* tutorial = open();
        stepSeconds(1);
        ASSERT_TRUE(Game::getInstance()->getIsTutorial());
        if (c.handler != &GameScene::didSelect_tutorial_skip) tutorial->gameplay_tutorial_completed();
        (tutorial->*c.handler)();
        (tutorial->*c.handler)();  // a second press while the fade runs builds no second scene
        GameScene* next = waitForNewScene(tutorial);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(Game::getInstance()->getIsTutorial(), c.tutorialAfter);
        EXPECT_TRUE(Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED));
        EXPECT_EQ(next->getGameplayLayer()->tracks.front()->getDiscipline(),
                  c.tutorialAfter ? DISCIPLINE_TUTORIAL : DISCIPLINE_RUNNING);
        stepSeconds(0.5f);
        EXPECT_EQ(current(), next) << "one rebuild only";
    }
    EXPECT_TRUE(analyticsSent("TUTORIAL", "TUTORIAL_STATUS", "SKIPPED"));
}

TEST_F(GameSceneTest, TheRebuildFadesThroughBlackInHalfASecond) {
    GameScene* game = open();
    game->didSelect_pause_main_menu();
    // The flag is set at the call, before the transition has begun. That lets a second press be
    // turned away in between.
    EXPECT_TRUE(game->isRebuilding());
    stepFrames(1);
    EXPECT_TRUE(director->isTransitionRunning());
    // While the fade runs there is no current game scene, and the wait below counts the frames
    // until there is one again.
    EXPECT_EQ(current(), nullptr);
    const int frames = stepUntil([&] { return current() != nullptr; });
    // Half a second at 60 frames a second is 30 frames; from 28 to 32 are accepted.
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_NE(current(), game);
}

TEST_F(GameSceneTest, AFallLeadsThroughTheGameOverToAFreshSceneOnTheMenu) {
    GameScene* game = open();
    tapScreen();
    stepSeconds(0.5f);
    // The fall is called directly, so the test does not depend on the athlete missing anything.
    game->getGameplayLayer()->player_fall();
    // The limit is 60 * 6 = 360 frames, six seconds for the fall to lead to the game over.
    ASSERT_GT(stepUntil([&] { return game->getGameOver() != nullptr; }, 60 * 6), 0);
    stepSeconds(1);
    press(game->getGameOver()->getBottomButtons()->getReplayButton());
    GameScene* next = waitForNewScene(game, 60 * 6);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->getMainMenu(), nullptr);
    // Replay goes back to a waiting menu and not straight into a running attempt.
    EXPECT_FALSE(next->getGameplayLayer()->is_started);
    EXPECT_EQ(next->getGameplayLayer()->score, 0);
}

// Which discipline a new scene lays first, from what the player has done and the mode.
TEST_F(GameSceneTest, ANewSceneLaysTheDisciplinesOfTheModeAndTheResults) {
    struct Case {
        const char* name;
        bool tutorialDone, goldRush;
        int runBest;
        TRACK_BY_SPORT_DISCIPLINE first;
        std::vector<TRACK_BY_SPORT_DISCIPLINE> order;
    };
    const Case cases[] = {
        {"first launch", false, false, 0, DISCIPLINE_TUTORIAL, {}},
        {"no running time",
         true,
         false,
         0,
         DISCIPLINE_RUNNING,
         {DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING}},
        {"running done",
         true,
         false,
         1050,
         DISCIPLINE_HURDLES,
         {DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING, DISCIPLINE_HURDLES}},
        {"gold rush",
         true,
         true,
         1050,
         DISCIPLINE_GOLD_RUSH,
         {DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING, DISCIPLINE_HURDLES}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeTutorialCompleted(c.tutorialDone);
        Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, c.runBest);
        Game::getInstance()->setIsTutorial(false);
        Game::getInstance()->setIsGoldRush(c.goldRush);
        GameScene* game = open();
        EXPECT_EQ(game->isGoldRushScene(), c.goldRush);
        EXPECT_EQ(game->getGameplayLayer()->tracks.front()->getDiscipline(), c.first);
        EXPECT_EQ(game->getGameplayLayer()->discipline_order, c.order);
    }
}

// The counter is in its place from the start of the attempt, so the first coin picked
// up lands on the counter's coin, not where a counter not yet laid out would have it.
TEST_F(GameSceneTest, TheFirstCoinOfAnAttemptFliesIntoTheCounterWhereItStays) {
    Progress::getInstance().setCoins(7);
    GameScene* game = open();
    HudLayer* hud = game->getHudLayer();
    const engine::Size layer = hud->getContentSize();
    const engine::Rect counter = hud->getCoins()->getBoundingBox();
    EXPECT_EQ(hud->getCoins()->getCoinsLabel()->getString(), "7");
    EXPECT_NEAR(counter.getMaxX(), 0.95f * layer.width, 0.01f);

    SceneAutoplay bot({0, 0}, 3);
    engine::Texture* coinPicture = engine::TextureCache::getInstance().addImage("track_parts/small_coin.png");
    engine::RefPtr<engine::Node> flying;
    ASSERT_GT(stepUntil(
                  [&] {
                      for (engine::Node* child : hud->getHudBox()->getChildren()) {
                          auto* sprite = dynamic_cast<engine::Sprite*>(child);
                          if (sprite && sprite->getTexture() == coinPicture) flying = sprite;
                      }
                      return flying != nullptr;
                  },
                  60 * 60),
              0);
    ASSERT_GT(stepUntil([&] { return flying->getParent() == nullptr; }, 120), 0);
    EXPECT_EQ(hud->getCoins()->getCoinsLabel()->getString(), "8");
    engine::Sprite* icon = hud->getCoins()->getCoinSprite();
    const engine::Vec2 iconNow =
        hud->getHudBox()->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
    EXPECT_NEAR(flying->getPositionX(), iconNow.x, 1.0f);
    EXPECT_NEAR(flying->getPositionY(), iconNow.y, 1.0f);
}

// The results button calls for attention while there is something the player has not
// looked at yet: a first score, all four results, a world record beaten.
TEST_F(GameSceneTest, TheResultsButtonCallsForAttentionWhileThereIsSomethingNew) {
    struct Case {
        const char* name;
        int highScore, runBest;
        bool resultsPressed, seenRecord;
        bool attention;
    };
    const Case cases[] = {
        {"nothing played", 0, 0, false, false, false},   {"a first score", 12, 0, false, false, true},
        {"results seen", 12, 0, true, false, false},     {"a world record beaten", 12, 950, true, false, true},
        {"the record seen", 12, 950, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress::getInstance().setHighScore(c.highScore);
        Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, c.runBest);
        Progress::getInstance().setFlag(Progress::Flag::RESULTS_PRESSED, c.resultsPressed);
        if (c.seenRecord) Progress::getInstance().setSawWorldRecordBeat(DISCIPLINE_RUNNING);
        GameScene* game = open();
        const engine::Sprite* picture = game->getMainMenu()->getBottomButtons()->getResultsButton()->getContentSprite();
        EXPECT_EQ(!picture->getChildren().empty(), c.attention);
    }
}

// One tap shows the leaderboards: signed in at once, or once the sign-in it starts
// succeeds; a sign-in that fails, or one the button did not ask for, shows nothing.
TEST_F(GameSceneTest, OneTapOnTheLeaderboardsButtonSignsInThenShowsThem) {
    GameScene* game = open();
    game->didSelect_menu_leaderboards();
    EXPECT_EQ(services->signIns, 1);
    EXPECT_EQ(services->leaderboardsShown, 0);
    services->signedIn = true;
    services->listener->gameServicesSignedIn();
    EXPECT_EQ(services->leaderboardsShown, 1);
    services->listener->gameServicesSignedIn();  // not asked for
    EXPECT_EQ(services->leaderboardsShown, 1);
    game->didSelect_menu_leaderboards();
    EXPECT_EQ(services->leaderboardsShown, 2);

    services->signedIn = false;
    game->didSelect_menu_leaderboards();
    services->listener->gameServicesSignInFailed();
    services->listener->gameServicesSignedIn();
    EXPECT_EQ(services->leaderboardsShown, 2);
}

}  // namespace
