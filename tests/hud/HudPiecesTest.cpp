// The small pieces other screens reuse: the game-over score panel and the coin counter.
#include <gtest/gtest.h>

#include "game/hud/CoinsAmmountSprite.h"
#include "game/hud/TopLabels.h"
#include "tests/hud/HudFixture.h"

namespace {

using HudPiecesTest = hudtest::HudFixture;

// Checks two pieces on their own by reading their nodes back: the panel's texts, sizes and places
// as shares of the size it was given, and the counter's colours and opacities over time. The panel
// is examined outside the scene, while the counter is added to it so that stepping time runs its
// fade.
TEST_F(HudPiecesTest, TheScorePanelStacksFourBlackCentredLabels) {
    TopLabels* panel = TopLabels::createWithSize({400, 200});
    const struct {
        engine::Label* label;
        const char* text;
        float height, y;
    } rows[] = {
        {panel->getTitleLabel(), "SCORE", 0.15f, 0.9f},
        {panel->getScoreLabel(), "0", 0.5f, 0.575f},
        {panel->getBestTitleLabel(), "BEST", 0.15f, 0.34f},
        {panel->getBestLabel(), "0", 0.28f, 0.12f},
    };
    // The shares are of the panel's 200 height: SCORE is 30 high with its centre at y 180, and x
    // 200 is half the width.
    for (const auto& row : rows) {
        EXPECT_EQ(row.label->getString(), row.text);
        EXPECT_NEAR(row.label->getBoundingBox().size.height, row.height * 200, 0.01f) << row.text;
        EXPECT_EQ(row.label->getPosition(), engine::Vec2(200, row.y * 200)) << row.text;
        EXPECT_EQ(row.label->getColor(), engine::Color3B::BLACK);
    }
}

TEST_F(HudPiecesTest, TheCoinCounterFadesOutAfterItsDelay) {
    CoinsAmmountSprite* counter = CoinsAmmountSprite::createWithHeight(40);
    scene->addChild(counter);
    counter->setCoins(250, false);
    EXPECT_EQ(counter->getCoinsLabel()->getColor(), engine::Color3B(255, 252, 56));
    EXPECT_EQ(counter->getOpacity(), 0);
    EXPECT_EQ(counter->getContentSprite()->getOpacity(), 0);
    counter->fade_out(0.5f, 1);
    // One second of delay and then half a second of fade: at 1 s the label is still opaque, at 1.5
    // s it is gone.
    stepSeconds(1);
    EXPECT_EQ(counter->getCoinsLabel()->getOpacity(), 255);
    stepSeconds(0.5f);
    EXPECT_EQ(counter->getCoinsLabel()->getOpacity(), 0);
    EXPECT_EQ(counter->getCoinSprite()->getOpacity(), 0);
}

}  // namespace
