#pragma once
// Small value types shared by the skeleton data, the posed skeleton and the node.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Colour with components 0..1, as the skeleton files store it ("rrggbbaa").
struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;
};

enum class SlotBlend { Normal, Additive, Multiply, Screen };

// A bone's local transform: translation, rotation (degrees, counter-clockwise, y up,
// as the skeleton files use them), scale and shear (degrees).
struct BoneLocal {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

// Axis-aligned rectangle in the skeleton's own space.
struct SkeletonBounds {
    float x = 0, y = 0, width = 0, height = 0;
};

// Lets the name maps be searched with a string_view without building a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

}  // namespace engine
