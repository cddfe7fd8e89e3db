// The playable scene: the attempt waits for the first tap, a tap after the end lays
// a fresh attempt and starts it, and the bot can play attempt after attempt alone.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "game/app/PlayScene.h"
#include "game/athlete/Player.h"
#include "game/core/GameKeys.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/HudLayer.h"
#include "game/toolkit/VXUserDefault.h"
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

// The counter is in its place from the start of the attempt, so the first coin picked
// up lands on the counter's coin, not where a counter not yet laid out would have it.
TEST_F(GameplayLayerPlaySceneTest, TheFirstCoinOfAnAttemptFliesIntoTheCounterWhereItStays) {
    VXUserDefault::getInstance()->setIntegerForKey(game_keys::kCoins, 7);
    PlayScene* play = open();
    HudLayer* hud = play->getHud();
    const engine::Size layer = hud->getContentSize();
    const engine::Rect counter = hud->getCoins()->getBoundingBox();
    EXPECT_EQ(hud->getCoins()->getCoinsLabel()->getString(), "7");
    EXPECT_NEAR(counter.getMaxX(), 0.95f * layer.width, 0.01f);

    play->setAutoplay({0, 0}, 3);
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

}  // namespace
