#pragma once
// The balance run: `--simulate N --autoplay MS[:AIM],... --seed S --report DIR`.
//
// For each skill of the list the bot plays N attempts of the real game, headless and
// undrawn, as fast as the machine allows. The attempts of one skill are played by
// simulated players of `--career` attempts each (default 100): a player is a fresh
// install - the tutorial first - playing attempt after attempt through the menus, in a
// process of its own with its own data folder, so `--jobs` players play at once. Each
// player's seed comes from S, the skill and the player's number alone, so the same
// command line gives the same attempts.csv whatever the number of jobs. A progress line
// shows the attempts done and the attempts per second. At the end DIR holds
// attempts.csv, the charts and README.md (BalanceReport.h).
//
// Exit code 0, or 1 with one line when a player's process failed (its log is kept and
// named) or the report could not be written.
#include <cstdint>
#include <string>

#include "hosts/desktop/RunOptions.h"

namespace desktop {

int runSimulation(const std::string& program, const RunOptions& options);

// The seed of player `player` of `skill` in a run seeded `seed`.
std::uint32_t simulatedPlayerSeed(std::uint32_t seed, const BotSkill& skill, int player);

}  // namespace desktop
