/*
 * Transforms a rectangle's four corners to world space and hands them to the canvas as two
 * triangles.
 */
#include "engine/render/Quad.h"

namespace engine {

void drawQuad(Canvas& canvas, const Texture* texture, BlendMode blend, const AffineTransform& nodeToWorld,
              const Rect& content, const TexCoordRect& coords, Color4B colour) {
    const float x0 = content.getMinX(), x1 = content.getMaxX();
    const float y0 = content.getMinY(), y1 = content.getMaxY();
    // Corners run from (x0, y0) round the rectangle. Node y runs up and v runs down, so y0 takes
    // coords.bottom.
    const Vertex corners[4] = {
        {nodeToWorld.apply(Vec2{x0, y0}), colour, Vec2{coords.left, coords.bottom}},
        {nodeToWorld.apply(Vec2{x1, y0}), colour, Vec2{coords.right, coords.bottom}},
        {nodeToWorld.apply(Vec2{x1, y1}), colour, Vec2{coords.right, coords.top}},
        {nodeToWorld.apply(Vec2{x0, y1}), colour, Vec2{coords.left, coords.top}},
    };
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    canvas.drawTriangles(texture, blend, corners, 4, triangles, 6);
}

}  // namespace engine
