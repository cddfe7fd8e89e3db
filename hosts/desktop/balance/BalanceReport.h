#pragma once
// The report of a balance run, written beside its attempts.csv: three charts drawn with
// the game's own renderer and a README.md that shows them with a table per skill.
//
//   scores.png      the score distribution of each skill (box: the middle half of the
//                   attempts, whiskers: 10th to 90th percentile, line: the median)
//   disciplines.png the share of attempts that reach each discipline
//   endings.png     what ends the attempts in each discipline, by cause
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/desktop/balance/BalanceRow.h"

struct ReportSettings {
    std::uint32_t seed = 1;
    int attemptsPerSkill = 0;
    int career = 0;
    double attemptLimitSeconds = 0;
    double wallSeconds = 0;
    int jobs = 0;
};

// False, with `error` saying why, when a file could not be written.
bool writeBalanceReport(const std::string& folder, const std::vector<BalanceRow>& rows, const ReportSettings& settings,
                        std::string& error);
