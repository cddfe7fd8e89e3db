#include "engine/app/FrameDriver.h"

#include <SDL.h>

#include "engine/core/Director.h"

namespace engine {
namespace {

// Vsync sets the pace where the display has it; this keeps to the animation interval
// where it does not (a virtual display, a fast monitor).
void pace(Uint64 frameStart) {
    const double interval = Director::getInstance()->getAnimationInterval();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    const double wait = interval - spent;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
}

}  // namespace

void driveFrames(const std::function<FrameOutcome()>& frame, bool paced) {
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        switch (frame()) {
            case FrameOutcome::Over: return;
            case FrameOutcome::Idle: SDL_WaitEventTimeout(nullptr, 100); break;
            case FrameOutcome::Ran:
                if (paced) pace(start);
                break;
        }
    }
}

}  // namespace engine
