#pragma once
// The figures of a balance run, skill by skill (and tuning by tuning, when the rows
// come from several), in the order they first appear.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "hosts/desktop/balance/BalanceRow.h"

namespace balance_stats {

// The four disciplines in their first-launch order, as the rows name them.
inline const std::array<const char*, 4> kDisciplines = {"running", "hurdles", "javelin", "long_jump"};
// What can end an attempt, in the order the charts stack them.
inline const std::array<const char*, 8> kCauses = {"missed_mark",       "bare_track",     "hurdle_hit",
                                                   "build_up_too_long", "build_up_empty", "build_up_gap",
                                                   "takeoff_foul",      "still_running"};

struct Percentiles {
    double p10 = 0, p25 = 0, p50 = 0, p75 = 0, p90 = 0, max = 0;
};

struct SkillFigures {
    int skillMs = 0;
    bool aimAtStrip = false;
    std::string tuning = "default";  // the tuning id of the rows
    std::string variant;             // the name the report gives the tuning, when it compares several
    int attempts = 0;
    Percentiles score;
    double meanScore = 0;
    double meanSeconds = 0;
    double meanCoins = 0;
    int stillRunning = 0;  // attempts stopped at the time limit
    // Attempts that reached each discipline (kDisciplines order).
    std::array<int, 4> reached{};
    // Attempts that reached at least k + 1 disciplines, k = 0 .. 7.
    std::array<int, 8> reachedAtLeast{};
    // Attempts ended in each discipline by each cause: ended[discipline][cause].
    std::array<std::array<int, 8>, 4> ended{};

    std::string label() const;  // "±40 ms safe", then the variant's name if it has one
};

std::vector<SkillFigures> figuresOf(const std::vector<BalanceRow>& rows);
// Nearest-rank percentile of sorted values (empty: 0).
double percentile(const std::vector<int>& sorted, double share);
int disciplineIndex(const std::string& name);  // -1 for none
int causeIndex(const std::string& name);       // -1 for none

}  // namespace balance_stats
