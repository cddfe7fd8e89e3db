#pragma once
// An RGBA picture in memory: 8 bits per channel, straight (not premultiplied) alpha,
// rows from the top, no padding. What a PNG decodes into, what a texture is uploaded
// from and what a render-to-texture reads back as.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Image {
public:
    Image() = default;
    // A picture of the given size filled with `fill` (transparent black by default).
    Image(int width, int height, Color4B fill = Color4B::TRANSPARENT);

    // The widest and tallest picture decoded: the game's largest is 4096 wide; a PNG
    // whose header names more is refused before it is decoded.
    static constexpr int kLargestSide = 8192;

    // Decodes a PNG (or any picture SDL_image reads). Returns an empty image and logs one
    // line when the file is missing, damaged or too large. Safe to call from a worker thread.
    static Image loadFromFile(const std::string& path);
    // The same without logging: on failure `error` says why (for callers off the main thread).
    static Image loadFromFile(const std::string& path, std::string& error);

    // Writes a PNG: first to a temporary file beside `path`, then renamed over it, so a
    // reader never sees half a picture. Logs one line and returns false on failure.
    bool savePng(const std::string& path) const;
    // The picture as PNG bytes; empty (one log line) when it cannot be encoded.
    std::vector<uint8_t> encodePng() const;

    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // width × height × 4 bytes, R G B A per pixel.
    const uint8_t* getData() const { return pixels_.data(); }
    uint8_t* getData() { return pixels_.data(); }

    // (0, 0) is the top-left pixel. Out-of-range reads give transparent black; writes do nothing.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B colour);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
