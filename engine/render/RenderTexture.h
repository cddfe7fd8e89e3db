#pragma once
// An off-screen RGBA picture of a pixel size that any node tree can be drawn into,
// then saved as a PNG or read back as an image (share pictures, snapshots).
//
// By default one world point is one pixel of the target and the target shows the world
// rectangle (0, 0, width, height); setWorldRect shows another part of the world, scaled
// to fit. As a node it shows its picture like a sprite (P pixels are P / content scale
// factor points, anchor at the centre). Without a renderer the node still exists but
// holds no picture: drawing into it logs one line, reading back gives an empty image.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Node {
public:
    using Node::init;
    static RenderTexture* create(int pixelsWide, int pixelsHigh);
    bool init(int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Texture* getTexture() const { return texture_.get(); }

    void setWorldRect(const Rect& worldRect) { worldRect_ = worldRect; }
    const Rect& getWorldRect() const { return worldRect_; }

    // Fills the whole picture with `colour`.
    void clear(const Color4B& colour);
    // Draws `node` and its subtree where they stand in the world, over what is there.
    void render(Node* node);

    // The picture as it is now, top row first.
    Image newImage();
    // Writes the picture as a PNG (atomic replace) to `fileName` in the writable directory,
    // or to a full path. `done` then gets the full path, or "" when writing failed; it is
    // called in every case, so a caller waiting on it never hangs.
    bool saveToFile(const std::string& fileName,
                    const std::function<void(RenderTexture*, const std::string&)>& done = nullptr);

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

    RenderTexture() = default;

private:
    // Makes the picture once a renderer exists; false (one log line) while none does.
    bool ensureTexture();
    AffineTransform worldToTargetPixels() const;

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Rect worldRect_;
    RefPtr<Texture> texture_;
    bool drawingInto_ = false;
};

}  // namespace engine
