#pragma once
// SDL_mixer plays a chunk at its recorded rate only, so a pitched effect is a copy of
// the chunk's samples resampled once (linear interpolation) and cached per pitch:
// pitch p makes the sound p times higher and 1/p times as long.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// `samples` holds `frames` frames of `channels` interleaved 16-bit samples.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace engine
