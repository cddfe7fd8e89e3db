#pragma once
// The last stage of the mix. Effects and music are mixed in floating point, where
// sounds that start together (a jump and a perfect, each mastered near full scale)
// may add up past full scale; the limiter turns the whole mix down at once when a
// sample would pass the ceiling and lets it come back up slowly, so nothing the
// device is handed clips and a single sound keeps its own loudness.
#include <cstddef>

namespace engine {

class PeakLimiter {
public:
    // The loudest a sample may be, as a share of full scale (about -0.3 dBFS).
    static constexpr float kCeiling = 0.966f;
    static constexpr float kReleaseSeconds = 0.25f;

    explicit PeakLimiter(int sampleRate);

    // Limits `frames` frames of `channels` interleaved samples in place.
    void process(float* samples, size_t frames, int channels);

    // The gain applied to the last frame (1 when nothing needed turning down).
    float gain() const { return gain_; }

private:
    float release_;  // share of the way back to 1 the gain goes each frame
    float gain_ = 1.0f;
};

}  // namespace engine
