/*
 * Works out the labels and values of the usage events from the attempt's score, the launch's state
 * in Game and the counters in Progress, and passes them to the analytics service through send().
 * The score events share one bucket label, and the quit events share the phase found by
 * firstLaunchPhase(), which supplies both the label and the counter to read.
 */
#include "game/core/AnalyticsEvents.h"

#include <algorithm>
#include <array>

#include "game/core/Game.h"
#include "game/core/GameServices.h"
#include "game/core/Progress.h"

namespace analytics_events {

void send(const std::string& category, const std::string& action, const std::string& label, long long value) {
    if (Analytics* analytics = Analytics::get()) analytics->logEvent(category, action, label, value);
}

std::string scoreBucket(int score) {
    struct Bucket {
        int from, to;  // inclusive
        const char* label;
    };
    // Both bounds are inclusive, and a label's upper figure is where the next range starts: 14
    // gives "5-15" and 15 gives "15-30". A score between two rows, such as 220, falls through to
    // the empty label.
    static constexpr std::array<Bucket, 11> kBuckets = {{
        {INT32_MIN, 4, "<5"},
        {5, 14, "5-15"},
        {15, 29, "15-30"},
        {30, 49, "30-50"},
        {50, 74, "50-75"},
        {75, 99, "75-100"},
        {100, 149, "100-150"},
        {150, 199, "150-200"},
        {250, 299, "250-300"},
        {400, 499, "400-500"},
        {500, INT32_MAX, ">500"},
    }};
    for (const Bucket& bucket : kBuckets) {
        if (score >= bucket.from && score <= bucket.to) return bucket.label;
    }
    return "";
}

// The order of the checks is the order of the phases, so a missing running time hides any later
// result. Distances are cut to whole metres first: a best of 0.8 still counts as no result.
FirstLaunchPhase firstLaunchPhase(bool isTutorial) {
    if (isTutorial) return {"FROM_TUTORIAL", DISCIPLINE_TUTORIAL};
    if (Game::getRunBestTime() == 0) return {"RUNNING", DISCIPLINE_RUNNING};
    if (Game::getHurdlesBestTime() == 0) return {"HURDLES", DISCIPLINE_HURDLES};
    if (static_cast<int>(Game::getJavelinThrowBestDistance()) == 0) return {"JAVELIN", DISCIPLINE_JAVELIN};
    if (static_cast<int>(Game::getLongJumpBestDistance()) == 0) return {"LONG_JUMP", DISCIPLINE_LONG_JUMP};
    return {"PASSED_ALL_DISCIPLINES", DISCIPLINE_OVERALL};
}

void sendSession(int launchCount) { send("GAME", "SESSIONS", std::to_string(launchCount)); }

void sendGameOver(int score) {
    const std::string bucket = scoreBucket(score);
    send("SCORES", "GAME_OVER_SCORE", bucket);
    const int gameOvers = Game::get_game_over_counter();
    send("SCORE_BY_GAME", gameOvers <= 50 ? std::to_string(gameOvers) : ">40", bucket);
}

void sendFirstLaunchQuit() {
    auto game = Game::getInstance();
    const FirstLaunchPhase phase = firstLaunchPhase(game->getIsTutorial());
    // With every discipline passed there is no single counter to report, so the value is 0.
    const int gameOvers = phase.counter == DISCIPLINE_OVERALL ? 0 : Progress::getInstance().gameOvers(phase.counter);
    send("FIRST_LAUNCH", "QUIT_FROM_DISCIPLINE", phase.name, gameOvers);
    if (game->getIsGoldRush()) send("FIRST_LAUNCH", "QUIT_FROM_DISCIPLINE", "GOLD_RUSH_AFTER_" + phase.name);
    if (game->getIsTutorial()) {
        // Steps past 6 share one label and the value tells how far past: step 8 without the action
        // pressed sends "6_show" with 2, step 3 sends "3_show" with 0.
        const int step = game->getTutorialStep();
        const std::string label =
            std::to_string(std::min(step, 6)) + "_" + (game->getTutorialActionPressed() ? "pressed" : "show");
        send("TUTORIAL", "EXIT_PHASE", label, step > 6 ? step - 6 : 0);
    }
}

}  // namespace analytics_events
