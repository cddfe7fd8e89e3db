// What a player reads over every scenery, at four screen sizes: the score and the coin
// count during play, and the score panel of the game over. Each is pictured, and its
// glyphs must stand out from what lies behind them by a contrast of at least 4.5:1.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/SkeletonNode.h"
#include "game/athlete/Player.h"
#include "game/checkpoints/CheckPointIndexSprite.h"
#include "game/checkpoints/CheckPointScoreIndicator.h"
#include "game/checkpoints/CheckPointsLine.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/HudLayer.h"
#include "game/hud/TopLabels.h"
#include "game/hud/TutorialStatusLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/MainMenu.h"
#include "game/shop/ShopManager.h"
#include "game/themes/ThemeTypes.h"
#include "game/wardrobe/ShopLayer.h"
#include "tests/fixtures/SizeClasses.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/scene/TextContrast.h"
#include "tests/screens/ScreenChecks.h"

namespace {

using scene_testing::measureContrast;
using screens_testing::worldBox;

constexpr float kNumbersContrast = 4.5f;
// Large words (a title, a call to tap) read at 3:1.
constexpr float kLabelsContrast = 3.0f;

struct Scenery {
    THEME_TYPE type;
    const char* name;
};
constexpr Scenery kSceneries[] = {
    {THEME_RIO_DE_JANEIRO, "rio"},          {THEME_RIO_DE_JANEIRO_MORNING, "morning"},
    {THEME_RIO_DE_JANEIRO_EVENING, "dusk"}, {THEME_RIO_DE_JANEIRO_NIGHT, "night"},
    {THEME_NIGHT_MOUNTAINS, "mountains"},   {THEME_EGYPT, "egypt"},
    {THEME_BONUS_LEVEL, "gold-rush"},
};

class ReadabilityTest : public testing_support::AtSizeClass<scene_testing::GameSceneFixture> {
protected:
    GameScene* openOn(const Scenery& scenery) {
        Game::getInstance()->setIsGoldRush(scenery.type == THEME_BONUS_LEVEL);
        // Without a long-jump best the stored scenery is the one played.
        if (scenery.type != THEME_BONUS_LEVEL) {
            Progress::getInstance().setLastTheme(scenery.type);
        }
        Progress::getInstance().setCoins(6253);
        Progress::getInstance().setHighScore(579);
        return open();
    }

