// The playable scene: the attempt waits for the first tap, a tap after the end lays
// a fresh attempt and starts it, and the bot can play attempt after attempt alone.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/app/PlayScene.h"
#include "game/athlete/Player.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/HudLayer.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

class GameplayLayerPlaySceneTest : public gameplay_testing::GameplayLayerFixture {
protected:
    PlayScene* open() {
        PlayScene* play = PlayScene::create();
        EXPECT_NE(play, nullptr);
        director->replaceScene(play);
        stepFrames(1);
        EXPECT_EQ(director->getRunningScene(), play);
        return play;
    }
};

TEST_F(GameplayLayerPlaySceneTest, TheFirstTapStartsAndATapAfterTheEndStartsAFreshAttempt) {
    PlayScene* play = open();
    GameplayLayer* first = play->getGameplayLayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hud_delegate, play->getHud());
    EXPECT_EQ(first->gameplay_delegate, play);
    stepFrames(30);
    EXPECT_FALSE(first->is_started);

    tap(270, 480);
    EXPECT_TRUE(first->is_started);
    EXPECT_FALSE(first->is_touching) << "the starting tap is not the attempt's";
    EXPECT_EQ(play->getAttempts(), 1);

    tap(270, 480);  // during the attempt a tap is the attempt's own
    EXPECT_EQ(play->getGameplayLayer(), first);

    first->player_fall();
    ASSERT_GT(stepUntil([&] { return play->isAttemptOver(); }, 180), 0);
    tap(270, 480);
    GameplayLayer* second = play->getGameplayLayer();  // a new layer (it may reuse the old one's memory)
    EXPECT_EQ(second->score, 0);
    EXPECT_TRUE(second->is_started);
    EXPECT_FALSE(second->is_finished);
    EXPECT_EQ(play->getAttempts(), 2);
}

TEST_F(GameplayLayerPlaySceneTest, WithAutoplayTheBotPlaysAttemptAfterAttempt) {
    PlayScene* play = open();
    play->setAutoplay({0.08f, 0}, 5);  // a shaky hand, so attempts end
    ASSERT_TRUE(play->getGameplayLayer()->is_started);
    ASSERT_GT(stepUntil([&] { return play->getAttempts() >= 2; }, 60 * 240), 0);
    EXPECT_GT(play->getGameplayLayer()->player->getPositionX(), 0);
}

TEST_F(GameplayLayerPlaySceneTest, TheApplicationsPauseFreezesTheAttempt) {
    PlayScene* play = open();
    tap(270, 480);
    stepFrames(30);
    play->game_pause(true);
    const float x = play->getGameplayLayer()->player->getPositionX();
    stepFrames(30);
    EXPECT_EQ(play->getGameplayLayer()->player->getPositionX(), x);
    play->game_pause(false);
    stepFrames(5);
    EXPECT_GT(play->getGameplayLayer()->player->getPositionX(), x);
}

}  // namespace
