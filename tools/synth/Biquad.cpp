/*
 * Works out filter coefficients for a cut-off and resonance in set() and runs them one sample at a
 * time in process(), which carries the last two inputs and outputs from call to call.
 */
#include "tools/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

void Biquad::set(FilterKind kind, double cutoffHz, double q) {
    // The upper limit, 0.45 * 44100 = 19845 Hz, keeps w0 below pi, so alpha stays above 0 and the
    // poles stay inside the unit circle.
    const double f = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double w0 = 2.0 * std::numbers::pi * f / kSampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.1));
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (kind) {
        case FilterKind::LowPass:
            b0 = b2 = (1.0 - cosw) / 2.0;
            b1 = 1.0 - cosw;
            break;
        case FilterKind::HighPass:
            b0 = b2 = (1.0 + cosw) / 2.0;
            b1 = -(1.0 + cosw);
            break;
        case FilterKind::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1.0 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cosw / a0;
    a2_ = (1.0 - alpha) / a0;
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

}  // namespace synth
