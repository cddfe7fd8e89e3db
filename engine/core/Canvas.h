#pragma once
// What nodes draw into. The core knows no graphics library: a node hands the
// canvas triangles whose corners are already in world points, and the canvas
// (engine/render) maps them to frame pixels with the Director's points-to-pixels
// transform, the one place where the design resolution and the show-all
// letterbox are applied.
#include <cstdint>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Texture;  // defined by engine/render

struct Vertex {
    Vec2 position;  // world points: origin bottom-left of the design area, y up
    Color4B color;  // straight alpha, multiplied with the texture's texel
    Vec2 texCoord;  // 0..1 across the texture, (0, 0) at the picture's top-left
};

// How a triangle's colour meets what is already drawn. Colours and textures are
// straight alpha (the pictures are straight-alpha PNGs), so Alpha is classic
// src·a + dst·(1 − a) blending.
enum class BlendMode {
    Alpha,     // src·srcAlpha + dst·(1 − srcAlpha)
    Additive,  // src·srcAlpha + dst
    Multiply,  // src·dst
    Screen,    // src + dst·(1 − src)
    None,      // src replaces dst
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Starts a frame and clears the whole frame with `clear`.
    virtual void beginFrame(Color4B clear) = 0;
    virtual void endFrame() = 0;

    // Triangles in world points; `texture` null draws solid vertex colour.
    // `indices` index `vertices`, three per triangle.
    virtual void drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount) = 0;

    // Clips what follows to `worldRect` (world points) intersected with the clip
    // already in force; pops restore the previous one.
    virtual void pushClipRect(const Rect& worldRect) = 0;
    virtual void popClipRect() = 0;

    // Set by the Director before every beginFrame: world points to frame pixels,
    // pixel origin at the top-left of the frame, y down.
    void setPointsToPixels(const AffineTransform& transform) { pointsToPixels_ = transform; }
    const AffineTransform& getPointsToPixels() const { return pointsToPixels_; }

private:
    AffineTransform pointsToPixels_;
};

}  // namespace engine