    // Draws the frame with the label, and again with only its outline (if any), and
    // measures the contrast of the glyphs against what lies behind them.
    void expectReadable(engine::Label* label, const std::string& what, float least) {
        ASSERT_NE(label, nullptr) << what;
        const engine::Color4B text = label->getTextColor();
        director->setCanvas(renderer.get());
        stepFrames(1, 0);
        const engine::Image drawn = frame();
        label->setTextColor({text.r, text.g, text.b, 0});
        stepFrames(1, 0);
        const engine::Image behind = frame();
        label->setTextColor(text);
        director->setCanvas(nullptr);
        const engine::Color3B ink = label->getColor();
        const auto measured = measureContrast(drawn, behind, label, ink);
        std::printf("%s %s: %d glyph pixels, contrast %.1f (median %.1f)\n", sizeName().c_str(), what.c_str(),
                    measured.glyphPixels, measured.worst, measured.median);
        EXPECT_GT(measured.glyphPixels, 20) << what << ": the glyphs do not show";
        EXPECT_GE(measured.worst, least) << what;
    }
    // A blinking label is measured at its brightest.
    void expectReadableWhileItBlinks(engine::Label* label, const std::string& pictureName, const std::string& what) {
        ASSERT_NE(label, nullptr) << what;
        const std::uint8_t opacity = label->getOpacity();
        label->pause();
        label->setOpacity(255);
        picture(pictureName);
        expectReadable(label, what, kLabelsContrast);
        label->setOpacity(opacity);
        label->resume();
    }
    void picture(const std::string& name) { pictureScene(name + "-" + sizeName(), 0); }
};

TEST_P(ReadabilityTest, TheScoreTheCoinsAndTheGameOverNumbersReadOnEveryScenery) {
    for (const Scenery& scenery : kSceneries) {
        SCOPED_TRACE(scenery.name);
        GameScene* game = openOn(scenery);
        ASSERT_NE(game, nullptr);
        stepSeconds(1);
        expectReadableWhileItBlinks(game->getMainMenu()->getStartLabel(), std::string("menu-") + scenery.name,
                                    std::string(scenery.name) + " tap to start");
        if (scenery.type == THEME_BONUS_LEVEL) {
            expectReadable(game->getMainMenu()->getGoldRushTitlelabel(), "gold rush title", kLabelsContrast);
        }
        tapScreen();
        stepSeconds(2.2f);  // on the run, before the first mark
        HudLayer* hud = game->getHudLayer();
        hud->score_label_set_text("61");
        stepFrames(1);
        picture(std::string("play-") + scenery.name);
        // The gold rush shows no score, only the coins it pays.
        if (scenery.type != THEME_BONUS_LEVEL) {
            EXPECT_EQ(hud->getScoreLabel()->getOpacity(), 255);
            expectReadable(hud->getScoreLabel(), std::string(scenery.name) + " score", kNumbersContrast);
        }
        expectReadable(hud->getCoins()->getCoinsLabel(), std::string(scenery.name) + " coins", kNumbersContrast);
        if (scenery.type == THEME_BONUS_LEVEL) continue;

        GameplayLayer* layer = game->getGameplayLayer();
        layer->score = 12;
        layer->player_fall();
        ASSERT_GT(stepUntil([&] { return game->getGameOver() != nullptr; }, 600), 0);
        stepSeconds(3);
        picture(std::string("gameover-") + scenery.name);
        TopLabels* labels = game->getGameOver()->getTopLabels();
        expectReadable(labels->getScoreLabel(), std::string(scenery.name) + " game over score", kNumbersContrast);
        expectReadable(labels->getBestLabel(), std::string(scenery.name) + " game over best", kNumbersContrast);
    }
}

// SKIP over the day sky at the start of the tutorial and over the dark band of its
// first lesson, and the lesson's words; "NEW ITEM!" in front of the bag's turning beams.
TEST_P(ReadabilityTest, SkipAndNewItemRead) {
    storeTutorialCompleted(false);
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN, true);
    GameScene* tutorial = openOn(kSceneries[0]);
    ASSERT_NE(tutorial, nullptr);
    tapScreen();
    stepSeconds(0.5f);
    TutorialStatusLayer* overlay = tutorial->getTutorialStatusLayer();
    ASSERT_NE(overlay, nullptr);
    expectReadable(overlay->skipButton->getLabel(), "skip over the sky", kLabelsContrast);
    ASSERT_GT(stepUntil([&] { return overlay->getTopShade()->getOpacity() == 255; }, 600), 0);
    stepSeconds(0.6f);  // the lesson's words are in
    picture("tutorial-band");
    expectReadable(overlay->skipButton->getLabel(), "skip over the band", kLabelsContrast);
    expectReadable(overlay->getMessageLabel(), "the lesson", kLabelsContrast);

    storeTutorialCompleted(true);
    Game::getInstance()->setIsTutorial(false);  // as the tutorial's end does
    Progress::getInstance().setCoins(320);
    SpaceDirector::getInstance()->preload_spine_json_data("spine/bag/bag");
    GameScene* game = openOn(kSceneries[0]);
    ASSERT_NE(game, nullptr);
    game->didSelect_menu_shop();
    game->didSelect_shop_bag();
    NewItemsLayer* bag = game->getNewItemsLayer();
    ASSERT_NE(bag, nullptr);
    ASSERT_GT(stepUntil([bag] { return bag->getState() == 4; }), 0);
    bag->did_select_buy_new_item();
    ASSERT_GT(stepUntil([bag] { return bag->getState() == 7; }), 0);
    stepSeconds(1.5f);
    picture("bag-new-item");
    expectReadable(bag->getNewItemTitle(), "new item", kLabelsContrast);
}

