#pragma once
// The game as the desktop runs it: the game's application object with the desktop's
// services (local leaderboards, analytics file) and the command line's bot installed
// at launch, once the runner has settled the options and where the player's files live.
#include <memory>

#include "game/app/AppDelegate.h"
#include "game/app/AttemptRecorder.h"

namespace desktop {

class DesktopGame : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override;

    // The balance run's player: every attempt, once played, goes to `listener`; an
    // attempt lasts `limitSeconds` of game time at most.
    void recordAttempts(AttemptRecorder::Listener listener, double limitSeconds) {
        attemptListener_ = std::move(listener);
        attemptLimitSeconds_ = limitSeconds;
    }

private:
    AttemptRecorder::Listener attemptListener_;
    double attemptLimitSeconds_ = 0;
    std::unique_ptr<AttemptRecorder> recorder_;
};

}  // namespace desktop
