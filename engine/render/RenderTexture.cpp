#include "engine/render/RenderTexture.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderTexture* RenderTexture::create(int pixelsWide, int pixelsHigh) {
    return createRef<RenderTexture>(pixelsWide, pixelsHigh);
}

bool RenderTexture::init(int pixelsWide, int pixelsHigh) {
    if (!Node::init()) return false;
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("RenderTexture: a picture of %d x %d pixels is impossible", pixelsWide, pixelsHigh);
        return false;
    }
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _worldRect = Rect{0, 0, static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)};
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const float scale = Director::getInstance()->getContentScaleFactor();
    setContentSize(Size{pixelsWide / scale, pixelsHigh / scale});
    if (Renderer::getCurrent()) ensureTexture();
    return true;
}

bool RenderTexture::ensureTexture() {
    if (_texture && _texture->getSDLTexture()) return true;
    _texture = nullptr;
    if (!Renderer::getCurrent()) {
        log("RenderTexture: there is no renderer to draw with");
        return false;
    }
    _texture = Texture::createRenderTarget(_pixelsWide, _pixelsHigh);
    return _texture != nullptr;
}

AffineTransform RenderTexture::worldToTargetPixels() const {
    const float sx = _worldRect.size.width > 0 ? _pixelsWide / _worldRect.size.width : 1;
    const float sy = _worldRect.size.height > 0 ? _pixelsHigh / _worldRect.size.height : 1;
    // Pixel rows run down from the top of the picture, world y runs up.
    return {sx, 0, 0, -sy, -_worldRect.getMinX() * sx, _pixelsHigh + _worldRect.getMinY() * sy};
}

void RenderTexture::clear(const Color4B& colour) {
    if (!ensureTexture()) return;
    Renderer* renderer = Renderer::getCurrent();
    renderer->beginTarget(_texture.get(), worldToTargetPixels());
    renderer->clearTarget(colour);
    renderer->endTarget();
}

void RenderTexture::render(Node* node) {
    if (!node || !ensureTexture()) return;
    Renderer* renderer = Renderer::getCurrent();
    const AffineTransform parentToWorld =
        node->getParent() ? node->getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    RefPtr<RenderTexture> keepAlive(this);  // a node's draw could remove us from the tree
    _drawingInto = true;
    renderer->beginTarget(_texture.get(), worldToTargetPixels());
    node->visit(*renderer, parentToWorld, true);
    renderer->endTarget();
    _drawingInto = false;
}

Image RenderTexture::newImage() {
    if (!ensureTexture()) return {};
    return Renderer::getCurrent()->readPixels(_texture.get());
}

bool RenderTexture::saveToFile(const std::string& fileName,
                               const std::function<void(RenderTexture*, const std::string&)>& done) {
    RefPtr<RenderTexture> keepAlive(this);
    const Image image = newImage();
    const std::vector<uint8_t> png = image.isEmpty() ? std::vector<uint8_t>() : image.encodePng();
    FileUtils& files = FileUtils::getInstance();
    const bool saved = !png.empty() && files.writeDataToFile(png.data(), png.size(), fileName);
    const std::string fullPath = !saved                      ? std::string()
                                 : fileName.starts_with('/') ? fileName
                                                             : files.getWritablePath() + fileName;
    if (!saved) log("RenderTexture: could not save '%s'", fileName.c_str());
    if (done) done(this, fullPath);
    return saved;
}

void RenderTexture::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    // Drawn into itself (the picture is part of the tree being rendered): skipped.
    if (_drawingInto || !_texture || !_texture->getSDLTexture()) return;
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const Size& size = getContentSize();
    drawQuad(canvas, _texture.get(), BlendMode::Alpha, nodeToWorld, Rect{0, 0, size.width, size.height}, TexCoordRect{},
             Color4B{getDisplayedColor(), alpha});
}

}  // namespace engine
