#pragma once
// SDL's software renderer maps a texture onto a triangle with 32-bit arithmetic: it
// multiplies a corner's texel coordinate by four times twice the triangle's area in
// pixels, and past 2^31 the product wraps. A large picture drawn large (the logo or a
// scenery across an HDR frame) then shows a wrong slice of its texture in one of its
// two triangles, cut along the diagonal, or reads outside the picture. Such triangles
// are split at their edges' midpoints until every piece is well under that limit; the
// mapping is affine, so the pieces show exactly the picture the whole would.
#include <SDL.h>

namespace engine {

class GeometryBatch;

namespace software_raster {

// Whether SDL's software renderer draws this triangle (pixel positions, texture
// coordinates 0..1 of a texture of the given size) without overflowing.
bool fits(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide, int texelsHigh);

// Adds the triangle to `batch` as pieces that each fit.
void pushSplit(GeometryBatch& batch, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texelsWide,
               int texelsHigh);

}  // namespace software_raster
}  // namespace engine
