/*
 * Renders nodes into an off-screen texture, which can then be drawn as a node, read back or saved
 * as PNG. Whatever needs the texture goes through ensureTexture() first, so it can be created
 * late, once a renderer exists. clear() and render() each bracket their work with beginTarget()
 * and endTarget(), and render() does not clear, so successive calls add to the same picture.
 */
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
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    // Starts with one world unit per pixel and the world origin at the picture's bottom left.
    worldRect_ = Rect{0, 0, static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)};
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const float scale = Director::getInstance()->getContentScaleFactor();
    setContentSize(Size{pixelsWide / scale, pixelsHigh / scale});
    // Without a renderer this is no failure: the texture is made at first use.
    if (Renderer::getCurrent()) ensureTexture();
    return true;
}

bool RenderTexture::ensureTexture() {
    // A Texture whose SDL texture is gone counts as missing and is replaced.
    if (texture_ && texture_->getSDLTexture()) return true;
    texture_ = nullptr;
    if (!Renderer::getCurrent()) {
        log("RenderTexture: there is no renderer to draw with");
        return false;
    }
    texture_ = Texture::createRenderTarget(pixelsWide_, pixelsHigh_);
    return texture_ != nullptr;
}

AffineTransform RenderTexture::worldToTargetPixels() const {
    const float sx = worldRect_.size.width > 0 ? pixelsWide_ / worldRect_.size.width : 1;
    const float sy = worldRect_.size.height > 0 ? pixelsHigh_ / worldRect_.size.height : 1;
    // Pixel rows run down from the top of the picture, world y runs up.
    return {sx, 0, 0, -sy, -worldRect_.getMinX() * sx, pixelsHigh_ + worldRect_.getMinY() * sy};
}

void RenderTexture::clear(const Color4B& colour) {
    if (!ensureTexture()) return;
    Renderer* renderer = Renderer::getCurrent();
    renderer->beginTarget(texture_.get(), worldToTargetPixels());
    renderer->clearTarget(colour);
    renderer->endTarget();
}

void RenderTexture::render(Node* node) {
    if (!node || !ensureTexture()) return;
    Renderer* renderer = Renderer::getCurrent();
    // The node is drawn where it stands in the world, so its ancestors' transforms count even
    // though only its own subtree is visited.
    const AffineTransform parentToWorld =
        node->getParent() ? node->getParent()->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    RefPtr<RenderTexture> keepAlive(this);  // a node's draw could remove us from the tree
    // Tells draw() to skip this node if the visit reaches it, since a texture cannot be read while
    // it is the render target.
    drawingInto_ = true;
    renderer->beginTarget(texture_.get(), worldToTargetPixels());
    node->visit(*renderer, parentToWorld, true);
    renderer->endTarget();
    drawingInto_ = false;
}

Image RenderTexture::newImage() {
    if (!ensureTexture()) return {};
    return Renderer::getCurrent()->readPixels(texture_.get());
}

bool RenderTexture::saveToFile(const std::string& fileName,
                               const std::function<void(RenderTexture*, const std::string&)>& done) {
    // The callback may release the last other reference to this object.
    RefPtr<RenderTexture> keepAlive(this);
    const Image image = newImage();
    const std::vector<uint8_t> png = image.isEmpty() ? std::vector<uint8_t>() : image.encodePng();
    FileUtils& files = FileUtils::getInstance();
    const bool saved = !png.empty() && files.writeDataToFile(png.data(), png.size(), fileName);
    const std::string fullPath = !saved                      ? std::string()
                                 : fileName.starts_with('/') ? fileName
                                                             : files.getWritablePath() + fileName;
    if (!saved) log("RenderTexture: could not save '%s'", fileName.c_str());
    // Called on failure too, with an empty path.
    if (done) done(this, fullPath);
    return saved;
}

void RenderTexture::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    // Drawn into itself (the picture is part of the tree being rendered): skipped.
    if (drawingInto_ || !texture_ || !texture_->getSDLTexture()) return;
    // The picture keeps its own colours; the node's colour and opacity only tint it here.
    const uint8_t alpha = getDisplayedOpacity();
    if (alpha == 0) return;
    const Size& size = getContentSize();
    drawQuad(canvas, texture_.get(), BlendMode::Alpha, nodeToWorld, Rect{0, 0, size.width, size.height}, TexCoordRect{},
             Color4B{getDisplayedColor(), alpha});
}

}  // namespace engine
