#pragma once
// The state of the current launch that many screens share, and the accessors of
// the player's stored progress, answered by its owner (Progress), which keeps the rules.
#include <memory>
#include <string>

#include "game/core/GameTypes.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

class Game {
public:
    static std::shared_ptr<Game> getInstance();
    // The launch's state back to a fresh launch (tests).
    static void resetForTests();
    virtual ~Game();

    virtual bool getIsGoldRush() const;
    virtual void setIsGoldRush(bool value);
    virtual bool getIsTutorial() const;
    virtual void setIsTutorial(bool value);
    virtual int getGoldRushCoins() const;
    virtual void setGoldRushCoins(int value);
    virtual int getTutorialStep() const;
    virtual void setTutorialStep(int value);
    virtual bool getTutorialActionPressed() const;
    virtual void setTutorialActionPressed(bool value);

    static int getSessionCount();
    static int getHighScore();
    // Stores `score` only when it beats the stored high score; tells whether it did.
    static bool setHighScore(int score);
    static int getCoins();
    // Adds `delta` (negative spends); the stored amount never goes below 0.
    static void addCoins(int delta);
    // Best times in hundredths of a second, best distances in metres; 0 = no result yet.
    static int getRunBestTime();
    static int getHurdlesBestTime();
    static float getJavelinThrowBestDistance();
    static float getLongJumpBestDistance();
    static bool beat_world_record(TRACK_BY_SPORT_DISCIPLINE discipline);
    static bool get_did_see_world_record_beat(TRACK_BY_SPORT_DISCIPLINE discipline);
    static int get_game_over_counter();
    static void set_tutorial_completed(bool completed);
    // Submits `score` to the discipline's leaderboard (none for 1, 2 and 3).
    static void leaderboards_submit(int score, TRACK_BY_SPORT_DISCIPLINE discipline);
    static std::string getRandomGameHashTag();
    static const std::string& get_player_animation_name_by_Type(PLAYER_ANIMATION_TYPE type);

    // Runs a clone of `action` on `node` and on every node below it, so a whole
    // screen fades (or moves) together.
    void runRecursiveAction(engine::Node* node, engine::Action* action);

protected:
    Game() = default;

private:
    bool isGoldRush_ = false;
    bool isTutorial_ = false;
    int goldRushCoins_ = 0;
    int tutorialStep_ = 1;
    bool tutorialActionPressed_ = false;
};
