#pragma once
// The usage events the game sends, with the rules that pick their labels.
#include <string>

#include "game/core/GameTypes.h"

namespace analytics_events {

// Sends one event to the installed analytics service (nothing when none is installed).
void send(const std::string& category, const std::string& action, const std::string& label, long long value = 0);

// The bucket label of an attempt's score; empty for 200-249 and 300-399, which have none.
std::string scoreBucket(int score);

// Where a first-launch player stands: the first discipline without a result.
struct FirstLaunchPhase {
    std::string name;                   // "FROM_TUTORIAL", "RUNNING", ..., "PASSED_ALL_DISCIPLINES"
    TRACK_BY_SPORT_DISCIPLINE counter;  // whose game-over counter goes with it (0: none)
};
FirstLaunchPhase firstLaunchPhase(bool isTutorial);

// "GAME"/"SESSIONS" with the new launch count.
void sendSession(int launchCount);
// The two score events of every game over ("gameover_counter" already counted).
void sendGameOver(int score);
// Going to the background during the first launch.
void sendFirstLaunchQuit();

}  // namespace analytics_events
