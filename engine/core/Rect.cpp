/*
 * Overlap tests and combinations for rectangles, worked out from their min and max edges, which
 * assumes that widths and heights are not negative.
 */
#include "engine/core/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const {
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& other) const {
    // Without this exit, separated rectangles would come out with a negative width or height.
    if (!intersectsRect(other)) return Rect::ZERO;
    const float x0 = std::max(getMinX(), other.getMinX());
    const float y0 = std::max(getMinY(), other.getMinY());
    const float x1 = std::min(getMaxX(), other.getMaxX());
    const float y1 = std::min(getMaxY(), other.getMaxY());
    // Rectangles that only touch keep their position: x 0..2 and 2..5 give x 2, width 0.
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty rectangle still counts by its origin, so joining with Rect::ZERO stretches the result
// to (0, 0).
Rect Rect::unionWithRect(const Rect& other) const {
    const float x0 = std::min(getMinX(), other.getMinX());
    const float y0 = std::min(getMinY(), other.getMinY());
    const float x1 = std::max(getMaxX(), other.getMaxX());
    const float y1 = std::max(getMaxY(), other.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
