#pragma once
// Values shared by every subsystem of the game.

// What a laid track is for; also the value stored as "lastPlayedDiscipline".
enum TRACK_BY_SPORT_DISCIPLINE : int {
    DISCIPLINE_OVERALL = 0,
    DISCIPLINE_TUTORIAL = 1,
    DISCIPLINE_JAVELIN_FIELD = 2,
    DISCIPLINE_GOLD_RUSH = 3,
    DISCIPLINE_RUNNING = 4,
    DISCIPLINE_HURDLES = 5,
    DISCIPLINE_JAVELIN = 6,
    DISCIPLINE_LONG_JUMP = 7,
};

// The athlete's animations; each runs on the skeleton track of its own value.
using PLAYER_ANIMATION_TYPE = int;
