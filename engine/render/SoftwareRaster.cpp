/*
 * Cuts a textured triangle into smaller ones until each passes a size test, then appends them to a
 * batch. The recursion starts at depth 0; at each level the triangle is either emitted or replaced
 * by its four quarters one level deeper. The depth limit ends the recursion even when a piece
 * still fails the test.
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

// The sum is made in int, so 255 and 255 give 511 / 2 = 255 without wrapping; halves round up, 0
// and 255 giving 128.
Uint8 halfway(Uint8 a, Uint8 b) { return static_cast<Uint8>((a + b + 1) / 2); }

// Swapping a and b gives the same vertex, so triangles that share an edge in opposite directions
// cut it at the same point.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    return {{0.5f * (a.position.x + b.position.x), 0.5f * (a.position.y + b.position.y)},
            {halfway(a.color.r, b.color.r), halfway(a.color.g, b.color.g), halfway(a.color.b, b.color.b),
             halfway(a.color.a, b.color.a)},
            {0.5f * (a.tex_coord.x + b.tex_coord.x), 0.5f * (a.tex_coord.y + b.tex_coord.y)}};
}

double largestTexel(const SDL_Vertex& v, int texelsWide, int texelsHigh) {
    return std::max(std::fabs(v.tex_coord.x) * texelsWide, std::fabs(v.tex_coord.y) * texelsHigh) + 1;
}

void push(GeometryBatch& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide,
          int texelsHigh, int splits) {
    if (splits == kMaxSplits || fits(a, b, c, texelsWide, texelsHigh)) {
        const int first = batch.nextVertex();
        batch.pushVertex(a);
        batch.pushVertex(b);
        batch.pushVertex(c);
        for (int i = 0; i < 3; ++i) batch.pushIndex(first + i);
        return;
    }
    // All four pieces keep the winding of a, b, c, the middle one (ab, bc, ca) included.
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    push(batch, a, ab, ca, texelsWide, texelsHigh, splits + 1);
    push(batch, ab, b, bc, texelsWide, texelsHigh, splits + 1);
    push(batch, ca, bc, c, texelsWide, texelsHigh, splits + 1);
    push(batch, ab, bc, ca, texelsWide, texelsHigh, splits + 1);
}

}  // namespace

bool fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide, int texelsHigh) {
    // Worked in double, so the test itself cannot wrap. Half of a 1920 x 1080 quad has twiceArea
    // 2,073,600; with a largest texel of 1025 the product is about 8.5e9, above 2^30, and two
    // rounds of splitting bring every piece to at most 5.4e8.
    const double twiceArea =
        std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    const double texel = std::max({largestTexel(a, texelsWide, texelsHigh), largestTexel(b, texelsWide, texelsHigh),
                                   largestTexel(c, texelsWide, texelsHigh)});
    return 4 * twiceArea * texel < kLimit;
}

void pushSplit(GeometryBatch& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide,
               int texelsHigh) {
    push(batch, a, b, c, texelsWide, texelsHigh, 0);
}

}  // namespace engine::software_raster
