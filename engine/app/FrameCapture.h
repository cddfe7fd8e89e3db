#pragma once
// The canvas the main loop gives the Director: it passes everything to the renderer
// and, when asked, reads the finished frame back before it is shown (after showing,
// a window's back buffer holds nothing reliable). That is how screenshots are taken,
// in a window and headless alike.
#include "engine/core/Canvas.h"
#include "engine/render/Image.h"

namespace engine {

class Renderer;

class FrameCapture : public Canvas {
public:
    explicit FrameCapture(Renderer& renderer) : renderer_(renderer) {}

    // The next frame drawn is kept as an image.
    void captureNextFrame() { capturePending_ = true; }
    bool hasImage() const { return !image_.isEmpty(); }
    const Image& image() const { return image_; }

    void beginFrame(Color4B clear) override;
    void endFrame() override;
    void drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;

private:
    Renderer& renderer_;
    bool capturePending_ = false;
    Image image_;
};

}  // namespace engine
