/*
 * Changes pitch by reading the samples at a different step and blending linearly between
 * neighbouring frames, so the length changes too.
 */
#include "engine/audio/PitchResampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch) {
    // Written as a negation so that a NaN pitch is turned away as well.
    if (frames == 0 || channels <= 0 || !(pitch > 0.0f)) return {};
    // Pitch 2 turns 100 frames into 50; a very short sound keeps at least one.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(frames / double(pitch))));
    const size_t stride = static_cast<size_t>(channels);
    std::vector<int16_t> out(outFrames * stride);
    for (size_t frame = 0; frame < outFrames; ++frame) {
        const double position = frame * double(pitch);
        const size_t first = std::min(static_cast<size_t>(position), frames - 1);
        // The last frame has no neighbour and blends with itself. At pitch 1.5, output frame 1
        // lies at 1.5, halfway between frames 1 and 2.
        const size_t second = std::min(first + 1, frames - 1);
        const double weight = position - double(first);
        for (size_t channel = 0; channel < stride; ++channel) {
            const double a = samples[first * stride + channel];
            const double b = samples[second * stride + channel];
            out[frame * stride + channel] = static_cast<int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

}  // namespace engine
