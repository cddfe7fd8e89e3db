#pragma once
// The report of a balance run, written beside its attempts.csv: three charts drawn with
// the game's own renderer and a README.md that shows them with a table per skill.
//
//   scores.png      the score distribution of each skill (box: the middle half of the
//                   attempts, whiskers: 10th to 90th percentile, line: the median)
//   disciplines.png the share of attempts that reach each discipline
//   endings.png     what ends the attempts in each discipline, by cause
//
// Rows of several tunings (a sweep's variants, `--report-from` over their files) are
// compared: each tuning is a variant named A, B, ..., the charts put the variants of a
// skill side by side and the page adds a table of them skill by skill.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hosts/desktop/balance/BalanceRow.h"
#include "hosts/desktop/balance/BalanceSchema.h"

struct ReportSettings {
    std::uint32_t seed = 1;
    int attemptsPerSkill = 0;
    int career = 0;
    double attemptLimitSeconds = 0;
    double wallSeconds = 0;
    int jobs = 0;
    // False when the page is drawn from rows already played: it then says nothing of
    // the wall time, and is otherwise the page their run wrote.
    bool playedHere = true;
    std::string shard;  // "2/4" when the run played one slice of the players
    // What each tuning id of the rows changes ("hurdle_strip_place=0.5"); an id not
    // here is named by its id alone.
    std::map<std::string, std::vector<std::string>> tunings;
};

// The settings of a page about `run`'s rows.
ReportSettings reportSettingsOf(const BalanceRun& run);

// False, with `error` saying why, when a file could not be written.
bool writeBalanceReport(const std::string& folder, const std::vector<BalanceRow>& rows, const ReportSettings& settings,
                        std::string& error);
