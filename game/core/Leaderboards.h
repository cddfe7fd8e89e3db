#pragma once
// Which leaderboard each discipline reports to, and what is submitted at a game over.
#include <string>

#include "game/core/GameTypes.h"

// The board of a discipline; empty for the tutorial, the javelin field and the gold rush.
const std::string& leaderboardName(TRACK_BY_SPORT_DISCIPLINE discipline);

// A stored best distance in metres as the board keeps it: centimetres, rounded.
long long leaderboardCentimetres(float metres);

// The five submissions of a game over, in order: overall, running, javelin,
// hurdles, long jump, always the stored bests.
void submitStoredBests();
