/*
 * Computes the scale and centred rectangle for showing a frame in a window, and the starting
 * window size from the same fit.
 */
#include "engine/render/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameFit FrameFit::of(const Size& frame, const Size& output) {
    FrameFit fit;
    fit.area = Rect(0, 0, frame.width, frame.height);
    if (!(frame.width > 0 && frame.height > 0 && output.width > 0 && output.height > 0)) return fit;
    // The tighter side decides: 800x600 in 1920x1080 gives min(2.4, 1.8) = 1.8, so 1440x1080 with
    // bars of 240.
    fit.scale = std::min(output.width / frame.width, output.height / frame.height);
    const Size shown(frame.width * fit.scale, frame.height * fit.scale);
    fit.area = Rect((output.width - shown.width) / 2, (output.height - shown.height) / 2, shown.width, shown.height);
    return fit;
}

bool FrameFit::fills(const Size& output) const {
    // Less than half a pixel of bar is no bar.
    return std::abs(area.size.width - output.width) < 0.5f && std::abs(area.size.height - output.height) < 0.5f;
}

Size startingWindowSize(const Size& frame, const Size& screen) {
    const float shrink = std::min(1.0f, FrameFit::of(frame, screen).scale);
    // Rounding could reach zero for a very thin frame, so each side stays at least one pixel.
    return {std::max(1.0f, std::round(frame.width * shrink)), std::max(1.0f, std::round(frame.height * shrink))};
}

}  // namespace engine
