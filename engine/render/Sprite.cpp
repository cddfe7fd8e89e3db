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
    _texture = texture;
    setTextureRect(rect);
    return true;
}

Rect Sprite::fullRect(const Texture* texture) const {
    if (!texture) return Rect::ZERO;
    const float scale = Director::getInstance()->getContentScaleFactor();
    return {0, 0, texture->getPixelsWide() / scale, texture->getPixelsHigh() / scale};
}

void Sprite::setTexture(Texture* texture) {
    _texture = texture;
    setTextureRect(fullRect(texture));
}

void Sprite::setTexture(const std::string& fileName) { setTexture(TextureCache::getInstance().addImage(fileName)); }

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
    updateTexCoords();
}

void Sprite::setFlippedX(bool flipped) {
    _flippedX = flipped;
    updateTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    _flippedY = flipped;
    updateTexCoords();
}

void Sprite::updateTexCoords() {
    _coords = {};
    if (_texture && _texture->getPixelsWide() > 0 && _texture->getPixelsHigh() > 0) {
        const float scale = Director::getInstance()->getContentScaleFactor();
        const float w = static_cast<float>(_texture->getPixelsWide());
        const float h = static_cast<float>(_texture->getPixelsHigh());
        _coords = {_rect.getMinX() * scale / w, _rect.getMinY() * scale / h, _rect.getMaxX() * scale / w,
                   _rect.getMaxY() * scale / h};
    }
    if (_flippedX) std::swap(_coords.left, _coords.right);
    if (_flippedY) std::swap(_coords.top, _coords.bottom);
}

void Sprite::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    const uint8_t alpha = getDisplayedOpacity();
    if ((alpha == 0 && _blend != BlendMode::None) || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // The texture rectangle's size, not the content size: a sprite resized by setContentSize
    // keeps its picture and only changes its box, as callers of the engine expect.
    drawQuad(canvas, _texture.get(), _blend, nodeToWorld, Rect{Vec2::ZERO, _rect.size}, _coords,
             Color4B{getDisplayedColor(), alpha});
}

}  // namespace engine
