// A gold rush run in the game scene: the menu shows the gold rush title in place of
// the logo and the bar, the run plays to its end, the result tells the coins (and a
// perfect run), and its big play button goes back to a normal game. Screenshots of
// the gold rush menu and the result at three sizes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/app/SceneAutoplay.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/GoldRushMenu.h"
#include "game/screens/MainMenu.h"
#include "game/track/Track.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

using screens_testing::worldBox;

// Drives the game scene through gold rush runs and checks its screens against the coin count and
// the mode flag held in the shared Game instance. A run begins in openGoldRush() and ends when the
// bot reaches the end, when the game over is called directly or when the athlete is made to fall.
// Time moves by explicit steps, so positions and labels are compared after a wait that lets the
// animations settle. The picture tests reuse the same helpers through a derived fixture that takes
// its frame size as a parameter.
class GoldRushSceneTest : public scene_testing::GameSceneFixture {
protected:
    GameScene* openGoldRush() {
        // The flag has to be set before open(), which builds the scene: a scene built with the
        // flag cleared is a normal game.
        Game::getInstance()->setIsGoldRush(true);
        return open();
    }
    // The perfect bot plays the run from the menu to the result.
    GoldRushGameOver* playToTheEnd(GameScene* game) {
        SceneAutoplay bot({0, 0}, 7);
        // Stepping stops once the result exists, or at the limit of 60 * 120 = 7200. At the limit
        // the getter below still returns null, so callers assert on the pointer before they use
        // it.
        stepUntil([&] { return game->getGoldRushGameOver() != nullptr; }, 60 * 120);
        return game->getGoldRushGameOver();
    }
    // Puts the frame size in the name, as in goldrush-menu-320x480, so pictures of different sizes
    // do not overwrite one another.
    std::string sized(const std::string& name) const {
        return name + "-" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    }
};

TEST_F(GoldRushSceneTest, TheMenuOfAGoldRushShowsItsTitleInsteadOfTheLogoAndTheBar) {
    GameScene* game = openGoldRush();
    ASSERT_TRUE(game->isGoldRushScene());
    EXPECT_EQ(game->getGameplayLayer()->tracks.front()->getDiscipline(), DISCIPLINE_GOLD_RUSH);
    MainMenu* menu = game->getMainMenu();
    EXPECT_FALSE(menu->getLogo()->isVisible());
    EXPECT_FALSE(menu->getBottomButtons()->isVisible());
    EXPECT_FALSE(menu->getInfoButton()->isVisible());
    GoldRushMenu* goldRush = game->getGoldRushMenu();
    ASSERT_NE(goldRush, nullptr);
    // The title moves into place, so its position is compared after this wait and with a small
    // tolerance.
    stepSeconds(0.9f);
    EXPECT_EQ(goldRush->getGoldRushTitlelabel()->getString(), "GOLD RUSH!");
    const engine::Vec2 shown = goldRush->getGoldRushTitlelabelPosShow();
    EXPECT_NEAR(goldRush->getGoldRushTitlelabel()->getPositionX(), shown.x, 0.5f);
    EXPECT_NEAR(goldRush->getGoldRushTitlelabel()->getPositionY(), shown.y, 1.0f);
    // The hiding place is a quarter of the frame's height above its top edge: a frame 960 high
    // gives 1200.
    EXPECT_EQ(goldRush->getGoldRushTitlelabelPosHide().y, 1.25f * goldRush->getFrame()->getContentSize().height);
}

TEST_F(GoldRushSceneTest, APerfectRunEndsInItsResultAndBigPlayGoesBackToTheNormalGame) {
    GameScene* game = openGoldRush();
    GoldRushGameOver* result = playToTheEnd(game);
    ASSERT_NE(result, nullptr) << "the run reached its end mark";
    EXPECT_FALSE(game->getHudLayer()->getPausebutton()->isVisible());
    stepSeconds(1);
    EXPECT_TRUE(result->getPerfect());
    EXPECT_TRUE(result->getPerfectBadge()->isVisible());
    EXPECT_EQ(result->getPerfectLabel()->getString(), "PERFECT RUN!");
    // The expected number is read from Game after the run, so the test does not depend on how many
    // coins the bot happens to collect.
    const int coins = Game::getInstance()->getGoldRushCoins();
    EXPECT_GT(coins, 0);
    EXPECT_EQ(result->getCoinsCounter()->getCoinsLabel()->getString(), std::to_string(coins));
    EXPECT_EQ(game->getGoldRushMenu()->getGoldRushTitlelabel()->getOpacity(), 0) << "the title made way";
    const engine::Vec2 shown = result->getResultSprite_show();
    EXPECT_NEAR(result->getResultSprite()->getPositionY(), shown.y, 1.0f);

    // Coins still rolling in after the end are counted on the result.
    Game::getInstance()->setGoldRushCoins(coins + 1);
    // The total in Game was raised first; this call then makes the open result show it, without a
    // new result being built.
    game->gameplay_did_collect_coin();
    EXPECT_EQ(result->getCoinsCounter()->getCoinsLabel()->getString(), std::to_string(coins + 1));

    game->game_pause(true);
    EXPECT_FALSE(game->isPaused()) << "nothing pauses over the result";

    VXButton* bigPlay = result->getBottomButtons()->getBigPlayButton();
    press(bigPlay);
    press(bigPlay);  // the second touch is not answered
    EXPECT_FALSE(Game::getInstance()->getIsGoldRush());
    GameScene* next = waitForNewScene(game);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isGoldRushScene());
    EXPECT_EQ(next->getGoldRushMenu(), nullptr);
    // A second rebuild caused by the extra press would replace the scene during this wait, and the
    // comparison with next would fail.
    stepSeconds(1);
    EXPECT_EQ(current(), next) << "one rebuild only";
}

