/*
 * Measures and rescales sample levels. normalise uses one peak and one factor for all channels,
 * which keeps their balance.
 */
#include "tools/synth/Audio.h"

#include <cmath>

namespace synth {

double Audio::peak() const {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, double(std::abs(s)));
    return peak;
}

bool Audio::normalise(double peakDb) {
    const double now = peak();
    if (now <= 1e-9) return false;
    // Peak 0.25 with a target of -6 dB: 0.501 / 0.25 gives a factor of about 2.
    scale(std::pow(10.0, peakDb / 20.0) / now);
    return true;
}

void Audio::scale(double factor) {
    for (float& s : samples) s = float(s * factor);
}

double toDb(double linear) { return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0; }

}  // namespace synth
