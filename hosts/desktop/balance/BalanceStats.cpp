/*
 * Groups attempts by skill, aim and tuning and works out the figures of each group. `figuresOf`
 * makes one pass that counts and sums, then a second over the groups that sorts their scores,
 * takes percentiles and turns the sums into means. The mean fields therefore hold totals until the
 * second pass. The index functions tie the names in the rows to positions in `kDisciplines` and
 * `kCauses`, so the order of those arrays is also the order of the counters.
 */
#include "hosts/desktop/balance/BalanceStats.h"

#include <algorithm>
#include <cmath>

namespace balance_stats {

// Skill 40 with the safe aim and variant "B" reads "±40 ms safe B"; skill 0 reads "perfect safe".
std::string SkillFigures::label() const {
    return (skillMs == 0 ? std::string("perfect") : "\u00b1" + std::to_string(skillMs) + " ms") +
           (aimAtStrip ? " strip" : " safe") + (variant.empty() ? "" : " " + variant);
}

// `sorted` must be ascending. With 10 values and a share of 0.25 the rank is ceil(2.5) = 3, so the
// third value is returned; the clamp lifts the rank 0 of a zero share to 1.
double percentile(const std::vector<int>& sorted, double share) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

int disciplineIndex(const std::string& name) {
    for (std::size_t i = 0; i < kDisciplines.size(); ++i) {
        if (name == kDisciplines[i]) return static_cast<int>(i);
    }
    return -1;
}

int causeIndex(const std::string& name) {
    for (std::size_t i = 0; i < kCauses.size(); ++i) {
        if (name == kCauses[i]) return static_cast<int>(i);
    }
    return -1;
}

std::vector<SkillFigures> figuresOf(const std::vector<BalanceRow>& rows) {
    std::vector<SkillFigures> skills;
    std::vector<std::vector<int>> scores;
    for (const BalanceRow& row : rows) {
        auto found = std::find_if(skills.begin(), skills.end(), [&](const SkillFigures& s) {
            return s.skillMs == row.skillMs && s.aimAtStrip == row.aimAtStrip && s.tuning == row.tuning;
        });
        // `skills` and `scores` grow together, so one index serves both. The push may move the
        // elements, which is why `found` is set again afterwards.
        if (found == skills.end()) {
            skills.push_back({});
            skills.back().skillMs = row.skillMs;
            skills.back().aimAtStrip = row.aimAtStrip;
            skills.back().tuning = row.tuning;
            scores.emplace_back();
            found = skills.end() - 1;
        }
        SkillFigures& s = *found;
        const auto index = static_cast<std::size_t>(found - skills.begin());
        ++s.attempts;
        scores[index].push_back(row.score);
        s.meanScore += row.score;
        s.meanSeconds += row.seconds;
        s.meanCoins += row.coins;
        if (row.stillRunning()) ++s.stillRunning;
        // An attempt with 3 disciplines counts at k = 0, 1 and 2; one with more than 8 counts in
        // all eight places.
        for (int k = 0; k < static_cast<int>(s.reachedAtLeast.size()); ++k) {
            if (row.disciplines > k) ++s.reachedAtLeast[static_cast<std::size_t>(k)];
        }
        // A discipline reached twice still counts once here. Searching for a substring works
        // because no discipline's name is part of another's.
        for (std::size_t d = 0; d < kDisciplines.size(); ++d) {
            if (row.reached.find(kDisciplines[d]) != std::string::npos) ++s.reached[d];
        }
        const int last = disciplineIndex(row.endedIn);
        const int cause = causeIndex(row.cause);
        // An unknown discipline or cause is left out of this table but still counts in `attempts`,
        // so the table's sum can be lower.
        if (last >= 0 && cause >= 0) ++s.ended[static_cast<std::size_t>(last)][static_cast<std::size_t>(cause)];
    }
    for (std::size_t i = 0; i < skills.size(); ++i) {
        SkillFigures& s = skills[i];
        // Each group was created by a row, so its scores are not empty and `n` is at least 1.
        std::sort(scores[i].begin(), scores[i].end());
        s.score = {percentile(scores[i], 0.10), percentile(scores[i], 0.25), percentile(scores[i], 0.50),
                   percentile(scores[i], 0.75), percentile(scores[i], 0.90), static_cast<double>(scores[i].back())};
        const double n = s.attempts;
        s.meanScore /= n;
        s.meanSeconds /= n;
        s.meanCoins /= n;
    }
    return skills;
}

}  // namespace balance_stats
