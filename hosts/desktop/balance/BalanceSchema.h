#pragma once
// schema.json, written beside every attempts.csv: what each column means and in what
// unit, and the run the rows came from (its seed, career, attempt limit, the tuning in
// force and the build), so that rows read back later (`--report-from`, a sweep's
// merged shards) are reported as the run itself reported them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The run behind a file of rows.
struct BalanceRun {
    std::uint32_t seed = 1;
    int attemptsPerSkill = 0;
    int career = 0;
    double attemptLimitSeconds = 0;
    std::string tuningId = "default";
    std::vector<std::string> tuningChanges;  // "hurdle_strip_place=0.5", in the table's order
    std::string version;
    std::string commit;
    std::string shard;  // "2/4" for one slice of the players; empty for all of them
};

namespace balance_schema {

// The text of schema.json for rows of `run`.
std::string text(const BalanceRun& run);
// The run read back from a schema.json's text; nothing when it is not one.
std::optional<BalanceRun> parse(const std::string& text);
// The tuning's changes as a tuning file ("{}" for none).
std::string tuningFileText(const std::vector<std::string>& changes);
// Writes schema.json into `folder`, and tuning.json (the file that plays the run's
// tuning again) when the run changed any; false with `error` when one could not be.
bool writeBeside(const std::string& folder, const BalanceRun& run, std::string& error);

}  // namespace balance_schema
