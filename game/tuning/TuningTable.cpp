/*
 * Binds each setting's text name to a pointer to the Tuning member that holds it, so values can be
 * read, written and printed by name without a branch per setting. The entries sit in one constant
 * array; the lookup and the span both hand out views into it, and no other state is kept. An
 * entry's member pointer is either float or int, and that choice steers every conversion to and
 * from double as well as the printed form. The listing walks the same array and reads its default
 * column from a freshly built Tuning.
 */
#include "game/tuning/TuningTable.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace game_tuning {
namespace {

// clang-format off
const std::array kEntries = {
    TuningEntry{"start_speed", &Tuning::startSpeed, 0.2, 1.5,
                "the athlete's speed at the start, in box widths per second"},
    TuningEntry{"speed_bonus_per_discipline", &Tuning::speedBonusPerDiscipline, 0, 0.05,
                "what each discipline laid adds to the speed for the rest of the attempt, as a share of it"},
    TuningEntry{"speed_bonus_cap", &Tuning::speedBonusCap, 0, 2,
                "the most the disciplines laid add to the speed, as a share of it"},
    TuningEntry{"perfect_speed_up", &Tuning::perfectSpeedUp, 0, 1,
                "what a tap on a speed-up mark's strip adds to the speed target, in start speeds"},
    TuningEntry{"good_speed_up", &Tuning::goodSpeedUp, 0, 1,
                "what a tap on a speed-up mark off its strip adds, in start speeds"},
    TuningEntry{"perfect_jump_speed_up", &Tuning::perfectJumpSpeedUp, 0, 1,
                "what a tap on a hurdle mark's strip adds, in start speeds"},
    TuningEntry{"good_jump_speed_up", &Tuning::goodJumpSpeedUp, 0, 1,
                "what a tap on a hurdle mark off its strip adds, in start speeds"},
    TuningEntry{"gold_rush_jump_speed_up", &Tuning::goldRushJumpSpeedUp, 0, 1,
                "what a tap on a gold rush hurdle mark adds, in start speeds"},
    TuningEntry{"speed_up_mark_width", &Tuning::speedUpMarkWidth, 0.25, 3,
                "the width of a speed-up mark, times its picture's"},
    TuningEntry{"hurdle_mark_width", &Tuning::hurdleMarkWidth, 0.25, 3,
                "the width of a hurdle mark, times its picture's"},
    TuningEntry{"takeoff_mark_width", &Tuning::takeoffMarkWidth, 0.25, 3,
                "the width of the long jump's take-off mark, times its picture's"},
    TuningEntry{"speed_up_mark_place", &Tuning::speedUpMarkPlace, 0.1, 0.9,
                "where a speed-up mark's middle sits on its part, as a share of the part's width"},
    TuningEntry{"hurdle_mark_place", &Tuning::hurdleMarkPlace, 0.1, 0.6,
                "where a hurdle mark's middle sits on its part, as a share of the part's width"},
    TuningEntry{"takeoff_mark_place", &Tuning::takeoffMarkPlace, 0.5, 1,
                "where the take-off mark's far end sits on its part, as a share of the part's width (1: its end)"},
    TuningEntry{"speed_up_strip_width", &Tuning::speedUpStripWidth, 0.05, 1,
                "the width of a speed-up mark's perfect strip, in track heights"},
    TuningEntry{"hurdle_strip_width", &Tuning::hurdleStripWidth, 0.05, 1,
                "the width of a hurdle mark's perfect strip, in track heights"},
    TuningEntry{"takeoff_strip_width", &Tuning::takeoffStripWidth, 0.05, 1,
                "the width of the take-off mark's perfect strip, in track heights"},
    TuningEntry{"speed_up_strip_place", &Tuning::speedUpStripPlace, 0, 1,
                "where the perfect strip sits on a speed-up mark: 0 its near end, 0.5 its middle, 1 its far end"},
    TuningEntry{"hurdle_strip_place", &Tuning::hurdleStripPlace, 0, 1,
                "where the perfect strip sits on a hurdle mark: 0 its near end, 0.5 its middle, 1 its far end"},
    TuningEntry{"takeoff_strip_place", &Tuning::takeoffStripPlace, 0, 1,
                "where the perfect strip sits on the take-off mark: 0 its near end, 0.5 its middle, 1 its far end"},
    TuningEntry{"build_up_length_easy", &Tuning::buildUpLengthEasy, 0.5, 8,
                "the length of an easy build-up (one segment), in box widths"},
    TuningEntry{"build_up_length_medium", &Tuning::buildUpLengthMedium, 0.5, 8,
                "the length of a medium build-up (two segments), in box widths"},
    TuningEntry{"build_up_length_hard", &Tuning::buildUpLengthHard, 0.5, 8,
                "the length of a hard build-up (three segments), in box widths"},
    TuningEntry{"gold_rush_lead_in", &Tuning::goldRushLeadIn, 0, 5,
                "the plain track between the gold rush's start flag and its first hurdle mark, in box widths"},
    TuningEntry{"gold_rush_coins_factor", &Tuning::goldRushCoinsFactor, 0, 5,
                "the coins behind each gold rush hurdle, times the plan's (rounded)"},
    TuningEntry{"checkpoint_first_target", &Tuning::checkpointFirstTarget, 1, 100000,
                "the points of the first checkpoint toward a gold rush"},
    TuningEntry{"checkpoint_target_step", &Tuning::checkpointTargetStep, 0, 100000,
                "the points each later checkpoint asks more than the one before"},
    TuningEntry{"checkpoint_steps", &Tuning::checkpointSteps, 0, 1000,
                "how many checkpoints follow the first one step by step"},
    TuningEntry{"checkpoint_last_target", &Tuning::checkpointLastTarget, 1, 100000,
                "the points of every checkpoint after those"},
    TuningEntry{"gift_interval_first", &Tuning::giftIntervalFirst, 1, 604800,
                "seconds before the first gift opens"},
    TuningEntry{"gift_interval_second", &Tuning::giftIntervalSecond, 1, 604800,
                "seconds from the first gift to the second"},
    TuningEntry{"gift_interval_third", &Tuning::giftIntervalThird, 1, 604800,
                "seconds from the second gift to the third"},
    TuningEntry{"gift_interval_later", &Tuning::giftIntervalLater, 1, 604800,
                "seconds between later gifts"},
    TuningEntry{"first_gift_coins", &Tuning::firstGiftCoins, 0, 100000,
                "the fewest coins of the first gift (its other draws keep their steps above it: +10 to +25)"},
    TuningEntry{"later_gift_coins", &Tuning::laterGiftCoins, 0, 100000,
                "the fewest coins of a later gift (its other draws keep their steps above it: +10 to +50)"},
    TuningEntry{"video_coins", &Tuning::videoCoins, 0, 100000,
                "the coins a rewarded video pays"},
    TuningEntry{"bag_price", &Tuning::bagPrice, 0, 100000,
                "the coins a bag of a random new item costs"},
};
// clang-format on

// The shortest text of the number that reads back as the same float or int.
std::string shortText(double value, bool whole) {
    // Room for either format: nine significant digits with sign, point and exponent take at most
    // 16 characters, and an int takes at most 11.
    char text[32];
    // Whole numbers skip the search below, because %g with few digits would turn 100000 into
    // 1e+05.
    if (whole) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    // Tries one significant digit more each time and stops at the first text that reads back. The
    // float nearest 0.325 gives 0.3, then 0.32, then 0.325, which matches. Nine digits are enough
    // to tell any two floats apart, so a finite value in float range ends the loop by then.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        // Both sides are narrowed to float on purpose. A float widened to double carries extra
        // digits (0.05 becomes about 0.0500000007), so comparing as doubles would print that noise
        // instead of 0.05.
        if (static_cast<float>(std::strtod(text, nullptr)) == static_cast<float>(value)) break;
    }
    return text;
}

}  // namespace

