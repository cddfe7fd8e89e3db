#pragma once
// A small room: parallel damped comb filters into two all-pass diffusers (Schroeder's
// design). Stereo output uses slightly different comb lengths per side for width.
#include "tools/synth/Recipe.h"

#include <vector>

namespace synth {

class Reverb {
public:
    explicit Reverb(const ReverbSpec& settings) : spec_(settings) {}

    // The wet signal of a mono input, one buffer per output channel, as long as the input.
    std::vector<std::vector<float>> wet(const std::vector<float>& mono, int channels) const;
    double tailSeconds() const { return spec_.mix > 0.0 ? spec_.decaySeconds : 0.0; }

private:
    std::vector<float> side(const std::vector<float>& mono, int spread) const;

    ReverbSpec spec_;
};

}  // namespace synth
