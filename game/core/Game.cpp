/*
 * Holds the flags of the running launch in one shared object and reads or writes the player's
 * progress through static accessors on the settings store. The two sides are separate: resetting
 * the object leaves stored progress alone, and a stored value changed elsewhere is seen at the
 * next call. World records are compared here against fixed limits, in the same units as the stored
 * bests.
 */
#include "game/core/Game.h"

#include <array>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Singletons.h"
#include "game/core/GameKeys.h"
#include "game/core/PlayerAnimationNames.h"
#include "game/toolkit/VXUserDefault.h"

namespace {
VXUserDefault& settings() { return *VXUserDefault::getInstance(); }

// World records: times in hundredths of a second, distances in metres.
constexpr float kRunRecord = 958;
constexpr float kHurdlesRecord = 1220;
constexpr float kJavelinRecord = 104.8f;
constexpr float kLongJumpRecord = 8.95f;

// A best of 0 means no result and would otherwise beat any record. The comparison is strict: for
// running, 957 beats 958 but 958 does not.
bool timeBeats(int best, float record) { return best != 0 && static_cast<float>(best) < record; }
}  // namespace

std::shared_ptr<Game> Game::getInstance() {
    // The lambda runs once, so the reset hook is registered a single time. Plain new is used
    // because make_shared cannot reach the protected constructor.
    static const std::shared_ptr<Game> instance = [] {
        engine::singletons::registerReset(&Game::resetForTests);
        return std::shared_ptr<Game>(new Game());
    }();
    return instance;
}

void Game::resetForTests() {
    // The object is reset in place, not replaced, so pointers already handed out stay valid. These
    // values repeat the initializers in the class; a new field has to be added here too.
    Game& game = *getInstance();
    game.isGoldRush_ = false;
    game.isTutorial_ = false;
    game.goldRushCoins_ = 0;
    game.tutorialStep_ = 1;
    game.tutorialActionPressed_ = false;
}

Game::~Game() = default;

bool Game::getIsGoldRush() const { return isGoldRush_; }
void Game::setIsGoldRush(bool value) { isGoldRush_ = value; }
bool Game::getIsTutorial() const { return isTutorial_; }
void Game::setIsTutorial(bool value) { isTutorial_ = value; }
int Game::getGoldRushCoins() const { return goldRushCoins_; }
void Game::setGoldRushCoins(int value) { goldRushCoins_ = value; }
int Game::getTutorialStep() const { return tutorialStep_; }
void Game::setTutorialStep(int value) { tutorialStep_ = value; }
bool Game::getTutorialActionPressed() const { return tutorialActionPressed_; }
void Game::setTutorialActionPressed(bool value) { tutorialActionPressed_ = value; }

int Game::getSessionCount() { return settings().getIntegerForKey(game_keys::kSessionCount, 0); }
int Game::getHighScore() { return settings().getIntegerForKey(game_keys::kHighScore, 0); }

bool Game::setHighScore(int score) {
    // An equal score is not a new record: nothing is written and the result is false.
    if (getHighScore() >= score) return false;
    settings().setIntegerForKey(game_keys::kHighScore, score);
    return true;
}

int Game::getCoins() { return settings().getIntegerForKey(game_keys::kCoins, 0); }

void Game::addCoins(int delta) {
    // The sum is made in 64 bits so that it cannot overflow before it is clamped. 2147483640 plus
    // 10 is stored as 2147483647, and 5 coins with a delta of -8 become 0. The caller is not told
    // of the clamping, so whoever spends must compare the price with getCoins first.
    const long long sum = static_cast<long long>(getCoins()) + delta;
    const long long clamped = sum < 0 ? 0 : (sum > INT32_MAX ? INT32_MAX : sum);
    settings().setIntegerForKey(game_keys::kCoins, static_cast<int>(clamped));
}

int Game::getRunBestTime() { return settings().getIntegerForKey(game_keys::kRunBestTime, 0); }
int Game::getHurdlesBestTime() { return settings().getIntegerForKey(game_keys::kHurdlesBestTime, 0); }
float Game::getJavelinThrowBestDistance() { return settings().getFloatForKey(game_keys::kJavelinThrowBestDistance, 0); }
float Game::getLongJumpBestDistance() { return settings().getFloatForKey(game_keys::kLongJumpBestDistance, 0); }

bool Game::beat_world_record(TRACK_BY_SPORT_DISCIPLINE discipline) {
    switch (discipline) {
        case DISCIPLINE_RUNNING: return timeBeats(getRunBestTime(), kRunRecord);
        case DISCIPLINE_HURDLES: return timeBeats(getHurdlesBestTime(), kHurdlesRecord);
        // Distances need no test for a missing result, because 0 is never above the record.
        case DISCIPLINE_JAVELIN: return getJavelinThrowBestDistance() > kJavelinRecord;
        case DISCIPLINE_LONG_JUMP: return getLongJumpBestDistance() > kLongJumpRecord;
        default: return false;
    }
}

bool Game::get_did_see_world_record_beat(TRACK_BY_SPORT_DISCIPLINE discipline) {
    return settings().getBoolForKey(game_keys::seenWorldRecordBeat(discipline).c_str(), false);
}

int Game::get_game_over_counter() { return settings().getIntegerForKey(game_keys::kGameOverCounter, 0); }

void Game::set_tutorial_completed(bool completed) {
    settings().setBoolForKey(game_keys::kTutorialCompleted, completed);
}

std::string Game::getRandomGameHashTag() {
    static const std::array<const char*, 5> kTags = {"#HalvernRun", "#Rio2016", "#Olympics2016", "#Olympics",
                                                     "#OlympicGames"};
    // The bounds are tied to the five entries of kTags and must change together with the table.
    return kTags[static_cast<size_t>(engine::Random::randomInt(0, 4))];
}

const std::string& Game::get_player_animation_name_by_Type(PLAYER_ANIMATION_TYPE type) {
    return playerAnimationName(type);
}

void Game::runRecursiveAction(engine::Node* node, engine::Action* action) {
    // Ends the call quietly when either pointer is null.
    if (!node || !action) return;
    // Each node runs its own clone; the action passed in is only a template and is never run
    // itself.
    node->runAction(action->clone());
    for (engine::Node* child : node->getChildren()) runRecursiveAction(child, action);
}
