#pragma once
// The one rectangle every picture node draws: a node-space rectangle through the node's
// world transform, textured by a rectangle of texture coordinates, in one colour.
#include "engine/core/Canvas.h"

namespace engine {

// Texture coordinates of a quad: u across, v down the picture (0 top, 1 bottom).
struct TexCoordRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// Draws `content` (node points) with `coords` of `texture` (null: solid colour).
void drawQuad(Canvas& canvas, const Texture* texture, BlendMode blend, const AffineTransform& nodeToWorld,
              const Rect& content, const TexCoordRect& coords, Color4B colour);

}  // namespace engine
