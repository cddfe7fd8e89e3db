/*
 * Holds the flags and counters of the current launch in one shared object, and answers questions
 * about stored progress by forwarding them to Progress. The two halves don't mix: the static
 * accessors touch no member of the instance, and setting a member stores nothing. Code that needs
 * a value after a restart has to go through Progress.
 */
#include "game/core/Game.h"

#include <array>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Singletons.h"
#include "game/core/PlayerAnimationNames.h"
#include "game/core/Progress.h"

namespace {
Progress& progress() { return Progress::getInstance(); }
}  // namespace

std::shared_ptr<Game> Game::getInstance() {
    // The lambda runs once, on the first call, so the reset is registered a single time. The
    // constructor is protected, which is why the object is made with `new` inside a member
    // function and not by make_shared.
    static const std::shared_ptr<Game> instance = [] {
        engine::singletons::registerReset(&Game::resetForTests);
        return std::shared_ptr<Game>(new Game());
    }();
    return instance;
}

// Resets the fields in place, as the instance is const and is never replaced, so pointers already
// handed out stay valid. The values repeat the initialisers in the class, including a tutorial
// step of 1, and a new field has to be added in both places. Stored progress is left alone.
void Game::resetForTests() {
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

int Game::getSessionCount() { return progress().count(Progress::Count::LAUNCHES); }
int Game::getHighScore() { return progress().highScore(); }
bool Game::setHighScore(int score) { return progress().offerHighScore(score); }
int Game::getCoins() { return progress().coins(); }
void Game::addCoins(int delta) { progress().addCoins(delta); }
int Game::getRunBestTime() { return progress().bestTime(DISCIPLINE_RUNNING); }
int Game::getHurdlesBestTime() { return progress().bestTime(DISCIPLINE_HURDLES); }
float Game::getJavelinThrowBestDistance() { return progress().bestDistance(DISCIPLINE_JAVELIN); }
float Game::getLongJumpBestDistance() { return progress().bestDistance(DISCIPLINE_LONG_JUMP); }
bool Game::beat_world_record(TRACK_BY_SPORT_DISCIPLINE discipline) { return progress().beatWorldRecord(discipline); }

bool Game::get_did_see_world_record_beat(TRACK_BY_SPORT_DISCIPLINE discipline) {
    return progress().sawWorldRecordBeat(discipline);
}

int Game::get_game_over_counter() { return progress().count(Progress::Count::GAME_OVERS); }

void Game::set_tutorial_completed(bool completed) { progress().setFlag(Progress::Flag::TUTORIAL_COMPLETED, completed); }

std::string Game::getRandomGameHashTag() {
    static const std::array<const char*, 5> kTags = {"#HalvernRun", "#Rio2016", "#Olympics2016", "#Olympics",
                                                     "#OlympicGames"};
    // The upper bound is the last index of kTags and has to change with the size of the array.
    return kTags[static_cast<size_t>(engine::Random::randomInt(0, 4))];
}

const std::string& Game::get_player_animation_name_by_Type(PLAYER_ANIMATION_TYPE type) {
    return playerAnimationName(type);
}

// Goes depth first, the node before its children. Each node gets its own clone because a running
// action keeps state for its target; `action` itself is never run and stays with the caller. A
// null node or action ends the walk.
void Game::runRecursiveAction(engine::Node* node, engine::Action* action) {
    if (!node || !action) return;
    node->runAction(action->clone());
    for (engine::Node* child : node->getChildren()) runRecursiveAction(child, action);
}
