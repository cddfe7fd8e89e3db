#pragma once
// The three size classes the game ships pictures for. HD is the master size the
// art is drawn at; SD is 5/12 of it and HDR twice it.
#include <array>
#include <string>

namespace pipeline {

struct SizeClass {
    const char* folder;  // resource folder under res/
    const char* suffix;  // skeleton atlas suffix
    int numerator;
    int denominator;
};

inline constexpr std::array<SizeClass, 3> kSizeClasses{{
    {"SD", "sd", 5, 12},
    {"HD", "hd", 1, 1},
    {"HDR", "hdr", 2, 1},
}};

// A length of `hdPixels` at this class, rounded to whole pixels and at least 1.
int scaledPixels(double hdPixels, const SizeClass& sizeClass);

}  // namespace pipeline
