#pragma once
// A picture, or a plain coloured rectangle, as a node.
//
// The texture rectangle is in points of the picture, origin at its top-left; a picture
// of P pixels is P / contentScaleFactor points, and the content size is the texture
// rectangle's size. A sprite without a picture (a "plain" sprite) draws its texture
// rectangle as a solid rectangle in its colour and opacity: bars, strips, backgrounds.
// The anchor point starts at the centre.
#include <string>

#include "engine/core/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    // A plain sprite with an empty rectangle; give it one with setTextureRect.
    static Sprite* create();
    // A picture found through the search paths (or a full path). A missing picture logs
    // one line and gives a sprite with no picture and an empty rectangle, drawing nothing.
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    // Null texture: a plain sprite.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    // A picture made in memory (not cached); an empty image gives an empty sprite.
    static Sprite* createWithImage(const Image& image);

    bool init() override;
    bool init(const std::string& fileName);
    bool init(const std::string& fileName, const Rect& rect);
    bool init(Texture* texture);
    bool init(Texture* texture, const Rect& rect);

    // Changing the picture shows the whole new picture (the rectangle follows its size).
    void setTexture(Texture* texture);
    void setTexture(const std::string& fileName);
    Texture* getTexture() const { return texture_.get(); }

    // Also sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

    Sprite() = default;

private:
    // The whole picture, in points.
    Rect fullRect(const Texture* texture) const;
    void updateTexCoords();

    RefPtr<Texture> texture_;
    Rect rect_;
    TexCoordRect coords_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
