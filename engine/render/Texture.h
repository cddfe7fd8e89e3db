#pragma once
// A picture on the renderer: an SDL_Texture with its size in pixels.
//
// Alpha is straight (not premultiplied), as PNG stores it and as SDL's blend modes
// expect: a texel (r, g, b, a) blends as r·a + dst·(1 − a). Textures are made through
// the current Renderer; when that renderer goes away, its textures become empty
// (getSDLTexture() null) and draw nothing rather than touching freed memory.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

// SDL's texture stays an opaque name here, so code that draws sprites needs no SDL header.
struct SDL_Texture;

namespace engine {

class Renderer;

class Texture : public Ref {
public:
    // Uploads `image` to the current renderer; an autoreleased texture, or null (one log
    // line) when there is no renderer or the image is empty.
    static Texture* createWithImage(const Image& image);
    // An off-screen target the renderer can draw into, cleared to transparent black.
    static Texture* createRenderTarget(int pixelWidth, int pixelHeight);

    SDL_Texture* getSDLTexture() const { return texture_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    bool isRenderTarget() const { return isRenderTarget_; }
    // Tells this texture's pixels apart from any other's and from its own earlier ones:
    // new for every texture made, and again whenever its pixels or sampling change.
    std::uint64_t getSerial() const { return serial_; }

    // Linear filtering (the default) or nearest-pixel sampling when scaled.
    void setSmooth(bool smooth);

    // Replaces the pixels of a texture made from an image of the same size; false otherwise.
    bool updatePixels(const Image& image);

private:
    friend class Renderer;
    Texture() = default;
    ~Texture() override;
    static Texture* wrap(Renderer* renderer, SDL_Texture* texture, int pixelsWide, int pixelsHigh, bool isTarget);
    // Called by a renderer going away: the SDL texture dies with it.
    void forgetRenderer();
    void renew();  // a new serial

    Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool isRenderTarget_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
