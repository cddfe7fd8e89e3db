#pragma once
// The four swoops of coins a screen pays into the coin counter. Each coin draws one
// index and takes the pair of factors at it in both tables for the two control points
// of its curve; every flight scales them by the size of the screen it crosses.
#include "engine/core/Vec2.h"

namespace coin_flight_paths {

inline constexpr engine::Vec2 kNear[4] = {{0.1f, 0.36f}, {0.3f, 0.25f}, {0.9f, 0.63f}, {-0.28f, 0.4f}};
inline constexpr engine::Vec2 kFar[4] = {{1.3f, 0.3f}, {1.7f, 0.56f}, {-0.17f, 0.75f}, {0.83f, 1.0f}};

}  // namespace coin_flight_paths
