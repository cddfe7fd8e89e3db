// The game as the application opens it after the splash, with the bot at the
// controls: it starts each attempt from the main menu and plays attempt after attempt
// through the fresh scenes, the tutorial of a first launch included.
#include <gtest/gtest.h>

#include "game/app/AppDelegate.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/track/Track.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class SceneAutoplayTest : public scene_testing::GameSceneFixture {
protected:
    // Launches the application and lets the splash run out into the game scene.
    GameScene* launch() {
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        stepUntil([&] { return current() != nullptr; }, 200);
        return current();
    }
    AppDelegate app;
};

TEST_F(SceneAutoplayTest, TheBotStartsFromTheMenuAndPlaysAttemptAfterAttempt) {
    app.setAutoplay({0.08f, 0}, 5);  // a shaky hand, so attempts end
    GameScene* first = launch();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->getMainMenu(), nullptr);
    EXPECT_FALSE(first->getGameplayLayer()->is_started) << "the bot looks at the menu first";
    ASSERT_GT(stepUntil([&] { return first->getGameplayLayer()->is_started; }, 60), 0);

    // Each attempt ends in a fall and a fresh scene, whose menu the bot taps again.
    GameScene* game = first;
    for (int attempt = 2; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        GameScene* next = waitForNewScene(game, 60 * 200);
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->getGameplayLayer()->is_started);
        ASSERT_GT(stepUntil([&] { return next->getGameplayLayer()->is_started; }, 60), 0);
        game = next;
    }
    stepSeconds(1);
    EXPECT_GT(game->getGameplayLayer()->player->getPositionX(), game->getGameplayLayer()->get_player_pos_default().x);
}

TEST_F(SceneAutoplayTest, OnAFirstLaunchTheBotPlaysTheTutorialAndThenTheGame) {
    storeTutorialCompleted(false);
    app.setAutoplay({0, 0}, 1);
    GameScene* tutorial = launch();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(Game::getInstance()->getIsTutorial());
    GameScene* next = waitForNewScene(tutorial, 60 * 120);
    ASSERT_NE(next, nullptr) << "the bot answered every stop to the finish";
    EXPECT_TRUE(analyticsSent("TUTORIAL", "TUTORIAL_STATUS", "FINISHED"));
    EXPECT_TRUE(Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED));
    EXPECT_FALSE(Game::getInstance()->getIsTutorial());
    EXPECT_GT(stepUntil([&] { return next->getGameplayLayer()->is_started; }, 60), 0);
    EXPECT_EQ(next->getGameplayLayer()->tracks.front()->getDiscipline(), DISCIPLINE_RUNNING);
}

TEST_F(SceneAutoplayTest, AfterAGoldRushTheBotPressesBigPlayAndPlaysOn) {
    app.setAutoplay({0, 0}, 2);
    Game::getInstance()->setIsGoldRush(true);
    GameScene* goldRush = launch();
    ASSERT_NE(goldRush, nullptr);
    ASSERT_TRUE(goldRush->isGoldRushScene());
    GameScene* next = waitForNewScene(goldRush, 60 * 150);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isGoldRushScene());
    EXPECT_GT(stepUntil([&] { return next->getGameplayLayer()->is_started; }, 60), 0);
}

}  // namespace
