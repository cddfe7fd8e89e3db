#pragma once
// One oscillator of a note. Saw and square waves are band-limited at their jumps
// (polyBLEP) so high notes do not alias into a buzz.
#include "tools/synth/Random.h"
#include "tools/synth/Recipe.h"

namespace synth {

class Oscillator {
public:
    Oscillator(Wave wave, double duty, std::uint64_t noiseSeed);

    double next(double hz);  // one sample at kSampleRate, then the phase moves on

private:
    Wave wave_;
    double duty_;
    double phase_ = 0.0;  // 0..1
    Random noise_;
};

}  // namespace synth
