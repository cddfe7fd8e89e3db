#pragma once
// SDL_mixer plays a chunk at its recorded rate only, so a pitched effect is a copy of
// the chunk's samples resampled once (linear interpolation) and cached per pitch:
// pitch p makes the sound p times higher and 1/p times as long.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// `samples` holds `frames` frames of `channels` interleaved samples (16-bit or float).
template <class Sample>
std::vector<Sample> resampleForPitch(const Sample* samples, size_t frames, int channels, float pitch) {
    if (frames == 0 || channels <= 0 || !(pitch > 0.0f)) return {};
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(frames / double(pitch))));
    const size_t stride = static_cast<size_t>(channels);
    std::vector<Sample> out(outFrames * stride);
    for (size_t frame = 0; frame < outFrames; ++frame) {
        const double position = frame * double(pitch);
        const size_t first = std::min(static_cast<size_t>(position), frames - 1);
        const size_t second = std::min(first + 1, frames - 1);
        const double weight = position - double(first);
        for (size_t channel = 0; channel < stride; ++channel) {
            const double a = samples[first * stride + channel];
            const double b = samples[second * stride + channel];
            const double mixed = a + (b - a) * weight;
            if constexpr (std::is_integral_v<Sample>) {
                out[frame * stride + channel] = static_cast<Sample>(std::lround(mixed));
            } else {
                out[frame * stride + channel] = static_cast<Sample>(mixed);
            }
        }
    }
    return out;
}

}  // namespace engine
