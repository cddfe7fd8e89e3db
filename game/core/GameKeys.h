#pragma once
// Every key of the settings store the game uses, with its type and default.
// All key names are taken from here.
#include <string>
#include <vector>

#include "game/core/GameTypes.h"

namespace game_keys {

inline constexpr const char* kSessionCount = "Ses";
inline constexpr const char* kHighScore = "HighScore";
inline constexpr const char* kCoins = "coins";
inline constexpr const char* kRunBestTime = "RunBestTime";
inline constexpr const char* kHurdlesBestTime = "HurdlesBestTime";
inline constexpr const char* kJavelinThrowBestDistance = "JavelinThrowBestDistance";
inline constexpr const char* kLongJumpBestDistance = "LongJumpBestDistance";
inline constexpr const char* kResultsPressed = "results_pressed";
inline constexpr const char* kResultsPressedAllDisciplines = "results_pressed_alldisciplines";
inline constexpr const char* kTutorialCompleted = "tutorialcompleted";
inline constexpr const char* kTutorialPopupShown = "tutorial_popup_shown";
inline constexpr const char* kFirstGameOver = "firstgameover";
inline constexpr const char* kGameOverCounter = "gameover_counter";
inline constexpr const char* kLastPlayedDiscipline = "lastPlayedDiscipline";
inline constexpr const char* kLastTheme = "lastTheme";
inline constexpr const char* kBuildUpFailedCounter = "build_up_failed_counter";
inline constexpr const char* kLongJumpFailedCounter = "long_jump_failed_counter";
inline constexpr const char* kBuildUpPopupShown = "build_up_popup_shown";
inline constexpr const char* kLongJumpPopupShown = "long_jump_popup_shown";
inline constexpr const char* kCheckpointScore = "checkpointscore";
inline constexpr const char* kCheckpointIndex = "checkpointindex";
inline constexpr const char* kGiftsCount = "gifts_count";
inline constexpr const char* kGiftKey = "gift_key";
inline constexpr const char* kSelectedHead = "phead";
inline constexpr const char* kSelectedShirt = "pshirt";
inline constexpr const char* kSelectedPants = "ppants";
inline constexpr const char* kFacebookBallClicked = "fb_ball_clicked";
inline constexpr const char* kTwitterBallClicked = "twitter_ball_clicked";
// The item of a bag whose payment is committed and whose item may not have reached
// the items file yet (0: none); the next launch grants it.
inline constexpr const char* kPendingItem = "pending_bag_item";

// "seenbeatworld_record_%i" for disciplines 4..7.
std::string seenWorldRecordBeat(TRACK_BY_SPORT_DISCIPLINE discipline);
// "gameover_count%i"; the extra javelin field counts as javelin throw.
std::string gameOverCount(TRACK_BY_SPORT_DISCIPLINE discipline);

enum class KeyType { Bool, Int, Float };

struct KeyInfo {
    // An owned string, not a pointer to a literal, because the formatted names, such as
    // "gameover_count5" for the hurdles, are put together at run time.
    std::string name;
    KeyType type;
    // One field serves all three types; a double holds every 32-bit int and every float exactly.
    double defaultValue;
};

// Every key with its type and default, the formatted ones expanded.
const std::vector<KeyInfo>& allKeys();

}  // namespace game_keys
