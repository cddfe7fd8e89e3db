#pragma once
// A canvas that takes the triangles and keeps only a count, so a figure's two sides
// pay the same for drawing and the compiler cannot drop the work.
#include <cstdint>

#include "engine/core/Canvas.h"

namespace bench {

class DroppingCanvas : public engine::Canvas {
public:
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const engine::Texture*, engine::BlendMode, const engine::Vertex* vertices, int vertexCount,
                       const uint16_t*, int indexCount) override {
        vertexTotal += vertexCount + indexCount + static_cast<long>(vertices[0].position.x > 1e30f);
        ++drawCalls;
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    long vertexTotal = 0;
    long drawCalls = 0;  // one per picture, plain rectangle or text drawn
};

}  // namespace bench
