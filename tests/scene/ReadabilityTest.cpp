// What a player reads over every scenery, at four screen sizes: the score and the coin
// count during play, and the score panel of the game over. Each is pictured, and its
// glyphs must stand out from what lies behind them by a contrast of at least 4.5:1.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/core/Game.h"
#include "game/core/GameKeys.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/HudLayer.h"
#include "game/hud/TopLabels.h"
#include "game/hud/TutorialStatusLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/MainMenu.h"
#include "game/themes/ThemeTypes.h"
#include "game/toolkit/VXUserDefault.h"
#include "tests/fixtures/SizeClasses.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/scene/TextContrast.h"

namespace {

using scene_testing::measureContrast;
using testing_support::FrameSize;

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
            VXUserDefault::getInstance()->setIntegerForKey(game_keys::kLastTheme, scenery.type);
        }
        VXUserDefault::getInstance()->setIntegerForKey(game_keys::kCoins, 6253);
        VXUserDefault::getInstance()->setIntegerForKey(game_keys::kHighScore, 579);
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
    VXUserDefault::getInstance()->setBoolForKey(game_keys::kTutorialPopupShown, true);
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
    VXUserDefault::getInstance()->setIntegerForKey(game_keys::kCoins, 320);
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

INSTANTIATE_TEST_SUITE_P(FourSizes, ReadabilityTest,
                         ::testing::Values(FrameSize{320, 480}, FrameSize{540, 960}, FrameSize{768, 1024},
                                           FrameSize{1080, 1920}),
                         testing_support::SizeClassName());

}  // namespace
