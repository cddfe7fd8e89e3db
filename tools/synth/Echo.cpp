#include "tools/synth/Echo.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Echo::apply(std::vector<float>& mono) const {
    if (spec_.seconds <= 0.0 || spec_.mix <= 0.0) return;
    const std::size_t lag = std::max<std::size_t>(1, std::size_t(std::lround(spec_.seconds * kSampleRate)));
    // wet[i] is what comes out of the delay line: the input and the wet signal, one lag ago.
    std::vector<float> wet(mono.size(), 0.0f);
    for (std::size_t i = lag; i < mono.size(); ++i) {
        wet[i] = mono[i - lag] + float(spec_.feedback) * wet[i - lag];
    }
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] += float(spec_.mix) * wet[i];
}

double Echo::tailSeconds() const {
    if (spec_.seconds <= 0.0 || spec_.mix <= 0.0) return 0.0;
    if (spec_.feedback <= 0.0) return spec_.seconds;
    // Repeats until they are 60 dB down.
    return std::min(spec_.seconds * (1.0 + std::log(0.001) / std::log(spec_.feedback)), 20.0);
}

}  // namespace synth
