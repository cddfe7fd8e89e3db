#pragma once
// How a window shows the game's frame. The frame keeps the size the game was started
// with (the one it lays out in and picks its pictures for); the window shows it at the
// largest scale that fits, centred, and what is left of the window is a bar on two
// sides. Window resizes and fullscreen change only the fit, never the frame.
#include "engine/core/AffineTransform.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

struct FrameFit {
    float scale = 1;
    Rect area;  // the output pixels the frame covers, origin top-left

    // `frame` shown in an `output` of that many pixels; an empty output (a minimised
    // window) shows the frame as it is.
    static FrameFit of(const Size& frame, const Size& output);

    // Frame pixels to output pixels (both origin top-left, y down).
    AffineTransform frameToOutput() const {
        return AffineTransform::translation(area.origin.x, area.origin.y) * AffineTransform::scale(scale, scale);
    }
    Vec2 toFrame(const Vec2& outputPixel) const {
        return {(outputPixel.x - area.origin.x) / scale, (outputPixel.y - area.origin.y) / scale};
    }
    // True when the frame covers the whole output: no bars.
    bool fills(const Size& output) const;
};

// The window size a frame opens at on a screen of `screen` pixels: the frame's own
// size, scaled down (never up) to fit when the screen is smaller.
Size startingWindowSize(const Size& frame, const Size& screen);

}  // namespace engine
