#pragma once
// SDL's software renderer maps a texture onto a triangle with 32-bit arithmetic: it
// multiplies a corner's texel coordinate by four times twice the triangle's area in
// pixels, and past 2^31 the product wraps. A large picture drawn large (the logo or a
// scenery across an HDR frame) then shows a wrong slice of its texture in one of its
// two triangles, cut along the diagonal, or reads outside the picture. Such triangles
// are split at their edges' midpoints until every piece is well under that limit; the
// mapping is affine, so the pieces show exactly the picture the whole would.
//
// An upright rectangle is much cheaper: when two consecutive triangles share the
// top-left/bottom-right diagonal of an axis-aligned rectangle (in pixels, y down) with
// one colour and texture coordinates that run with the axes, SDL blits it as a
// rectangle instead of rasterising two triangles, with no overflow at any size. So
// such quads are handed over in that order and never split. SDL's blit takes whole
// pixels and whole texels (it truncates), so their corners are snapped to whole pixels
// and their texture coordinates to a quarter texel past a whole one.
#include <SDL.h>

namespace engine {

class GeometryBatch;

namespace software_raster {

// Whether SDL's software renderer draws this triangle (pixel positions, texture
// coordinates 0..1 of a texture of the given size) without overflowing.
bool fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide, int texelsHigh);

// Whether the two triangles `corners[0..2]` and `corners[3..5]` (vertex numbers in
// `batch`) make an upright rectangle SDL can blit (see above). If so, its corners are
// snapped and `order` gets the same rectangle as two triangles in the order SDL
// recognises. `textured`: the
// coordinates must run with the axes, not mirrored; untextured rectangles are blitted
// with alpha blending only, so `alphaBlend` must hold for them.
bool asRectangle(GeometryBatch& batch, const int corners[6], bool textured, bool alphaBlend, int order[6],
                 int texelsWide, int texelsHigh);

// Adds the triangle to `batch` as pieces that each fit.
void pushSplit(GeometryBatch& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide,
               int texelsHigh);

}  // namespace software_raster
}  // namespace engine
