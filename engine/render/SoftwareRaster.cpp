/*
 * Prepares triangles for SDL's software renderer in one of two ways. asRectangle tests whether two
 * triangles form an upright rectangle and, after the last test has passed, moves its four vertices
 * in the batch and hands back an index order. pushSplit cuts a triangle recursively until fits
 * accepts a piece or the depth limit is reached, and appends the pieces with vertices of their
 * own. Results go into the caller's batch and order array; nothing is kept between calls.
 */
#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GeometryBatch.h"

namespace engine::software_raster {
namespace {

// Half of what SDL's arithmetic holds, for its sub-pixel rounding and ours.
constexpr double kLimit = 1u << 30;
// Each split quarters the area; eight are enough for any texture on any frame.
constexpr int kMaxSplits = 8;

// The sum is computed as int, so 255 + 255 + 1 does not wrap; halves round up, so 10 and 13 give
// 12.
Uint8 halfway(Uint8 a, Uint8 b) { return static_cast<Uint8>((a + b + 1) / 2); }

// Swapping a and b gives the same result, so two triangles sharing an edge get the same midpoint
// on it and no crack opens between their pieces.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return {{0.5f * (a.position.x + b.position.x), 0.5f * (a.position.y + b.position.y)},
            {halfway(a.color.r, b.color.r), halfway(a.color.g, b.color.g), halfway(a.color.b, b.color.b),
             halfway(a.color.a, b.color.a)},
            {0.5f * (a.tex_coord.x + b.tex_coord.x), 0.5f * (a.tex_coord.y + b.tex_coord.y)}};
}

// The extra 1 keeps the factor above zero for a corner at (0, 0), so the area still counts in
// fits.
double largestTexel(const SDL_Vertex& v, int texelsWide, int texelsHigh) {
    return std::max(std::fabs(v.tex_coord.x) * texelsWide, std::fabs(v.tex_coord.y) * texelsHigh) + 1;
}

// The three corner pieces and the middle one keep the winding of the whole. The depth limit ends
// the recursion even for a NaN position, which fits never accepts; it caps one triangle at 4^8 =
// 65536 pieces.
void push(GeometryBatch& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide,
          int texelsHigh, int splits) {
    if (splits == kMaxSplits || fits(a, b, c, texelsWide, texelsHigh)) {
        // Read before the pushes: the three indices count on from the first new vertex.
        const int first = batch.nextVertex();
        batch.pushVertex(a);
        batch.pushVertex(b);
        batch.pushVertex(c);
        for (int i = 0; i < 3; ++i) batch.pushIndex(first + i);
        return;
    }
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    push(batch, a, ab, ca, texelsWide, texelsHigh, splits + 1);
    push(batch, ab, b, bc, texelsWide, texelsHigh, splits + 1);
    push(batch, ca, bc, c, texelsWide, texelsHigh, splits + 1);
    push(batch, ab, bc, ca, texelsWide, texelsHigh, splits + 1);
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool inUnitRange(float t) { return t >= 0.0f && t <= 1.0f; }

}  // namespace

