/*
 * Computes the easing curves as stateless functions of t. The in-out forms squeeze two half-curves
 * into one run, and the bounce family derives from bounceOut alone. Guards at the ends return
 * exact values where float rounding or a leftover wobble would miss them.
 */
#include "engine/core/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDefaultPeriod = 0.3f;

// The period is a divisor in the elastic curves. Zero, negative and NaN values all fail the test
// and become 0.3.
float safePeriod(float period) { return period > 0 ? period : kDefaultPeriod; }
}  // namespace

float easeIn(float t, float rate) { return std::pow(t, rate); }

float easeOut(float t, float rate) { return std::pow(t, 1 / rate); }

float easeInOut(float t, float rate) {
    // Doubling t gives each half its own 0 to 1 run. With rate 2, t = 0.25 gives 0.5 * 0.5^2 =
    // 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineIn(float t) {
    // The float cosine of pi/2 is not exactly 0, so the end is returned directly.
    if (t >= 1) return 1;
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t) {
    if (t >= 1) return 1;
    return std::sin(t * kPi / 2);
}

float sineInOut(float t) {
    if (t >= 1) return 1;
    return -0.5f * (std::cos(kPi * t) - 1);
}

float elasticIn(float t, float period) {
    // Without this, period 0.3 would start near -0.0005 instead of 0, because the wobble has not
    // died out completely at t = 0.
    if (t == 0 || t == 1) return t;
    period = safePeriod(period);
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    period = safePeriod(period);
    const float s = period / 4;
    // Overshoots on purpose: with period 0.3, t = 0.15 gives 2^-1.5 * sin(pi/2) + 1, about 1.354.
    // Users must accept values outside 0 to 1.
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period) {
    if (t == 0 || t == 1) return t;
    period = safePeriod(period);
    const float s = period / 4;
    t = t * 2 - 1;
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

// Four parabolas of equal steepness that meet at 1; the later three dip to 0.75, 0.9375 and
// 0.984375. At t = 0.5 the second applies: 7.5625 * (-0.04545)^2 + 0.75 = 0.765625.
float bounceOut(float t) {
    if (t >= 1) return 1;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// bounceOut run backwards and upside down: t = 0.5 gives 1 - 0.765625 = 0.234375.
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return bounceIn(t * 2) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace engine::easing
