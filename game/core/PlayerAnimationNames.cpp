/*
 * Maps an athlete animation type to the name of its skeleton animation by position in a fixed
 * table. The order of the table is therefore the numbering: a name inserted or removed in the
 * middle shifts every type after it. The number prefixes inside the names do not follow that order
 * and play no part in the lookup.
 */
#include "game/core/PlayerAnimationNames.h"

#include <array>

namespace {

// Index i holds the name of type i + 1.
const std::array<std::string, 48> kNames = {
    // 1-6 idles
    "00_idle_default",
    "00_idle_var1",
    "00_idle_var2",
    "00_idle_var3",
    "00_idle_var4",
    "00_idle_var5",
    // 7-9 crouched start
    "01_low_start_begin",
    "01_low_start_go",
    "01_low_start_loop",
    // 10-14 dressing room idles
    "02_idle_shop_body",
    "02_idle_shop_body3",
    "02_idle_shop_head2",
    "02_idle_shop_legs",
    "02_idle_shop_legs2",
    // 15-20 running
    "03_run",
    "03_start_run",
    "03_run_shake_hands",
    "03_run_shake_one_hand",
    "03_run_stop",
    "03_run_stop_idle",
    // 21-22 dash
    "04_dash_end_forward",
    "04_dash_start_forward",
    // 23-25 fast falls
    "10_fall_fast",
    "05_fall_fast_simple",
    "05_fall_javelin",
    // 26-29 slower falls
    "05_fall_slow",
    "05_fall_normal",
    "10_fall_mid_speed",
    "10_fall_mid_speed2",
    // 30-33 sitting up after a fall
    "05_sit_up",
    "05_sit_idle",
    "10_fall_fast_sit_up",
    "10_fall_fast_sit_idle",
    // 34-39 hurdles
    "06_fly_over_hurdle",
    "06_perfect_fly_over_hurdle",
    "06_jup_over_hurdle",
    "06_perfect_jup_over_hurdle",
    "06_land_over_hurdle",
    "06_perfect_land_over_hurdle",
    // 40-44 long jump
    "07_jump_long_land",
    "07_jump_long_normal_land",
    "07_jump_long_stop_land",
    "07_jup_long",
    "07_jup_long2",
    // 45-48 javelin
    "08_javelin_pickup",
    "08_run_javelin",
    "08_run_javelin_throw",
    "08_run_javelin_throw_no_stop",
};

// A named constant because the lookup returns a reference, which needs a string that outlives the
// call.
const std::string kNoName;

}  // namespace

const std::string& playerAnimationName(PLAYER_ANIMATION_TYPE type) {
    // Types start at 1, so 0 is refused like negative numbers and those past the end. The cast
    // keeps the comparison signed.
    if (type < 1 || type > static_cast<int>(kNames.size())) return kNoName;
    // Type 15 reads index 14, "03_run", and type 48 reads the last index, 47.
    return kNames[static_cast<size_t>(type - 1)];
}
