#pragma once
// What calls the main loop's frames, chosen by the build: the desktop calls them in a
// loop of its own, paced by vsync and the animation interval and waiting for events
// while the game is in the background (FrameDriverDesktop.cpp); the browser calls one
// per animation frame of the page (FrameDriverBrowser.cpp).
#include <functional>

namespace engine {

enum class FrameOutcome {
    Ran,   // a frame was run
    Idle,  // in the background: nothing to run until an event comes
    Over,  // the loop is done
};

// Calls `frame` until it answers Over, then returns; `paced`: frames wait for their
// turn (a window), else they follow one another at once (headless). In the browser
// the page's animation frames set the pace and this never returns: the page runs on.
void driveFrames(const std::function<FrameOutcome()>& frame, bool paced);

}  // namespace engine
