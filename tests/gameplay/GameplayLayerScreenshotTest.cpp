// Pictures of an attempt the perfect bot plays under the real HUD, one for each
// discipline at its telling moment: the tap effect on a speed-up mark, a hurdle
// being cleared, the gauge filling, the javelin in flight with its distance, and the
// mark in the sand after a long jump. Saved under build/test-screenshots/.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AutoplayBot.h"
#include "game/hud/HudLayer.h"
#include "game/track/Javelin.h"
#include "game/track/Track.h"
#include "game/track/TrackPartBuildUp.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

constexpr float kDt = 1.0f / 60;

class GameplayLayerScreenshotTest : public gameplay_testing::GameplayLayerFixture {
protected:
    // Plays until `moment`, then draws that frame and saves it as `name`.
    void shoot(const std::string& name, const std::function<bool()>& moment) {
        bool reached = false;
        for (int frame = 0; frame < 60 * 120 && !layer->is_finished; ++frame) {
            if (moment()) {
                reached = true;
                break;
            }
            bot->beforeFrame(kDt);
            stepFrames(1, kDt);
        }
        ASSERT_TRUE(reached) << name << ": the moment never came";
        drawFrames();
        bot->beforeFrame(kDt);
        stepFrames(1, kDt);
        const std::string path = saveScreenshot(name);
        director->setCanvas(nullptr);
        EXPECT_TRUE(std::filesystem::exists(path));
        const engine::Image picture = frame();
        EXPECT_GT(picture.getWidth(), 0);
    }
    HudLayer* realHud = nullptr;
    std::unique_ptr<AutoplayBot> bot;
};

TEST_F(GameplayLayerScreenshotTest, EachDisciplineAtItsMoment) {
    SpaceDirector::getInstance()->preload_spine_json_data("spine/confeti/confeti");
    ASSERT_NE(build(), nullptr);
    realHud = HudLayer::create();
    ASSERT_NE(realHud, nullptr);
    scene->addChild(realHud, 1);
    layer->hud_delegate = realHud;
    layer->start();
    bot = std::make_unique<AutoplayBot>(layer, AutoplaySkill{}, 1);

    int scoreBefore = 0;
    shoot("gameplay-1-running-tap", [&] {
        if (layer->score >= 4 && scoreBefore == 0) scoreBefore = layer->score;
        return scoreBefore > 0 && layer->score == scoreBefore;  // just after a tap
    });
    shoot("gameplay-2-hurdle", [&] {
        if (layer->player->getAnimationType() != athlete_anim::kHurdleFly) return false;
        for (const TrackPartElement* bar : elementsOf(ELEMENT_HURDLE_BAR)) {
            if (std::abs(worldX(bar) - athleteX()) < 20) return true;
        }
        return false;
    });
    shoot("gameplay-3-gauge", [&] {
        const auto* buildUp = dynamic_cast<const TrackPartBuildUp*>(partOf(PART_BUILD_UP));
        return buildUp && buildUp->getCurrentFill() && buildUp->getCurrentFill()->getBoundingBox().size.width > 250;
    });
    int flown = 0;
    shoot("gameplay-4-javelin", [&] { return layer->javelin && !layer->javelin->isLanded() && ++flown > 100; });
    bool landed = false;
    int after = 0;
    shoot("gameplay-5-long-jump", [&] {
        if (layer->player->getDiscipline() == DISCIPLINE_LONG_JUMP && layer->player->getIsJumping()) landed = true;
        return landed && !layer->player->getIsJumping() && ++after > 20;
    });
    EXPECT_FALSE(layer->is_finished);
}

}  // namespace
