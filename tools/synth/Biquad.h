#pragma once
// A resonant second-order filter (the audio EQ cookbook's low-pass, high-pass and
// constant-peak band-pass), whose cut-off may be changed while it runs.
#include "tools/synth/Recipe.h"

namespace synth {

class Biquad {
public:
    void set(FilterKind kind, double cutoffHz, double q);
    double process(double x);

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

}  // namespace synth
