/*
 * Maps a sound id to its file name by using the id as an index into a fixed table, so the order of
 * the names must match the enum. Several ids may share one name, as the three jump sounds do.
 */
#include "game/sound/SoundIds.h"

#include <array>

namespace {

// Index = id.
const std::array<std::string, 44> kNames = {
    "step1",
    "step2",
    "dash",
    "",
    "build_up",
    "fall_down",
    "fall_down_fans",
    "between_track_fans",
    "pike_in_ground",
    "pike_in_ground",
    "jump",
    "jump",
    "jump",
    "start_shot",
    "build_up_short",
    "build_up_finished",
    "pike_flying",
    "perfect_dash_1",
    "perfect_dash_2",
    "perfect_dash_3",
    "perfect_dash_4",
    "perfect_dash_5",
    "",
    "button_click",
    "tab1",
    "gift_in",
    "gift_collect",
    "coins_collect",
    "bag_in",
    "bag_open",
    "long_jump_sand",
    "new_tem",
    "new_discipline",
    "goldrush_music",
    "halvernG_menu",
    "coin_pick",
    "share",
    "gold_rush_line_fill",
    "gold_rush_enabled",
    "perfect_dash_6",
    "perfect_dash_7",
    "perfect_dash_8",
    "perfect_dash_9",
    "fans_record",
};

}  // namespace

const std::string& gSoundName(gSound sound) {
    // Out-of-range ids, -1 as well as 44, are turned into id 3, whose name is empty, so the index
    // below stays inside the table.
    const int id = sound < 0 || sound >= static_cast<int>(kNames.size()) ? SOUND_NONE_3 : sound;
    return kNames[static_cast<size_t>(id)];
}
