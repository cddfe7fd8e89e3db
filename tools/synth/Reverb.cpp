/*
 * Builds the wet signal for each output channel separately from the same mono input. Six feedback
 * delays run side by side and are summed, then two shorter delay stages process that sum in turn,
 * and `mix` scales the result. The delay lines are local to each call, so nothing carries over
 * between calls.
 */
#include "tools/synth/Reverb.h"

#include <cmath>

namespace synth {
namespace {

constexpr int kCombLengths[] = {1123, 1201, 1277, 1361, 1423, 1493};  // samples at 44.1 kHz
constexpr int kAllpassLengths[] = {557, 347};
constexpr double kAllpassGain = 0.5;
constexpr int kStereoSpread = 23;

}  // namespace

std::vector<std::vector<float>> Reverb::wet(const std::vector<float>& mono, int channels) const {
    std::vector<std::vector<float>> out;
    // Channel 0 uses the table lengths and channel 1 adds 23 samples to each, so 1123 becomes
    // 1146. The output is no longer than the input, so the caller must append silence for the tail
    // to ring into.
    for (int c = 0; c < channels; ++c) out.push_back(side(mono, c * kStereoSpread));
    return out;
}

std::vector<float> Reverb::side(const std::vector<float>& mono, int spread) const {
    std::vector<float> sum(mono.size(), 0.0f);
    constexpr double combs = std::size(kCombLengths);
    for (int length : kCombLengths) {
        length += spread;
        // Feedback for a 60 dB fall over the decay time; the input is scaled so that each
        // comb passes white noise at unit power, making `mix` a wet-to-dry ratio.
        const double g = std::pow(10.0, -3.0 * length / (kSampleRate * spec_.decaySeconds));
        // Feedback g raises noise power by 1 / (1 - g * g), which the first root undoes; the
        // second allows for summing six largely unrelated outputs.
        const double in = std::sqrt(1.0 - g * g) / std::sqrt(combs);
        std::vector<double> line(std::size_t(length), 0.0);
        double damped = 0.0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < mono.size(); ++i) {
            const double y = line[at];
            // Low-pass inside the feedback path: a higher `damp` makes high frequencies die
            // sooner, while zero leaves the echo unchanged.
            damped = y * (1.0 - spec_.damp) + damped * spec_.damp;
            line[at] = mono[i] * in + damped * g;
            sum[i] += float(y);
            if (++at == line.size()) at = 0;
        }
    }
    for (int length : kAllpassLengths) {
        std::vector<double> line(std::size_t(length + spread), 0.0);
        std::size_t at = 0;
        for (float& s : sum) {
            const double delayed = line[at];
            line[at] = s + delayed * kAllpassGain;
            s = float(delayed - kAllpassGain * s);
            if (++at == line.size()) at = 0;
        }
    }
    for (float& s : sum) s *= float(spec_.mix);
    return sum;
}

}  // namespace synth
