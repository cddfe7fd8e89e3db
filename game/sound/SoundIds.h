#pragma once
// Every sound of the game by id; the file of a sound is "Sounds_Android/OGG/" + name + ".ogg".
#include <string>

enum gSound : int {
    SOUND_STEP1 = 0,
    SOUND_STEP2 = 1,
    SOUND_DASH = 2,
    SOUND_NONE_3 = 3,
    SOUND_BUILD_UP = 4,
    SOUND_FALL_DOWN = 5,
    SOUND_FALL_DOWN_FANS = 6,
    SOUND_BETWEEN_TRACK_FANS = 7,
    SOUND_PIKE_IN_GROUND = 8,
    SOUND_PIKE_IN_GROUND2 = 9,
    SOUND_JUMP = 10,
    SOUND_JUMP2 = 11,
    SOUND_JUMP3 = 12,
    SOUND_START_SHOT = 13,
    SOUND_BUILD_UP_SHORT = 14,
    SOUND_BUILD_UP_FINISHED = 15,
    SOUND_PIKE_FLYING = 16,
    SOUND_PERFECT_DASH_1 = 17,
    SOUND_PERFECT_DASH_2 = 18,
    SOUND_PERFECT_DASH_3 = 19,
    SOUND_PERFECT_DASH_4 = 20,
    SOUND_PERFECT_DASH_5 = 21,
    SOUND_NONE_22 = 22,
    SOUND_BUTTON_CLICK = 23,
    SOUND_TAB1 = 24,
    SOUND_GIFT_IN = 25,
    SOUND_GIFT_COLLECT = 26,
    SOUND_COINS_COLLECT = 27,
    SOUND_BAG_IN = 28,
    SOUND_BAG_OPEN = 29,
    SOUND_LONG_JUMP_SAND = 30,
    SOUND_NEW_ITEM = 31,
    SOUND_NEW_DISCIPLINE = 32,
    SOUND_GOLDRUSH_MUSIC = 33,
    SOUND_MENU_MUSIC = 34,
    SOUND_COIN_PICK = 35,
    SOUND_SHARE = 36,
    SOUND_GOLD_RUSH_LINE_FILL = 37,
    SOUND_GOLD_RUSH_ENABLED = 38,
    SOUND_PERFECT_DASH_6 = 39,
    SOUND_PERFECT_DASH_7 = 40,
    SOUND_PERFECT_DASH_8 = 41,
    SOUND_PERFECT_DASH_9 = 42,
    SOUND_FANS_RECORD = 43,
};

// 1 plays the short run-up hum; any other value the long one.
using SOUNDS_BUILD_UP_TYPE = int;

// The file name of a sound (empty for ids 3 and 22 and anything above 43).
const std::string& gSoundName(gSound sound);
