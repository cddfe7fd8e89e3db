#pragma once
// The game as the desktop runs it: the game's application object with the desktop's
// services (local leaderboards, analytics file) and the command line's bot installed
// at launch, once the runner has settled the options and where the player's files live.
#include "game/app/AppDelegate.h"

namespace desktop {

class DesktopGame : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace desktop