TEST_F(GoldRushSceneTest, ARunWithoutCoinsStillShowsItsResult) {
    GameScene* game = openGoldRush();
    // Ends the run directly, with no bot and no coin collected, so the counter has to show 0
    // rather than stay blank.
    game->gameplay_gameover_goldenrush(false);
    GoldRushGameOver* result = game->getGoldRushGameOver();
    ASSERT_NE(result, nullptr);
    stepSeconds(1);
    EXPECT_EQ(result->getCoinsCounter()->getCoinsLabel()->getString(), "0");
    EXPECT_FALSE(result->getPerfectBadge()->isVisible());
}

class GoldRushScenePictures : public GoldRushSceneTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size is assigned in the constructor because GoogleTest runs it before SetUp(). std::tie
    // unpacks the pair into the two inherited fields.
    GoldRushScenePictures() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(GoldRushScenePictures, TheGoldRushMenuAndThePerfectResult) {
    GameScene* game = openGoldRush();
    director->setCanvas(renderer.get());
    stepSeconds(1);
    saveScreenshot(sized("goldrush-menu"));
    const engine::Rect screen{0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
    screens_testing::expectInside(game->getGoldRushMenu()->getGoldRushTitlelabel(), screen, "title");

    // The long run is played without a canvas, and the renderer is attached again for the result's
    // picture.
    director->setCanvas(nullptr);
    GoldRushGameOver* result = playToTheEnd(game);
    ASSERT_NE(result, nullptr);
    director->setCanvas(renderer.get());
    stepSeconds(1.5f);
    saveScreenshot(sized("goldrush-result"));
    for (VXButton* button : result->getBottomButtons()->getButtons()) {
        // Hidden buttons are skipped, since where they stand does not matter to the player.
        if (button->isVisible()) screens_testing::expectInside(button, screen, "bar button");
    }
    screens_testing::expectInside(result->getResultSprite(), screen, "result");
    screens_testing::expectInside(result->getPerfectBadge(), screen, "badge");
    // World boxes are compared in frame units: at a width of 540 both centres must lie within 1 of
    // 270.
    const float middle = 0.5f * static_cast<float>(frameWidth);
    EXPECT_NEAR(worldBox(result->getResultSprite()).getMidX(), middle, 1);
    EXPECT_NEAR(worldBox(result->getCoinsCounter()).getMidX(), middle, 1);
}

INSTANTIATE_TEST_SUITE_P(ThreeSizeClasses, GoldRushScenePictures,
                         ::testing::Values(std::pair{320, 480}, std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& info) {
                             // Names the cases by size, such as 320x480, in place of the default
                             // index.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// A run that ends in a fall shows its result over the athlete sitting up, as a normal
// game over does, not standing idle.
TEST_F(GoldRushSceneTest, AFallInTheRunEndsWithTheAthleteSittingUpUnderTheResult) {
    GameScene* game = openGoldRush();
    stepSeconds(1);
    tapScreen();
    stepSeconds(0.5f);
    game->getGameplayLayer()->player_fall();
    // The result may take up to 60 * 6 = 360 steps to come after the fall.
    ASSERT_GT(stepUntil([&] { return game->getGoldRushGameOver() != nullptr; }, 60 * 6), 0);
    EXPECT_FALSE(game->getGoldRushGameOver()->getPerfect());
    const Player* athlete = game->getGameplayLayer()->player;
    const auto sitting = [athlete] {
        // The type is read anew at each call, so the same check serves both when the result
        // appears and later.
        const PLAYER_ANIMATION_TYPE now = athlete->getAnimationType();
        return now >= 30 && now <= 33;  // sitting up, then sitting
    };
    EXPECT_TRUE(sitting());
    // The second check comes after this wait to catch an athlete who sits at first and then drops
    // back to idling.
    stepSeconds(3);
    EXPECT_TRUE(sitting()) << "animation " << athlete->getAnimationType();
}

}  // namespace
