/*
 * Gives one note's level at a time after its start, from an Adsr and a hold time fixed in the
 * constructor.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

// Attacks and releases this short still start and end without a click.
constexpr double kShortestAttack = 0.0005;
constexpr double kShortestRelease = 0.002;

// 1 at x = 0 falling exponentially to exactly 0 at x = 1.
double fall(double x) {
    if (x >= 1.0) return 0.0;
    static const double floor = std::exp(-5.0);
    return (std::exp(-5.0 * x) - floor) / (1.0 - floor);
}

}  // namespace

Envelope::Envelope(const Adsr& adsr, double holdSeconds) : adsr_(adsr), hold_(holdSeconds) {
    adsr_.attack = std::max(adsr_.attack, kShortestAttack);
    adsr_.release = std::max(adsr_.release, kShortestRelease);
    // Must follow the two clamps, since held() reads them. A note let go early releases from the
    // level it has reached: attack 0.1 with hold 0.05 starts the release at 0.5.
    releaseFrom_ = held(hold_);
}

double Envelope::held(double t) const {
    if (t < adsr_.attack) return t / adsr_.attack;
    t -= adsr_.attack;
    if (t < adsr_.decay) return adsr_.sustain + (1.0 - adsr_.sustain) * fall(t / adsr_.decay);
    return adsr_.sustain;
}

double Envelope::level(double t) const {
    if (t < 0.0) return 0.0;
    if (t < hold_) return held(t);
    return releaseFrom_ * fall((t - hold_) / adsr_.release);
}

double Envelope::endSeconds() const {
    const double decayed = adsr_.attack + adsr_.decay;
    // With no sustain the note is already silent after the decay, so the release adds nothing.
    if (adsr_.sustain <= 0.0 && hold_ >= decayed) return decayed;
    return hold_ + adsr_.release;
}

}  // namespace synth
