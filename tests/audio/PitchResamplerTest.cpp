/*
 * Runs engine::resampleForPitch over 16-bit sample arrays small enough to check by hand, comparing
 * lengths, in-between values, channel order and the result for unusable input.
 */
#include "engine/audio/PitchResampler.h"

#include <gtest/gtest.h>

namespace {

TEST(PitchResampler, ChangesTheLengthByThePitchAndInterpolates) {
    const std::vector<int16_t> ramp = {0, 100, 200, 300, 400, 500, 600, 700};
    struct Case {
        float pitch;
        std::vector<int16_t> expected;
    };
    // At pitch 0.5, output frame 1 falls halfway between 0 and 100 and gives 50; the sixteenth
    // falls at 7.5, beyond the last input frame, so 700 repeats.
    const Case cases[] = {
        {1.0f, ramp},
        {2.0f, {0, 200, 400, 600}},
        {0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
        {4.0f, {0, 400}},
        {16.0f, {0}},  // never shorter than one frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::resampleForPitch(ramp.data(), ramp.size(), 1, c.pitch), c.expected) << c.pitch;
    }
}

TEST(PitchResampler, KeepsStereoChannelsApart) {
    const std::vector<int16_t> stereo = {0, -1000, 100, -1100, 200, -1200, 300, -1300};
    // The 4 counts frames, not values: pitch 2 keeps frames 0 and 2, each with both channels.
    EXPECT_EQ(engine::resampleForPitch(stereo.data(), 4, 2, 2.0f), (std::vector<int16_t>{0, -1000, 200, -1200}));
}

TEST(PitchResampler, EmptyOrNonsenseInputGivesNothing) {
    const int16_t one = 5;
    EXPECT_TRUE(engine::resampleForPitch(&one, 0, 1, 1.0f).empty());
    EXPECT_TRUE(engine::resampleForPitch(&one, 1, 0, 1.0f).empty());
    EXPECT_TRUE(engine::resampleForPitch(&one, 1, 1, 0.0f).empty());
    EXPECT_TRUE(engine::resampleForPitch(&one, 1, 1, -1.0f).empty());
}

}  // namespace
