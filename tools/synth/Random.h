#pragma once
// A small seeded generator (SplitMix64) of our own, so that noise and scattered notes
// come out the same on every machine and every build.
#include <cstdint>

namespace synth {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // Seeds for independent streams (a voice, a note, a detuned copy) from one seed.
    static std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
        Random r(a ^ (b * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull));
        r.next();
        return r.next();
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    double uniform() { return double(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }             // [-1, 1)

private:
    std::uint64_t state_;
};

}  // namespace synth
