#pragma once
// One attempt of a balance run: a row of its attempts.csv.
//
//   skill_ms,aim,player,attempt,seed,score,disciplines,reached,ended_in,cause,seconds,coins,tuning,version,commit
//
// skill_ms and aim are the bot's (aim "safe" or "strip"); player numbers the simulated
// players of that skill from 0, attempt their attempts from 1; seed is the player's
// run seed (`--seed SEED --autoplay MS:AIM --headless` replays that player); disciplines
// counts the discipline tracks reached (a second round counts again) and reached names
// the disciplines reached, in order, joined by '+'; ended_in is the discipline the athlete was on
// (running, hurdles, javelin, long_jump); cause is what made it fall (missed_mark,
// bare_track, hurdle_hit, build_up_too_long, build_up_empty, build_up_gap,
// takeoff_foul) or still_running at the attempt's time limit; seconds is game time;
// tuning is the short id of the tuning in force ("default" for the game as it ships),
// version and commit the build's. schema.json beside the file says the same per column
// (BalanceSchema.h). Rows of the first files, without the last three columns, read as
// the default tuning of an unknown build.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct BalanceRow {
    int skillMs = 0;
    bool aimAtStrip = false;
    int player = 0;
    int attempt = 0;
    std::uint32_t seed = 0;
    int score = 0;
    int disciplines = 0;
    std::string reached;  // "running+hurdles"
    std::string endedIn;
    std::string cause;
    double seconds = 0;
    int coins = 0;
    std::string tuning = "default";
    std::string version;
    std::string commit;

    bool stillRunning() const { return cause == kStillRunning; }
    static constexpr const char* kStillRunning = "still_running";
};

namespace balance_csv {

// The first line of the file, with its line end.
std::string header();
// One row as a line, with its line end; seconds with two decimals.
std::string line(const BalanceRow& row);
// A line (with or without its end) back as a row; nothing when it is not one.
std::optional<BalanceRow> parse(std::string_view line);

}  // namespace balance_csv
