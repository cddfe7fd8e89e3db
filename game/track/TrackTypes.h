#pragma once
// The kinds of track parts, of the elements painted or standing on them, and the
// difficulty levels the plans choose between.

// What a track part is for. The generic parts (100 and up) carry one planned element.
enum trackpart_ids : int {
    PART_NONE = -1,  // a plan entry for a generic part
    PART_SPACER = 0,
    PART_START = 1,
    PART_FINISH = 2,
    PART_RUN_START = 3,
    PART_HURDLES_START = 4,
    PART_JAVELIN_START = 5,
    PART_END = 6,
    PART_BUILD_UP = 7,
    PART_JAVELIN_FIELD = 8,
    PART_JAVELIN_FIELD_MORE = 9,
    PART_EMPTY_10 = 10,
    PART_JAVELIN_PICKUP = 11,
    PART_FOUR_BOOSTS = 12,
    PART_LONG_JUMP_START = 13,
    PART_EMPTY_14 = 14,
    PART_SAND_PIT = 15,
    PART_TAKEOFF = 16,
    PART_THROW = 17,
    PART_BONUS_COINS = 18,
    PART_BONUS_START = 19,
    PART_BONUS_END = 20,
    PART_TUTORIAL_START = 21,
    PART_TUTORIAL_BOOST = 22,
    PART_TUTORIAL_HURDLE = 23,
    PART_TUTORIAL_BUILD_UP = 24,
    PART_TUTORIAL_FINISH = 25,
    PART_RUN_ELEMENT = 100,
    PART_HURDLES_ELEMENT = 200,
    PART_JAVELIN_ELEMENT = 300,
    PART_LONG_JUMP_ELEMENT = 400,
};

// What an element on a part is: marks and their strips, hurdles, flags, lines, areas.
enum trackpart_element : int {
    ELEMENT_NONE = -1,
    ELEMENT_LINE = 0,
    ELEMENT_FINISH_LINE = 1,
    ELEMENT_FLAG_RUNNING = 2,
    ELEMENT_BOOST = 3,
    ELEMENT_BOOST_PERFECT = 4,
    ELEMENT_FLAG_HURDLES = 5,
    ELEMENT_HURDLE = 6,
    ELEMENT_HURDLE_PERFECT = 7,
    ELEMENT_HURDLE_BAR = 8,
    ELEMENT_FINISH_FLAG = 9,
    ELEMENT_MARKER_10 = 10,
    ELEMENT_BUILD_UP_START = 11,
    ELEMENT_BUILD_UP_END = 12,
    ELEMENT_JAVELIN_FIELD = 13,
    ELEMENT_JAVELIN_FIELD_MORE = 14,
    ELEMENT_FLAG_JAVELIN = 15,
    ELEMENT_THROW_MARK = 16,
    ELEMENT_JAVELIN_PICKUP = 17,
    ELEMENT_FLAG_LONG_JUMP = 18,
    ELEMENT_SAND_PIT = 19,
    ELEMENT_TAKEOFF_BOOST = 20,
    ELEMENT_TAKEOFF_BOOST_PERFECT = 21,
    ELEMENT_TRACK_END = 22,
    ELEMENT_PLAIN = 23,
    ELEMENT_COIN = 24,
    ELEMENT_BONUS_HURDLE = 25,
    ELEMENT_FLAG_BONUS = 26,
    ELEMENT_BONUS_END = 27,
    ELEMENT_TRIPLE_BOOST = 28,
    ELEMENT_TRIPLE_BOOST_PERFECT = 29,
    ELEMENT_TUTORIAL_END = 30,
};

// Difficulty of a planned element; harder levels use shorter marks.
enum track_part_level : int {
    PART_LEVEL_NONE = -1,  // no level: an exhausted plan, or an element without levels
    PART_LEVEL_EASY = 0,
    PART_LEVEL_MEDIUM = 1,
    PART_LEVEL_HARD = 2,
};
