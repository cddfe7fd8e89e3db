// Which pairs of triangles go to SDL's software renderer as a rectangle blit, in the
// order SDL recognises (the top-left/bottom-right diagonal), and which stay triangles.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/render/GeometryBatch.h"
#include "engine/render/SoftwareRaster.h"

using namespace engine;

namespace render_test {
namespace {

struct Corner {
    float x, y, u, v;
};

struct Case {
    const char* what;
    Corner corners[4];  // as a sprite hands them over: its bottom-left first, anticlockwise on screen
    bool textured = true;
    bool alphaBlend = true;
    bool rectangle;
};

TEST(SoftwareRectangle, UprightQuadsBecomeRectanglesAndTheRestStayTriangles) {
    const Case cases[] = {
        {"upright picture", {{10, 50, 0, 1}, {40, 50, 1, 1}, {40, 20, 1, 0}, {10, 20, 0, 0}}, true, true, true},
        {"upright plain colour", {{10, 50, 0, 1}, {40, 50, 1, 1}, {40, 20, 1, 0}, {10, 20, 0, 0}}, false, true, true},
        {"plain colour added", {{10, 50, 0, 1}, {40, 50, 1, 1}, {40, 20, 1, 0}, {10, 20, 0, 0}}, false, false, false},
        {"off-pixel corners",
         {{10.4f, 50.6f, 0, 1}, {40.2f, 50.6f, 1, 1}, {40.2f, 20.3f, 1, 0}, {10.4f, 20.3f, 0, 0}},
         true,
         true,
         true},
        {"mirrored picture", {{40, 50, 0, 1}, {10, 50, 1, 1}, {10, 20, 1, 0}, {40, 20, 0, 0}}, true, true, false},
        {"picture upside down", {{10, 20, 0, 1}, {40, 20, 1, 1}, {40, 50, 1, 0}, {10, 50, 0, 0}}, true, true, false},
        {"rotated", {{10, 50, 0, 1}, {40, 52, 1, 1}, {38, 22, 1, 0}, {8, 20, 0, 0}}, true, true, false},
        {"texture turned a quarter",
         {{10, 50, 1, 1}, {40, 50, 1, 0}, {40, 20, 0, 0}, {10, 20, 0, 1}},
         true,
         true,
         false},
        {"thinner than a pixel",
         {{10, 50, 0, 1}, {10.3f, 50, 1, 1}, {10.3f, 20, 1, 0}, {10, 20, 0, 0}},
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        GeometryBatch batch(nullptr);
        batch.begin(nullptr, SDL_BLENDMODE_BLEND);
        for (const Corner& k : c.corners) batch.pushVertex({{k.x, k.y}, {200, 100, 50, 255}, {k.u, k.v}});
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        int order[6] = {};
        const bool rectangle = software_raster::asRectangle(batch, quad, c.textured, c.alphaBlend, order, 64, 64);
        EXPECT_EQ(rectangle, c.rectangle) << c.what;
        if (!rectangle || !c.rectangle) continue;
        // Top-left, bottom-right and another corner; both triangles on that diagonal.
        const SDL_Vertex &topLeft = batch.vertex(order[0]), &bottomRight = batch.vertex(order[2]);
        EXPECT_EQ(order[3], order[0]) << c.what;
        EXPECT_EQ(order[4], order[2]) << c.what;
        EXPECT_LT(topLeft.position.x, bottomRight.position.x) << c.what;
        EXPECT_LT(topLeft.position.y, bottomRight.position.y) << c.what;
        // Snapped to whole pixels, the same rectangle to within half a pixel.
        EXPECT_EQ(topLeft.position.x, std::round(c.corners[3].x)) << c.what;
        EXPECT_EQ(bottomRight.position.y, std::round(c.corners[0].y)) << c.what;
        if (c.textured) {
            // SDL truncates texels: a quarter past the whole one reads the right texel.
            EXPECT_EQ(static_cast<int>(topLeft.tex_coord.x * 64), 0) << c.what;
            EXPECT_EQ(static_cast<int>(bottomRight.tex_coord.x * 64), 64) << c.what;
        }
    }
}

TEST(SoftwareRectangle, TrianglesThatShareASideInsteadOfADiagonalStayTriangles) {
    GeometryBatch batch(nullptr);
    batch.begin(nullptr, SDL_BLENDMODE_BLEND);
    for (const SDL_FPoint& p : {SDL_FPoint{10, 50}, SDL_FPoint{40, 50}, SDL_FPoint{40, 20}, SDL_FPoint{10, 20}}) {
        batch.pushVertex({p, {255, 255, 255, 255}, {0, 0}});
    }
    const int overlapping[6] = {0, 1, 2, 0, 1, 3};  // both on the bottom side
    const int separate[6] = {0, 1, 2, 3, 3, 3};
    int order[6] = {};
    EXPECT_FALSE(software_raster::asRectangle(batch, overlapping, false, true, order, 0, 0));
    EXPECT_FALSE(software_raster::asRectangle(batch, separate, false, true, order, 0, 0));
}

}  // namespace
}  // namespace render_test
