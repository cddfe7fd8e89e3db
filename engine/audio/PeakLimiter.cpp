/*
 * Finds each frame's loudest sample and scales all its channels by one gain, which keeps the
 * stereo balance. The gain carries over between calls, so one limiter serves one continuous
 * stream.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void PeakLimiter::process(float* samples, size_t frames, int channels) {
    if (channels <= 0) return;
    const size_t stride = static_cast<size_t>(channels);
    for (size_t frame = 0; frame < frames; ++frame) {
        float* at = samples + frame * stride;
        float loudest = 0;
        for (size_t channel = 0; channel < stride; ++channel) loudest = std::max(loudest, std::fabs(at[channel]));
        // Back towards 1, but never so far that this frame passes the ceiling.
        gain_ += (1.0f - gain_) * release_;
        // A peak of 1.932 sets the gain to 0.5 at once, which puts that sample exactly on the
        // ceiling.
        if (loudest * gain_ > kCeiling) gain_ = kCeiling / loudest;
        if (gain_ < 1.0f) {
            for (size_t channel = 0; channel < stride; ++channel) at[channel] *= gain_;
        }
    }
}

}  // namespace engine
