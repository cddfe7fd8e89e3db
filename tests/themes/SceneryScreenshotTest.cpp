// Each scenery at three frame sizes (a wide 2:3 phone at SD, the 9:16 default at HD,
// a tall 19.5:9 phone at HDR) with the athlete running on the track, scrolled about
// twenty world widths so that every near list has recycled. Saves
// build/test-screenshots/scenery-<name>-<size>.png for looking at, and -start.png with
// the stands still in view.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/SpaceDirector.h"
#include "game/shop/ShopManager.h"
#include "game/themes/Scenery.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/themes/SceneryStage.h"

namespace {

struct Shot {
    int width, height;
    THEME_TYPE type;
    const char* name;
};

void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name << " " << shot.width << "x" << shot.height; }

class SceneryScreenshotTest : public testing_support::GameFixture, public ::testing::WithParamInterface<Shot> {
protected:
    SceneryScreenshotTest() {
        frameWidth = GetParam().width;
        frameHeight = GetParam().height;
    }
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "no built assets";
        SpaceDirector::getInstance()->preload_spine_json_data(Player::kSkeletonName);
    }
};

TEST_P(SceneryScreenshotTest, RunsOnWithoutEndAfterRecycling) {
    testing_support::SceneryStage stage(scene, GetParam().type);
    ASSERT_NE(stage.athlete, nullptr);
    ASSERT_NE(stage.athlete->getSkeleton(), nullptr);
    auto* background = static_cast<Scenery*>(stage.theme->getBackground());
    ASSERT_NE(background, nullptr);

    // Halfway between the start speed and flat out, without drawing until the last frame.
    const float speed = stage.speedStart * 2.25f;
    const float dt = 1.0f / 30;
    const std::string shotName = std::string("scenery-") + GetParam().name + "-" + std::to_string(frameWidth) + "x" +
                                 std::to_string(frameHeight);
    // The start of the attempt, with the stands still in view.
    stepFrames(1, dt);
    saveScreenshot(shotName + "-start");
    const float distance = 20 * stage.geometry.world.width;
    director->setCanvas(nullptr);
    for (float run = 0; run < distance; run += speed * dt) {
        stage.advance(dt, speed);
        stepFrames(1, dt);
    }
    director->setCanvas(renderer.get());
    stage.advance(dt, speed);
    stepFrames(1, dt);
    saveScreenshot(shotName);

    // Near scenery stands on the horizon or above it, on every shape of screen.
    for (int layer : {6, 7}) {
        for (engine::Sprite* s : background->getRecycled(layer))
            EXPECT_GE(s->getBoundingBox().getMinY(), background->getSkyBottom() - 0.5f) << "layer " << layer;
    }
    // The stands have passed for good.
    const int tribune = background->getLook().tribuneTag;
    for (engine::Sprite* s : background->getRecycled(7)) EXPECT_NE(s->getTag(), tribune);
    // The near grass has come round and still covers the screen's width.
    for (int layer : {7, 8}) {
        int onScreen = 0;
        for (engine::Sprite* s : background->getRecycled(layer)) {
            const engine::Rect box = s->getBoundingBox();
            const float left = s->getParent()->convertToWorldSpace(box.origin).x;
            if (s->getTag() != -1 && s->getTag() != 12) continue;
            if (left < static_cast<float>(frameWidth) && left + box.size.width > 0) ++onScreen;
        }
        EXPECT_GE(onScreen, 1) << "layer " << layer;
    }
    // The camera keeps the athlete at a fifth of the world's width.
    const float margin = (static_cast<float>(frameWidth) - stage.geometry.world.width) / 2;
    const engine::Vec2 feet = stage.world->convertToWorldSpace(stage.athlete->getPosition());
    EXPECT_NEAR(feet.x, margin + 0.2f * stage.geometry.world.width, 0.5f);
    EXPECT_NEAR(feet.y, background->getTrackY(), 0.5f);
    const engine::Color4B track =
        frame().getPixel(frameWidth * 9 / 10, frameHeight - 1 - static_cast<int>(background->getTrackY()));
    EXPECT_EQ((engine::Color3B{track.r, track.g, track.b}), (engine::Color3B{201, 89, 89}));
}

std::vector<Shot> allShots() {
    const std::pair<THEME_TYPE, const char*> themes[] = {
        {THEME_RIO_DE_JANEIRO, "rio"},
        {THEME_RIO_DE_JANEIRO_MORNING, "rio_morning"},
        {THEME_RIO_DE_JANEIRO_EVENING, "rio_evening"},
        {THEME_RIO_DE_JANEIRO_NIGHT, "rio_night"},
        {THEME_NIGHT_MOUNTAINS, "night_mountains"},
        {THEME_EGYPT, "egypt"},
        {THEME_BONUS_LEVEL, "gold_rush"},
    };
    std::vector<Shot> shots;
    for (auto [w, h] : {std::pair{320, 480}, {540, 960}, {1080, 2340}})
        for (auto [type, name] : themes) shots.push_back({w, h, type, name});
    return shots;
}

INSTANTIATE_TEST_SUITE_P(SevenSceneriesThreeSizes, SceneryScreenshotTest, ::testing::ValuesIn(allShots()),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
