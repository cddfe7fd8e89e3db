#pragma once
// A solid rectangle of its content size in one RGBA colour: the colour's alpha
// is the node's opacity, so fades work on it.
#include "engine/core/Canvas.h"
#include "engine/core/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // As large as the visible area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

    LayerColor() = default;

private:
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