// Asking whole() first guarantees that std::get names the alternative the variant holds; the wrong
// one would throw. Both int and float widen to double without loss.
double TuningEntry::valueIn(const Tuning& values) const {
    if (whole()) return values.*std::get<int Tuning::*>(field);
    return values.*std::get<float Tuning::*>(field);
}

// Stores the value without comparing it with min and max, so a caller that wants the range kept
// must check before calling.
void TuningEntry::setIn(Tuning& values, double value) const {
    if (whole()) {
        // The cast drops the fraction rather than rounding, so 2.9 is stored as 2. The value must
        // fit an int, since the conversion is undefined otherwise.
        values.*std::get<int Tuning::*>(field) = static_cast<int>(value);
    } else {
        values.*std::get<float Tuning::*>(field) = static_cast<float>(value);
    }
}

std::string TuningEntry::textIn(const Tuning& values) const { return shortText(valueIn(values), whole()); }

// The span refers to the static array itself, so it stays valid for the whole run and keeps the
// table's order.
std::span<const TuningEntry> tuningEntries() { return kEntries; }

const TuningEntry* findTuningEntry(const std::string& name) {
    for (const TuningEntry& entry : kEntries) {
        // Compares characters, not pointers, because one side is a std::string. The match is
        // exact, including case.
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

std::string tuningListText() {
    // The defaults come from Tuning's own initial values, so the table holds no second copy that
    // could drift from them.
    const Tuning defaults;
    // The gaps match the row format below: 27, 8 and 15 characters, each followed by a space.
    // Change both together.
    std::string text = "name                        default  range           meaning\n";
    for (const TuningEntry& entry : kEntries) {
        char line[512];
        // The limits go through the same formatting as the values, so a float entry from 0.2 to
        // 1.5 reads "0.2 - 1.5".
        const std::string range = shortText(entry.min, entry.whole()) + " - " + shortText(entry.max, entry.whole());
        // The widths are minimums: a longer text shifts its row but is not cut. The whole row must
        // stay under 512 characters, as snprintf would drop the rest together with the line break.
        std::snprintf(line, sizeof line, "%-27s %-8s %-15s %s\n", entry.name, entry.textIn(defaults).c_str(),
                      range.c_str(), entry.meaning);
        text += line;
    }
    return text;
}

}  // namespace game_tuning
