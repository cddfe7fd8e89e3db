/*
 * Holds the transform operations that need trigonometry, corner bounds or a division.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const float cosine = static_cast<float>(std::cos(radians));
    const float sine = static_cast<float>(std::sin(radians));
    // Clockwise in a y-up space: (1, 0) turns towards (0, -1).
    return {cosine, -sine, sine, cosine, 0, 0};
}

Rect AffineTransform::apply(const Rect& rect) const {
    // All four corners are needed because rotation can make any of them the extreme. A 2 by 1 box
    // at the origin turned 90 degrees clockwise becomes 1 by 2 with its minimum at (0, -2).
    const Vec2 p0 = apply(Vec2{rect.getMinX(), rect.getMinY()});
    const Vec2 p1 = apply(Vec2{rect.getMaxX(), rect.getMinY()});
    const Vec2 p2 = apply(Vec2{rect.getMinX(), rect.getMaxY()});
    const Vec2 p3 = apply(Vec2{rect.getMaxX(), rect.getMaxY()});
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x});
    const float maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y});
    const float maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant)) return IDENTITY;
    const float k = 1.0f / determinant;
    // The offset is undone through the inverted linear part: scale 2 with tx 6 gives scale 0.5
    // with tx -3, so 1 maps to 8 and back to 1.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
