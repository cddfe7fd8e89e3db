// The HUD drawn over a plain sky and ground, saved as screenshots for review, with
// a few pixels checked where the HUD must show its colours.
#include <gtest/gtest.h>

#include "engine/core/LayerColor.h"
#include "game/core/Progress.h"
#include "game/hud/HudLayer.h"
#include "tests/hud/HudFixture.h"

namespace {

// Sets up a HUD in a fixed state, 137 coins and a score of 2350, which the tests extend before
// they save a picture. The helpers turn shares of the HUD box into pixels of that picture.
class HudPicturesTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        if (IsSkipped()) return;
        // Children are added from back to front: the sky, the ground over the lower 0.42 of it,
        // and then the HUD on top of both.
        scene->addChild(engine::LayerColor::create({126, 196, 238, 255}));
        scene->addChild(
            engine::LayerColor::create({96, 170, 72, 255}, static_cast<float>(frameWidth), 0.42f * frameHeight));
        Progress::getInstance().setCoins(137);
        hud = HudLayer::create();
        scene->addChild(hud);
        hud->refreshCoins(0);
        hud->getPausebutton();
        hud->score_label_set_text("2350");
        // Setting the text does not reveal the score, so it is shown explicitly, and without a
        // fade to be in the first picture.
        hud->score_label_show(false);
    }

    // The pixel under a point of the HUD box.
    engine::Color4B pixelAtBox(float xShare, float yShare) {
        const engine::Size box = hud->getHudBox()->getContentSize();
        const engine::Vec2 world = hud->getHudBox()->convertToWorldSpace({xShare * box.width, yShare * box.height});
        // World heights count up from the bottom and image rows down from the top, so the row is
        // flipped: in a frame 960 high, height 0 is row 959. The shares must give a point inside
        // the frame.
        return frame().getPixel(static_cast<int>(world.x), frameHeight - 1 - static_cast<int>(world.y));
    }

    void runTimer(TRACK_BY_SPORT_DISCIPLINE discipline, int ticks) {
        hud->set_current_discipline_for_timer(discipline);
        // Shown before the ticks are counted, because a hidden timer counts without updating its
        // labels. The stopwatch is left running, so frames stepped later add to the ticks.
        hud->timer_show(false);
        hud->timer_start();
        GameplayTimer* timer = hud->getGameplayTimer();
        while (timer->getTicks() < ticks) timer->update_timer(0.01f);
    }

    void showStatus(STATUS_FIELD_TYPE type, const char* text) {
        hud->status_field_set_type(type);
        hud->status_field_status_set_text(text);
        hud->status_field_animate_text();
        // Lands inside the half second during which a status is fully opaque.
        stepSeconds(0.25f);
    }

    // A pixel of the status field left of its text.
    engine::Color4B statusFieldPixel() {
        // The field is centred in the box, so going 0.4 of its width to the left stays a tenth of
        // the width inside its edge. A field of 0.6 of the box spans 0.2 to 0.8 and is sampled at
        // 0.26.
        const float fieldShare =
            hud->getStatusField()->getBoundingBox().size.width / hud->getHudBox()->getContentSize().width;
        return pixelAtBox(0.5f - 0.4f * fieldShare, 0.62f);
    }

    HudLayer* hud = nullptr;
};

TEST_F(HudPicturesTest, RunningMode) {
    // Stored before the timer starts, so that there is a best to show and the badge already hangs
    // during the run.
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1234);
    runTimer(DISCIPLINE_RUNNING, 876);
    stepFrames(1);
    saveScreenshot("hud-running");
    const engine::Color4B badge = pixelAtBox(0.5f, 0.88f - 0.145f / 2 - 0.085f - 0.012f);
    EXPECT_LT(badge.g, 200) << "the grey best badge hangs under the timer";
}

TEST_F(HudPicturesTest, DistanceModeWithANewBest) {
    hud->set_current_discipline_for_timer(DISCIPLINE_JAVELIN);
    hud->timer_show(false);
    hud->timer_set_distance_mode(true);
    // Imitates a throw in flight: the distance grows in steps of 4.03 and stops at about 52.39,
    // the last value under the limit. No landing is reported, and the flag checked below is
    // already up.
    for (float metres = 0; metres < 52.4f; metres += 4.03f) hud->timer_set_distance(metres);
    hud->confeti_bum_animation();
    stepSeconds(0.6f);
    saveScreenshot("hud-distance-new-best");
    EXPECT_TRUE(hud->is_now_best_score_or_time());
}

TEST_F(HudPicturesTest, StatusPerfect) {
    showStatus(STATUS_FIELD_PERFECT, "PERFECT!");
    saveScreenshot("hud-status-perfect");
    const engine::Color4B field = statusFieldPixel();
    // The sky has a red of 126 and the ground one of 96, so this bound fails if the field is not
    // drawn over them.
    EXPECT_GT(field.r, 200);
    EXPECT_GT(field.g, 170);
    EXPECT_LT(field.b, 120);
}

TEST_F(HudPicturesTest, StatusMissed) {
    showStatus(STATUS_FIELD_MISSED, "MISSED");
    saveScreenshot("hud-status-missed");
    const engine::Color4B field = statusFieldPixel();
    // Tells the red field from both backgrounds, whose red is lower and whose green is far above
    // the second bound.
    EXPECT_GT(field.r, 170);
    EXPECT_LT(field.g, 110);
}

TEST_F(HudPicturesTest, CoinsInFlight) {
    for (float x : {120.0f, 180.0f, 240.0f, 300.0f, 360.0f}) hud->collect_coin({x, 0.45f * frameHeight});
    hud->flyCoins({0.5f * frameWidth, 0.3f * frameHeight}, 8, true);
    // Early enough to catch coins of both kinds in the air: a picked up one is still on its way
    // after half a second.
    stepSeconds(0.55f);
    saveScreenshot("hud-coins-in-flight");
}

}  // namespace