// Corners are compared by vertex number, so two vertices at one position under different numbers
// do not count as shared. On false, the batch and order are untouched. On true, the vertices have
// moved in place, which also affects any other triangle using them.
bool asRectangle(GeometryBatch& batch, const int corners[6], bool textured, bool alphaBlend, int order[6],
                 int texelsWide, int texelsHigh) {
    if (!textured && !alphaBlend) return false;
    // The two triangles share exactly two corners: four distinct vertices in all.
    int shared = 0;
    // For {0, 1, 2, 0, 2, 3} the equal pairs are 0 and 2, giving 2; the same triangle twice gives
    // 3 and is refused.
    for (int i = 0; i < 3; ++i) {
        for (int j = 3; j < 6; ++j) shared += corners[i] == corners[j] ? 1 : 0;
    }
    if (shared != 2) return false;
    int quad[4] = {corners[0], corners[1], corners[2], -1};
    for (int j = 3; j < 6; ++j) {
        if (corners[j] != quad[0] && corners[j] != quad[1] && corners[j] != quad[2]) quad[3] = corners[j];
    }
    if (quad[3] < 0) return false;
    // Two x and two y values between them, each corner at one of the four combinations.
    float left = batch.vertex(quad[0]).position.x, right = left;
    float top = batch.vertex(quad[0]).position.y, bottom = top;
    for (int n : quad) {
        const SDL_FPoint& p = batch.vertex(n).position;
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // Written as negations so that a NaN in the first corner is refused too.
    if (!(left < right) || !(top < bottom)) return false;
    int topLeft = -1, topRight = -1, bottomLeft = -1, bottomRight = -1;
    for (int n : quad) {
        const SDL_FPoint& p = batch.vertex(n).position;
        const bool atLeft = p.x == left, atRight = p.x == right, atTop = p.y == top, atBottom = p.y == bottom;
        // The comparison is exact: a corner even slightly off the box's edges, as in a rotated
        // quad, ends the test.
        if (!(atLeft || atRight) || !(atTop || atBottom)) return false;
        int& slot = atTop ? (atLeft ? topLeft : topRight) : (atLeft ? bottomLeft : bottomRight);
        // A place taken twice means two corners coincide. Four corners without a clash fill all
        // four places, so the vertex numbers below are valid.
        if (slot >= 0) return false;
        slot = n;
    }
    // The shared corners must be a diagonal, or the triangles overlap instead of tiling.
    const auto isShared = [&](int n) {
        int uses = 0;
        for (int k = 0; k < 6; ++k) uses += corners[k] == n ? 1 : 0;
        return uses == 2;
    };
    if (!((isShared(topLeft) && isShared(bottomRight)) || (isShared(topRight) && isShared(bottomLeft)))) return false;
    SDL_Vertex &tl = batch.vertex(topLeft), &tr = batch.vertex(topRight), &bl = batch.vertex(bottomLeft),
               &br = batch.vertex(bottomRight);
    if (!sameColour(tl.color, tr.color) || !sameColour(tl.color, bl.color) || !sameColour(tl.color, br.color))
        return false;
    if (textured) {
        const bool axisAligned = tl.tex_coord.x == bl.tex_coord.x && tr.tex_coord.x == br.tex_coord.x &&
                                 tl.tex_coord.y == tr.tex_coord.y && bl.tex_coord.y == br.tex_coord.y;
        const bool upright = tl.tex_coord.x < tr.tex_coord.x && tl.tex_coord.y < bl.tex_coord.y;
        // Two opposite corners are enough, because axisAligned makes the other two repeat their
        // values.
        const bool inside = inUnitRange(tl.tex_coord.x) && inUnitRange(tl.tex_coord.y) && inUnitRange(br.tex_coord.x) &&
                            inUnitRange(br.tex_coord.y);
        if (!axisAligned || !upright || !inside) return false;
    }
    // Rectangles that meet at the same coordinate round it to the same pixel and so still meet: an
    // edge at 20.6 becomes 21 for both.
    const float x0 = std::round(left), x1 = std::round(right), y0 = std::round(top), y1 = std::round(bottom);
    if (!(x0 < x1) || !(y0 < y1)) return false;  // thinner than a pixel: left to the rasteriser
    tl.position = {x0, y0}, tr.position = {x1, y0}, bl.position = {x0, y1}, br.position = {x1, y1};
    if (textured && texelsWide > 0 && texelsHigh > 0) {
        const auto texel = [](float t, int texels) {
            // In a texture 64 texels wide, 0.25 becomes 16.25 / 64, which truncates back to texel
            // 16 even after a small float error. The far edge stays exactly 1, since a quarter
            // texel more would leave the 0..1 range.
            const float whole = std::round(t * static_cast<float>(texels));
            return whole >= static_cast<float>(texels) ? 1.0f : (whole + 0.25f) / static_cast<float>(texels);
        };
        const float u0 = texel(tl.tex_coord.x, texelsWide), u1 = texel(br.tex_coord.x, texelsWide);
        const float v0 = texel(tl.tex_coord.y, texelsHigh), v1 = texel(br.tex_coord.y, texelsHigh);
        tl.tex_coord = {u0, v0}, tr.tex_coord = {u1, v0}, bl.tex_coord = {u0, v1}, br.tex_coord = {u1, v1};
    }
    const int rectangle[6] = {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
    std::copy(rectangle, rectangle + 6, order);
    return true;
}

bool fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide, int texelsHigh) {
    // The cast to double comes before the multiplication, so large products keep their precision.
    const double twiceArea =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    const double texel = std::max({largestTexel(a, texelsWide, texelsHigh), largestTexel(b, texelsWide, texelsHigh),
                                   largestTexel(c, texelsWide, texelsHigh)});
    // Half of a 1920 x 1080 frame with a 2048 x 2048 texture gives 4 * 2073600 * 2049, about 17.0
    // billion against a limit of about 1.07 billion. Two rounds of splitting divide the area by
    // 16, which brings it to about 1.06 billion, so 16 pieces result.
    return 4 * twiceArea * texel < kLimit;
}

void pushSplit(GeometryBatch& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide,
               int texelsHigh) {
    push(batch, a, b, c, texelsWide, texelsHigh, 0);
}

}  // namespace engine::software_raster
