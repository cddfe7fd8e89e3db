#include "engine/core/Random.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::seed(std::uint32_t value) { generator().seed(value); }

int Random::randomInt(int lo, int hi) {
    if (lo > hi) {
        log("Random::randomInt: range [%d, %d] is reversed; swapped", lo, hi);
        std::swap(lo, hi);
    }
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Multiply-shift maps 32 random bits onto the span without a division.
    const std::uint64_t offset = (static_cast<std::uint64_t>(generator()()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(offset));
}

float Random::random01() {
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(generator()() >> 8) * (1.0f / 16777216.0f);
}

float Random::randomReal(float lo, float hi) { return lo + (hi - lo) * random01(); }

double Random::randomReal(double lo, double hi) {
    const std::uint64_t high = generator()() >> 5;  // 27 bits
    const std::uint64_t low = generator()() >> 6;   // 26 bits
    const double unit = static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
}

}  // namespace engine
