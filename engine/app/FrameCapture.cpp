/*
 * Forwards each canvas call to the renderer and copies the frame's pixels into an image when a
 * capture is pending.
 */
#include "engine/app/FrameCapture.h"

#include "engine/render/Renderer.h"

namespace engine {

void FrameCapture::beginFrame(Color4B clear) {
    // The scale is handed over before the frame begins, so the whole frame is drawn with it.
    renderer_.setPointsToPixels(getPointsToPixels());
    renderer_.beginFrame(clear);
}

void FrameCapture::endFrame() {
    if (capturePending_) {
        image_ = renderer_.readPixels();
        // One request keeps one frame; the image stays until the next capture.
        capturePending_ = false;
    }
    renderer_.endFrame();
}

void FrameCapture::drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                                 const uint16_t* indices, int indexCount) {
    renderer_.drawTriangles(texture, blend, vertices, vertexCount, indices, indexCount);
}

void FrameCapture::pushClipRect(const Rect& worldRect) { renderer_.pushClipRect(worldRect); }

void FrameCapture::popClipRect() { renderer_.popClipRect(); }

}  // namespace engine
