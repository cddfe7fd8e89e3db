/*
 * Builds the numbered key names and the table that lists every key with its type and default. The
 * table uses the same two name functions as callers do, so a numbered key is spelled the same in
 * both. The numbers come from the discipline enum, so renumbering it would detach values already
 * stored.
 */
#include "game/core/GameKeys.h"

namespace game_keys {

std::string seenWorldRecordBeat(TRACK_BY_SPORT_DISCIPLINE discipline) {
    return "seenbeatworld_record_" + std::to_string(static_cast<int>(discipline));
}

// Both javelin values share one counter: 2 and 6 give "gameover_count6".
std::string gameOverCount(TRACK_BY_SPORT_DISCIPLINE discipline) {
    const int counted = discipline == DISCIPLINE_JAVELIN_FIELD ? DISCIPLINE_JAVELIN : discipline;
    return "gameover_count" + std::to_string(counted);
}

const std::vector<KeyInfo>& allKeys() {
    // Built once, on the first call, and shared by reference afterwards. A new fixed key needs a
    // row here besides its constant in the header.
    static const std::vector<KeyInfo> keys = [] {
        using enum KeyType;
        std::vector<KeyInfo> all = {
            {kSessionCount, Int, 0},
            {kHighScore, Int, 0},
            {kCoins, Int, 0},
            {kRunBestTime, Int, 0},
            {kHurdlesBestTime, Int, 0},
            {kJavelinThrowBestDistance, Float, 0},
            {kLongJumpBestDistance, Float, 0},
            {kResultsPressed, Bool, 0},
            {kResultsPressedAllDisciplines, Bool, 0},
            {kTutorialCompleted, Bool, 0},
            {kTutorialPopupShown, Bool, 0},
            {kFirstGameOver, Bool, 0},
            {kGameOverCounter, Int, 0},
            {kLastPlayedDiscipline, Int, 0},
            {kLastTheme, Int, 0},
            {kBuildUpFailedCounter, Int, 0},
            {kLongJumpFailedCounter, Int, 0},
            {kBuildUpPopupShown, Bool, 0},
            {kLongJumpPopupShown, Bool, 0},
            {kCheckpointScore, Int, 0},
            {kCheckpointIndex, Int, 0},
            {kGiftsCount, Int, 0},
            {kGiftKey, Int, 0},
            {kSelectedHead, Int, 0},
            {kSelectedShirt, Int, 0},
            {kSelectedPants, Int, 0},
            {kFacebookBallClicked, Bool, 0},
            {kTwitterBallClicked, Bool, 0},
            {kPendingItem, Int, 0},
        };
        // Only the four sports, 4 to 7, have a world record to beat.
        for (int d = DISCIPLINE_RUNNING; d <= DISCIPLINE_LONG_JUMP; ++d) {
            const auto discipline = static_cast<TRACK_BY_SPORT_DISCIPLINE>(d);
            all.push_back({seenWorldRecordBeat(discipline), Bool, 0});
        }
        for (int d = DISCIPLINE_OVERALL; d <= DISCIPLINE_LONG_JUMP; ++d) {
            // Without this skip "gameover_count6" would be listed twice. The loop adds seven keys,
            // for 0, 1 and 3 to 7.
            if (d == DISCIPLINE_JAVELIN_FIELD) continue;  // counted as javelin throw
            all.push_back({gameOverCount(static_cast<TRACK_BY_SPORT_DISCIPLINE>(d)), Int, 0});
        }
        return all;
    }();
    return keys;
}

}  // namespace game_keys
