/*
 * Produces one sample per call from a phase that runs from 0 to 1 and advances by hz / kSampleRate
 * each time; the noise wave ignores the phase.
 */
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

// Smooths a unit jump that happens at phase 0 over one sample on either side.
double polyBlep(double t, double dt) {
    // The result nears 1 just before the jump and is -1 right on it, so the saw gives 0 at phase 0
    // instead of -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double duty, std::uint64_t noiseSeed) : wave_(wave), duty_(duty), noise_(noiseSeed) {}

double Oscillator::next(double hz) {
    // The cap at 0.5 means a single subtraction is enough to wrap the phase.
    const double dt = std::min(hz / kSampleRate, 0.5);
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine: value = std::sin(2.0 * std::numbers::pi * phase_); break;
        case Wave::Saw: value = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt); break;
        case Wave::Square: {
            value = phase_ < duty_ ? 1.0 : -1.0;
            value += polyBlep(phase_, dt);
            // Shifts the phase so that the falling edge at duty_ lands on 0, where polyBlep()
            // expects a jump.
            double fallPhase = phase_ + 1.0 - duty_;
            if (fallPhase >= 1.0) fallPhase -= 1.0;
            value -= polyBlep(fallPhase, dt);
            break;
        }
        case Wave::Triangle: value = 1.0 - 4.0 * std::abs(phase_ - 0.5); break;
        case Wave::Noise: value = noise_.bipolar(); break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return value;
}

}  // namespace synth
