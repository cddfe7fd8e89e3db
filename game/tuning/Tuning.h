#pragma once
// The numbers a designer tunes the game with, in one place: the game's own code reads
// them from here (the track, the gameplay, the gold rush, the checkpoints and the
// economy of gifts, videos and bags), so a tuning file changes the game itself, not a copy of it. The
// defaults are the game as it ships; with them the game plays bit for bit as it
// always has.
//
// Each number has a snake_case name, a range and a meaning (TuningTable.h); a tuning
// file (TuningFile.h) names only the numbers it changes.
namespace game_tuning {

struct Tuning {
    // The athlete's speed.
    float startSpeed = 0.5f;                  // start_speed: box widths per second
    float speedBonusPerDiscipline = 0.0075f;  // speed_bonus_per_discipline: of the base speed, per discipline laid
    float speedBonusCap = 0.5f;               // speed_bonus_cap
    // What a tap adds to the speed target, in start speeds.
    float perfectSpeedUp = 0.25f;      // perfect_speed_up: the strip of a speed-up mark
    float goodSpeedUp = 0.15f;         // good_speed_up: a speed-up mark off its strip
    float perfectJumpSpeedUp = 0.15f;  // perfect_jump_speed_up: the strip of a hurdle mark
    float goodJumpSpeedUp = 0.075f;    // good_jump_speed_up: a hurdle mark off its strip
    float goldRushJumpSpeedUp = 0.2f;  // gold_rush_jump_speed_up: a gold rush hurdle mark
    // The marks: widths as factors of their pictures' widths, places as shares of their part.
    float speedUpMarkWidth = 1;
    float hurdleMarkWidth = 1;
    float takeoffMarkWidth = 1;
    float speedUpMarkPlace = 0.5f;
    float hurdleMarkPlace = 0.5f;
    float takeoffMarkPlace = 1;  // where the take-off mark's far end sits: its part's right end
    // The perfect strips: widths in track heights, places along their mark (0: its near
    // end, 0.5: its middle, 1: its far end).
    float speedUpStripWidth = 0.25f;
    float hurdleStripWidth = 0.25f;
    float takeoffStripWidth = 0.25f;
    float speedUpStripPlace = 0.5f;
    float hurdleStripPlace = 1;
    float takeoffStripPlace = 1;
    // The build-up: its length by level, in box widths (at the run-up speed, its time).
    float buildUpLengthEasy = 1.75f;
    float buildUpLengthMedium = 3;
    float buildUpLengthHard = 4;
    // The gold rush: the plain track before its first hurdle mark, in box widths, and
    // the coins behind each of its hurdles, the plan's times this.
    float goldRushLeadIn = 0.75f;
    float goldRushCoinsFactor = 1;
    // The checkpoints: targets first, first + step, ... for `checkpointSteps` steps, then last.
    int checkpointFirstTarget = 50;
    int checkpointTargetStep = 25;
    int checkpointSteps = 16;
    int checkpointLastTarget = 500;
    // The economy (game/core/Economy.h reads these): the waits in seconds before the
    // first, second, third and every later gift, the fewest coins of the first and of
    // a later gift (their other draws keep their steps above it), a rewarded video's
    // coins and the price of a bag of a random new item.
    int giftIntervalFirst = 120;
    int giftIntervalSecond = 300;
    int giftIntervalThird = 1800;
    int giftIntervalLater = 14400;
    int firstGiftCoins = 150;
    int laterGiftCoins = 75;
    int videoCoins = 15;
    int bagPrice = 150;
};

// The tuning in force: the defaults unless the command line named a file.
const Tuning& tuning();
// Puts `values` in force for the rest of the process (tests start afresh with the defaults).
void setTuning(const Tuning& values);

}  // namespace game_tuning
