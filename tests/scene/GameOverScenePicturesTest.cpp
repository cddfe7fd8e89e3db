// The game over in the scene, over the athlete who has just fallen: the very first one
// (replay only), one whose attempt fills the line part of the way with a new best, and
// one that fills it and offers the gold rush; at the three size classes.
#include <gtest/gtest.h>

#include <string>

#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/screens/GameOver.h"
#include "tests/fixtures/SizeClasses.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

using screens_testing::expectInside;

class GameOverScenePictures : public testing_support::AtSizeClass<scene_testing::GameSceneFixture> {
protected:
    // A real attempt that scores `score` and ends in a fall; the game over comes in.
    GameScene* fallWith(int score) {
        GameScene* game = open();
        tapScreen();
        stepSeconds(1);
        GameplayLayer* layer = game->getGameplayLayer();
        layer->score = score;
        layer->player_fall();
        EXPECT_GT(stepUntil([&] { return game->getGameOver() != nullptr; }, 600), 0);
        return game;
    }
    void picture(const std::string& name, float afterSeconds) { pictureScene(name + "-" + sizeName(), afterSeconds); }
    void expectOnScreen(GameOver* screen) {
        const engine::Rect frame{0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
        expectInside(screen->getCheckPointsLine()->getRightCircle(), frame, "next checkpoint");
        expectInside(screen->getTopLabels(), frame, "scores");
    }
};

TEST_P(GameOverScenePictures, FirstGameOverLineFillingAndGoldRushEarned) {
    GameScene* first = fallWith(8);
    picture("gameover-first", 3);
    EXPECT_FALSE(first->getGameOver()->getBottomButtons()->getShareButton()->isVisible());
    expectOnScreen(first->getGameOver());

    Progress::getInstance().setHighScore(30);
    Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, 4);
    Progress::getInstance().setCheckpointScore(40);
    GameScene* filling = fallWith(45);
    picture("gameover-filling", 1.6f);  // the badge is on its way, the best is celebrated
    EXPECT_NE(filling->getGameOver()->getNewBestBadge(), nullptr);
    picture("gameover-filled", 1.6f);
    expectOnScreen(filling->getGameOver());

    Progress::getInstance().setCheckpointScore(140);
    GameScene* goldRush = fallWith(20);
    picture("gameover-goldrush", 3.6f);
    ASSERT_TRUE(goldRush->isGoldRushOffered());
    expectInside(goldRush->getGameOver()->getGoldRushButton(),
                 engine::Rect{0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)}, "gold rush");
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, GameOverScenePictures, testing_support::screenSizes(),
                         testing_support::SizeClassName());

}  // namespace
