#include "engine/app/FrameDriver.h"

#include <emscripten.h>

namespace engine {
namespace {

void animationFrame(void* frame) {
    // In the background the page's animation frames stop by themselves; an idle frame
    // only waits for the next one.
    if ((*static_cast<const std::function<FrameOutcome()>*>(frame))() == FrameOutcome::Over) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

void driveFrames(const std::function<FrameOutcome()>& frame, bool /*paced*/) {
    // 0 frames a second: one per animation frame. Simulating an endless loop leaves
    // this call's stack, and the loop on it, in place for the frames to come.
    emscripten_set_main_loop_arg(animationFrame, const_cast<std::function<FrameOutcome()>*>(&frame), 0, 1);
}

}  // namespace engine