// The dressing room at every size: no head or helmet reaches the title, the room picture
// fills the preview from edge to edge, and the grid's rows stand clear of a phone banner
// along the bottom (320 x 50, across the width).
TEST_P(ReadabilityTest, TheDressingRoomTitleRoomAndGridAreClear) {
    GameScene* game = openOn(kSceneries[0]);
    ASSERT_NE(game, nullptr);
    game->didSelect_menu_shop();
    ShopLayer* room = game->getShopLayer();
    ASSERT_NE(room, nullptr);
    stepSeconds(1);
    const engine::Rect title = worldBox(room->getTitleLabel());
    Player* athlete = room->getPreview()->getAthlete();
    ASSERT_NE(athlete, nullptr);
    float highest = 0;
    SHOP_ITEM tallest = 1000;
    for (SHOP_ITEM head : ShopManager::getInstance()->get_items(SHOP_ITEMS_CATEGORY_HEAD, -1)) {
        ShopManager::getInstance()->set_item_purchase(head);
        ShopManager::getInstance()->set_item_selected(head);
        stepFrames(2);
        const engine::SkeletonNode* skeleton = athlete->getSkeleton();
        const engine::Rect bounds = skeleton->getSkeletonBounds();
        const float top = skeleton->convertToWorldSpace({bounds.getMidX(), bounds.getMaxY()}).y;
        if (top > highest) {
            highest = top;
            tallest = head;
        }
    }
    ShopManager::getInstance()->set_item_selected(tallest);
    pictureScene("dressing-room-tallest-head-" + sizeName(), 0.2f);
    EXPECT_LT(highest, title.getMinY()) << "head item " << tallest << " reaches the title";
    expectReadable(room->getTitleLabel(), "dressing room title", kLabelsContrast);

    const engine::Rect preview = worldBox(room->getPreview());
    const engine::Rect picture = worldBox(room->getPreview()->getRoom());
    EXPECT_LE(picture.getMinX(), preview.getMinX() + 0.5f);
    EXPECT_GE(picture.getMaxX(), preview.getMaxX() - 0.5f);
    EXPECT_LE(picture.getMinY(), preview.getMinY() + 0.5f) << "the room's floor stays at the preview's bottom";

    const float banner = static_cast<float>(frameWidth) * 50 / 320;
    const engine::Rect grid = worldBox(room->getCollectionView(SHOP_ITEMS_CATEGORY_HEAD));
    EXPECT_GE(grid.getMinY(), banner) << "a banner would hide the bottom row";
}

// A new best: the "NEW BEST!" ribbon stands under the score's digits, not over them;
// and the runner pin at 0 % of the line stands above circle "1", not over its number.
TEST_P(ReadabilityTest, TheNewBestRibbonAndTheRunnerPinLeaveTheNumbersClear) {
    Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, 1);
    Progress::getInstance().setCheckpointScore(0);
    GameScene* game = openOn(kSceneries[0]);
    ASSERT_NE(game, nullptr);
    tapScreen();
    stepSeconds(1);
    GameplayLayer* layer = game->getGameplayLayer();
    layer->score = 0;
    layer->player_fall();
    ASSERT_GT(stepUntil([&] { return game->getGameOver() != nullptr; }, 600), 0);
    CheckPointsLine* line = game->getGameOver()->getCheckPointsLine();
    const engine::Rect pin = worldBox(line->getScoreIndicator()->getIcon());
    const engine::Rect number = worldBox(line->getLeftCircle());
    EXPECT_EQ(line->getLeftCircle()->getLabel()->getString(), "1");
    EXPECT_GE(pin.getMinY(), number.getMaxY() - 0.5f) << "the pin covers the circle";

    Progress::getInstance().setHighScore(10);
    game = openOn(kSceneries[0]);
    ASSERT_NE(game, nullptr);
    tapScreen();
    stepSeconds(1);
    layer = game->getGameplayLayer();
    layer->score = 1000;  // above the stored best
    layer->player_fall();
    ASSERT_GT(stepUntil([&] { return game->getGameOver() != nullptr; }, 600), 0);
    stepSeconds(2.5f);  // the panel has dropped in, the ribbon has sprung open
    pictureScene("gameover-new-best-" + sizeName(), 0);
    const engine::Sprite* ribbon = game->getGameOver()->getNewBestBadge();
    ASSERT_NE(ribbon, nullptr);
    const engine::Rect digits = worldBox(game->getGameOver()->getTopLabels()->getScoreLabel());
    EXPECT_LE(worldBox(ribbon).getMaxY(), digits.getMinY() + 1) << "the ribbon covers the score";
}

INSTANTIATE_TEST_SUITE_P(FourSizes, ReadabilityTest, testing_support::screenSizes(), testing_support::SizeClassName());

}  // namespace
