/*
 * Ties the life of an SDL texture to a counted Texture object. Both creators make the SDL texture
 * on the current renderer and pass it to wrap, which sets the defaults, registers the object and
 * autoreleases it. From then on renderer_ tells whether there is still something to free: either
 * the destructor frees the SDL texture, or forgetRenderer has already cut the link.
 */
#include "engine/render/Texture.h"

#include <new>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// One counter serves all textures, so no two share a serial. It starts at 1, leaving 0 for an
// object not yet wrapped.
void Texture::renew() {
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
}

// Takes over the SDL texture, destroying it if the object cannot be allocated. The caller must
// retain the result to keep it past the autorelease.
Texture* Texture::wrap(Renderer* renderer, SDL_Texture* texture, int pixelsWide, int pixelsHigh, bool isTarget) {
    auto* wrapped = new (std::nothrow) Texture();
    if (!wrapped) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    wrapped->renderer_ = renderer;
    wrapped->texture_ = texture;
    wrapped->pixelsWide_ = pixelsWide;
    wrapped->pixelsHigh_ = pixelsHigh;
    wrapped->isRenderTarget_ = isTarget;
    wrapped->renew();
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    renderer->registerTexture(wrapped);
    wrapped->autorelease();
    return wrapped;
}

Texture* Texture::createWithImage(const Image& image) {
    Renderer* renderer = Renderer::getCurrent();
    // Without a renderer (a run that draws nothing) pictures stay in memory only: expected, not news.
    if (!renderer) return nullptr;
    if (image.isEmpty()) {
        log("Texture: an empty picture makes no texture");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer->getSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.getWidth(), image.getHeight());
    // The pitch is in bytes, four per RGBA32 pixel: a row of 100 pixels is 400 bytes. Creation and
    // upload failures share this branch, so the texture may be null here.
    if (!texture || SDL_UpdateTexture(texture, nullptr, image.getData(), image.getWidth() * 4) != 0) {
        log("Texture: cannot upload a %d x %d picture: %s", image.getWidth(), image.getHeight(), SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    return wrap(renderer, texture, image.getWidth(), image.getHeight(), false);
}

Texture* Texture::createRenderTarget(int pixelsWide, int pixelsHigh) {
    Renderer* renderer = Renderer::getCurrent();
    if (!renderer || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture: cannot make a %d x %d render target%s", pixelsWide, pixelsHigh,
            renderer ? "" : " without a renderer");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer->getSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, pixelsWide, pixelsHigh);
    if (!texture) {
        log("Texture: cannot make a %d x %d render target: %s", pixelsWide, pixelsHigh, SDL_GetError());
        return nullptr;
    }
    Texture* target = wrap(renderer, texture, pixelsWide, pixelsHigh, true);
    if (target) {
        // SDL leaves the contents of a new target undefined, so it is cleared before anyone can
        // draw it.
        renderer->beginTarget(target, renderer->getPointsToPixels());
        renderer->clearTarget(Color4B::TRANSPARENT);
        renderer->endTarget();
    }
    return target;
}

void Texture::setSmooth(bool smooth) {
    if (texture_) SDL_SetTextureScaleMode(texture_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    renew();
}

// The upload covers the whole texture, whose size is fixed at creation, hence the exact size
// match.
bool Texture::updatePixels(const Image& image) {
    if (!texture_ || isRenderTarget_ || image.getWidth() != pixelsWide_ || image.getHeight() != pixelsHigh_)
        return false;
    // Renewed before the upload, so even a failed one changes the serial; pixels never change
    // under an old serial.
    renew();
    return SDL_UpdateTexture(texture_, nullptr, image.getData(), image.getWidth() * 4) == 0;
}

void Texture::forgetRenderer() {
    renderer_ = nullptr;
    texture_ = nullptr;  // already freed by SDL with its renderer
}

Texture::~Texture() {
    // After forgetRenderer both pointers are null and there is nothing left to unregister or
    // destroy.
    if (renderer_) {
        renderer_->unregisterTexture(this);
        SDL_DestroyTexture(texture_);
    }
}

}  // namespace engine
