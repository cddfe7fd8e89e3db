#pragma once
// Keeps the figures of every attempt played in the game scene, for the balance report:
// the score, how many disciplines the athlete reached, where and why it fell, how long
// it played and the coins it picked up. The tutorial run and gold rush runs are not
// attempts and are left out. Like the bot it lives outside the scenes (each attempt is a
// new scene) and looks at the game scene on stage after every frame's updates.
//
// A player who never falls would play one attempt for ever: once an attempt has lasted
// `limitSeconds` of game time it is recorded as still running and the player goes back
// to the menu (the pause menu's main menu), as a player who has seen enough would.
#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/core/GameTypes.h"
#include "game/gameplay/FallCause.h"
#include "game/gameplay/GameplayLayer.h"

struct AttemptRecord {
    int score = 0;
    // The discipline tracks the athlete ran onto, in order (extra javelin field not counted).
    std::vector<TRACK_BY_SPORT_DISCIPLINE> disciplines;
    TRACK_BY_SPORT_DISCIPLINE endedIn = DISCIPLINE_OVERALL;  // under the athlete at the end
    FALL_CAUSE cause = FALL_NONE;
    bool fell = false;   // false: still running at the time limit
    double seconds = 0;  // game time from the start to the fall
    int coins = 0;       // picked up during the attempt
};

class AttemptRecorder {
public:
    using Listener = std::function<void(const AttemptRecord&)>;
    AttemptRecorder(Listener listener, double limitSeconds);
    ~AttemptRecorder();
    AttemptRecorder(const AttemptRecorder&) = delete;
    AttemptRecorder& operator=(const AttemptRecorder&) = delete;

    int attempts() const { return attempts_; }

private:
    void afterFrame(float dt);
    void follow(GameplayLayer* layer, float dt);
    void finish(bool fell);
    TRACK_BY_SPORT_DISCIPLINE disciplineUnderAthlete() const;

    Listener listener_;
    double limitSeconds_;
    engine::RefPtr<GameplayLayer> layer_;  // the attempt being followed
    bool following_ = false;
    bool done_ = false;  // this layer's attempt is recorded
    AttemptRecord record_;
    int coinsAtStart_ = 0;
    int attempts_ = 0;
};
