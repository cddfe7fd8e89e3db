#include "engine/audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;

// A stereo sine of `seconds` at `level` of full scale.
std::vector<float> tone(float seconds, float level) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t frame = 0; frame < samples.size() / 2; ++frame) {
        samples[2 * frame] = samples[2 * frame + 1] = level * std::sin(0.06f * static_cast<float>(frame));
    }
    return samples;
}

float loudest(const std::vector<float>& samples) {
    float peak = 0;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(PeakLimiter, LeavesASoundUnderTheCeilingAloneAndHoldsPilesOfSoundsUnderIt) {
    engine::PeakLimiter limiter(kRate);
    std::vector<float> single = tone(0.5f, 0.9f);
    const std::vector<float> before = single;
    limiter.process(single.data(), single.size() / 2, 2);
    EXPECT_EQ(single, before);

    // Three sounds near full scale at once.
    std::vector<float> pile = tone(0.5f, 2.7f);
    limiter.process(pile.data(), pile.size() / 2, 2);
    EXPECT_LE(loudest(pile), engine::PeakLimiter::kCeiling + 1e-6f);
    EXPECT_GT(loudest(pile), 0.9f * engine::PeakLimiter::kCeiling);

    // Once the pile is over the mix comes back up to its own loudness.
    std::vector<float> after = tone(1.5f, 0.5f);
    limiter.process(after.data(), after.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
}

}  // namespace
