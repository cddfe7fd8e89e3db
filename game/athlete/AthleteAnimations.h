#pragma once
// The athlete animations an attempt plays, by their animation type.
#include "game/core/GameTypes.h"

namespace athlete_anim {

inline constexpr PLAYER_ANIMATION_TYPE kIdle = 1;             // "00_idle_default"
inline constexpr PLAYER_ANIMATION_TYPE kLowStartBegin = 7;    // "01_low_start_begin"
inline constexpr PLAYER_ANIMATION_TYPE kLowStartGo = 8;       // "01_low_start_go"
inline constexpr PLAYER_ANIMATION_TYPE kLowStartLoop = 9;     // "01_low_start_loop"
inline constexpr PLAYER_ANIMATION_TYPE kRun = 15;             // "03_run"
inline constexpr PLAYER_ANIMATION_TYPE kStartRun = 16;        // "03_start_run"
inline constexpr PLAYER_ANIMATION_TYPE kFallFast = 23;        // "10_fall_fast"
inline constexpr PLAYER_ANIMATION_TYPE kFallSlow = 26;        // "05_fall_slow"
inline constexpr PLAYER_ANIMATION_TYPE kFallNormal = 27;      // "05_fall_normal"
inline constexpr PLAYER_ANIMATION_TYPE kHurdleFly = 34;       // "06_fly_over_hurdle"
inline constexpr PLAYER_ANIMATION_TYPE kHurdleJumpUp = 36;    // "06_jup_over_hurdle"
inline constexpr PLAYER_ANIMATION_TYPE kHurdleLand = 38;      // "06_land_over_hurdle"
inline constexpr PLAYER_ANIMATION_TYPE kLongJumpFlight = 42;  // "07_jump_long_stop_land"
inline constexpr PLAYER_ANIMATION_TYPE kLongJumpUp = 43;      // "07_jup_long"
inline constexpr PLAYER_ANIMATION_TYPE kLongJumpUp2 = 44;     // "07_jup_long2"
inline constexpr PLAYER_ANIMATION_TYPE kJavelinPickup = 45;   // "08_javelin_pickup"
inline constexpr PLAYER_ANIMATION_TYPE kJavelinRun = 46;      // "08_run_javelin"
inline constexpr PLAYER_ANIMATION_TYPE kJavelinThrow = 47;    // "08_run_javelin_throw"

}  // namespace athlete_anim
