#pragma once
// The engine's one source of randomness: a shared Mersenne Twister, seedable so
// that tests and bots replay the same game. The helpers map its output with our
// own arithmetic, so a seed gives the same numbers with any standard library.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static std::mt19937& generator();
    static void seed(std::uint32_t value);
    // Uniform in [lo, hi], both ends included; lo > hi is logged and swapped.
    static int randomInt(int lo, int hi);
    // Uniform in [lo, hi); lo == hi gives lo.
    static float randomReal(float lo, float hi);
    static double randomReal(double lo, double hi);
    // Uniform in [0, 1).
    static float random01();
};

}  // namespace engine
