/*
 * Checks the arithmetic that places a fixed-size frame in an output of another size, and the
 * choice of the window's first size. It works on plain sizes, so no renderer or window is needed.
 * One test runs a table of cases through the scale, the area, the fill flag and the mapping of
 * points there and back; the other covers screens with and without enough room.
 */
#include "engine/render/FrameFit.h"

#include <gtest/gtest.h>

using engine::FrameFit;
using engine::Size;

namespace {

TEST(FrameFit, TheFrameIsScaledToFitAndCentredWithBarsOnTheLongSides) {
    struct Case {
        Size frame, output;
        float scale, x, y, width, height;
        bool fills;
    };
    // The smaller side ratio is the scale: for 800x900 it is min(800/540, 900/960) = 0.9375, so
    // the width is 540 x 0.9375 = 506.25 and the leftover 293.75 is halved into x = 146.875. A 0x0
    // output keeps scale 1, which leaves the mapping reversible.
    const Case cases[] = {
        {{540, 960}, {540, 960}, 1, 0, 0, 540, 960, true},
        {{540, 960}, {800, 900}, 0.9375f, 146.875f, 0, 506.25f, 900, false},  // bars left and right
        {{540, 960}, {1920, 1080}, 1.125f, 656.25f, 0, 607.5f, 1080, false},  // landscape screen
        {{540, 960}, {540, 1200}, 1, 0, 120, 540, 960, false},                // taller: bars above and below
        {{1080, 1920}, {2160, 3840}, 2, 0, 0, 2160, 3840, true},              // high-density window
        {{540, 960}, {0, 0}, 1, 0, 0, 540, 960, false},                       // minimised
    };
    for (const Case& c : cases) {
        const FrameFit fit = FrameFit::of(c.frame, c.output);
        const std::string name = std::to_string(c.output.width) + "x" + std::to_string(c.output.height);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << name;
        EXPECT_FLOAT_EQ(fit.area.origin.x, c.x) << name;
        EXPECT_FLOAT_EQ(fit.area.origin.y, c.y) << name;
        EXPECT_FLOAT_EQ(fit.area.size.width, c.width) << name;
        EXPECT_FLOAT_EQ(fit.area.size.height, c.height) << name;
        EXPECT_EQ(fit.fills(c.output), c.fills) << name;
        // A window point maps back onto the frame pixel shown there.
        const engine::Vec2 corner = fit.frameToOutput().apply({c.frame.width, c.frame.height});
        // The far corner is used because the frame's origin could come back right even with a
        // wrong scale.
        EXPECT_NEAR(fit.toFrame(corner).x, c.frame.width, 1e-3) << name;
        EXPECT_NEAR(fit.toFrame(corner).y, c.frame.height, 1e-3) << name;
    }
}

TEST(FrameFit, TheWindowOpensAtTheFrameSizeOrScaledDownToTheScreen) {
    EXPECT_EQ(engine::startingWindowSize({540, 960}, {1920, 1080}).height, 960);
    const Size large = engine::startingWindowSize({1080, 1920}, {1920, 1050});
    EXPECT_FLOAT_EQ(large.height, 1050);
    EXPECT_FLOAT_EQ(large.width, 591);  // 1080 x 1050/1920, rounded
    const Size never = engine::startingWindowSize({320, 480}, {3840, 2160});
    EXPECT_FLOAT_EQ(never.width, 320);  // a small frame is not blown up
}

}  // namespace
