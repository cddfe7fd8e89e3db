#pragma once
// An axis-aligned rectangle: origin is the bottom-left corner.
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Points on the edges count as inside.
    bool containsPoint(const Vec2& p) const;
    // Rectangles that only touch along an edge or corner count as intersecting.
    bool intersectsRect(const Rect& other) const;
    // The overlap of both; a zero rectangle when they do not intersect.
    Rect intersection(const Rect& other) const;
    Rect unionWithRect(const Rect& other) const;

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

}  // namespace engine
