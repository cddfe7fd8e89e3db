#pragma once
// Rendered sound: interleaved float samples at kSampleRate.
#include "tools/synth/Recipe.h"

#include <cstddef>
#include <vector>

namespace synth {

struct Audio {
    int channels = 1;
    std::vector<float> samples;  // interleaved, full scale is 1.0

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return double(frames()) / kSampleRate; }
    float sample(std::size_t frame, int channel) const {
        return samples[frame * std::size_t(channels) + std::size_t(channel)];
    }

    double peak() const;  // the largest magnitude, 0..
    // Scales the sound so its peak sits at `peakDb` dBFS; false for silence.
    bool normalise(double peakDb);
    void scale(double factor);
};

double toDb(double linear);  // dBFS of a magnitude; -200 for silence

}  // namespace synth
