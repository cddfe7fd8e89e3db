/*
 * Keeps a texture, a rectangle of it in points and the matching texture coordinates in step, and
 * draws that rectangle as one quad. Every way of making or changing the picture ends in
 * setTextureRect, which sets the content size and recomputes the coordinates; flipping recomputes
 * the coordinates alone. Drawing only reads this state.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return createRef<Sprite>(); }
Sprite* Sprite::create(const std::string& fileName) { return createRef<Sprite>(fileName); }
Sprite* Sprite::create(const std::string& fileName, const Rect& rect) { return createRef<Sprite>(fileName, rect); }
Sprite* Sprite::createWithTexture(Texture* texture) { return createRef<Sprite>(texture); }
Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) { return createRef<Sprite>(texture, rect); }

// Testing for an empty image here gives a plain sprite without the log line
// Texture::createWithImage would write.
Sprite* Sprite::createWithImage(const Image& image) {
    return createWithTexture(image.isEmpty() ? nullptr : Texture::createWithImage(image));
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::init(const std::string& fileName) { return init(TextureCache::getInstance().addImage(fileName)); }

bool Sprite::init(const std::string& fileName, const Rect& rect) {
    return init(TextureCache::getInstance().addImage(fileName), rect);
}

bool Sprite::init(Texture* texture) { return init(texture, fullRect(texture)); }

bool Sprite::init(Texture* texture, const Rect& rect) {
    if (!init()) return false;
    // The texture has to be in place before setTextureRect, which divides by its pixel size to get
    // the coordinates.
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

// Pixels divided by the content scale: a 200 x 100 pixel texture at scale 2 gives a 100 x 50 point
// rectangle. No texture gives an empty one.
Rect Sprite::fullRect(const Texture* texture) const {
    if (!texture) return Rect::ZERO;
    const float scale = Director::getInstance()->getContentScaleFactor();
    return {0, 0, texture->getPixelsWide() / scale, texture->getPixelsHigh() / scale};
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(fullRect(texture));
}

void Sprite::setTexture(const std::string& fileName) { setTexture(TextureCache::getInstance().addImage(fileName)); }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
    updateTexCoords();
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateTexCoords();
}

// Starts again from the rectangle each time, so setting the same flip twice does not undo it. With
// x 10, width 20, scale 2 and a texture 80 pixels wide, left is 10 * 2 / 80 = 0.25 and right is 30
// * 2 / 80 = 0.75; a horizontal flip swaps the two. Without a usable texture the coordinates stay
// at their defaults, which avoids a division by zero.
void Sprite::updateTexCoords() {
    coords_ = {};
    if (texture_ && texture_->getPixelsWide() > 0 && texture_->getPixelsHigh() > 0) {
        const float scale = Director::getInstance()->getContentScaleFactor();
        const float w = static_cast<float>(texture_->getPixelsWide());
        const float h = static_cast<float>(texture_->getPixelsHigh());
        coords_ = {rect_.getMinX() * scale / w, rect_.getMinY() * scale / h, rect_.getMaxX() * scale / w,
                   rect_.getMaxY() * scale / h};
    }
    if (flippedX_) std::swap(coords_.left, coords_.right);
    if (flippedY_) std::swap(coords_.top, coords_.bottom);
}

void Sprite::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    const uint8_t alpha = getDisplayedOpacity();
    // Zero opacity is skipped only when the sprite blends: under BlendMode::None even a
    // transparent quad still goes to the canvas.
    if ((alpha == 0 && blend_ != BlendMode::None) || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    // The texture rectangle's size, not the content size: a sprite resized by setContentSize
    // keeps its picture and only changes its box, as callers of the engine expect.
    drawQuad(canvas, texture_.get(), blend_, nodeToWorld, Rect{Vec2::ZERO, rect_.size}, coords_,
             Color4B{getDisplayedColor(), alpha});
}

}  // namespace engine
