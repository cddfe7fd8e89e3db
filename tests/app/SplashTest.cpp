/*
 * Launches the whole app at one frame size per size class and watches its splash screen. The test
 * installs a callback for the end of the splash, steps frames, taps, and reads pixels from a
 * rendered frame. Halfway through, the splash must still be showing; after the second batch of
 * frames the callback must have run.
 */
#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/files/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/core/SpaceDirector.h"
#include "tests/fixtures/GameFixture.h"

namespace {

struct FrameSize {
    int width, height;
    const char* folder;
};

class SplashTest : public testing_support::GameFixture, public ::testing::WithParamInterface<FrameSize> {
protected:
    // Set in the constructor, which gtest runs before SetUp and the test body, so the size is
    // known before the app launches.
    SplashTest() {
        frameWidth = GetParam().width;
        frameHeight = GetParam().height;
    }
};

TEST_P(SplashTest, FillsTheScreenInRedForTwoSecondsAndClaimsEveryTouch) {
    AppDelegate app;
    bool splashOver = false;
    app.setAfterSplash([&] { splashOver = true; });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), std::vector<std::string>{GetParam().folder});
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), SpaceDirector::getInstance()->getContentScaleFactor());

    // A listener behind the splash would hear any touch the splash let through.
    int heardBehind = 0;
    auto* behind = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the incremented count is above zero.
    behind->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBehind > 0; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);

    // Sixty frames are one second, so the tap and the picture fall in the middle of the splash.
    stepFrames(60);
    tap(frameWidth * 0.5f, frameHeight * 0.5f);
    const engine::Image picture = frame();
    // Two opposite corners and the centre; the last valid pixel is one less than the size, so
    // 320x480 is read at 319,479.
    for (auto [x, y] : {std::pair{0, 0}, {frameWidth - 1, frameHeight - 1}, {frameWidth / 2, frameHeight / 2}}) {
        const engine::Color4B pixel = picture.getPixel(x, y);
        EXPECT_EQ(pixel.r, 213);
        EXPECT_EQ(pixel.g, 1);
        EXPECT_EQ(pixel.b, 1);
    }
    saveScreenshot("splash-" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
    EXPECT_EQ(heardBehind, 0);
    EXPECT_FALSE(splashOver);
    stepFrames(60);  // two seconds in all
    EXPECT_TRUE(splashOver);
}

INSTANTIATE_TEST_SUITE_P(ThreeSizeClasses, SplashTest,
                         ::testing::Values(FrameSize{320, 480, "SD"}, FrameSize{540, 960, "HD"},
                                           FrameSize{1080, 1920, "HDR"}),
                         [](const auto& info) {
                             // Names each run after its size, such as 320x480, using only
                             // characters gtest accepts in a test name.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
