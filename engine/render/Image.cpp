/*
 * Moves pictures between files, PNG bytes and a plain RGBA pixel array. Loading reads the PNG
 * header first, lets SDL_image decode only what passes the size check, converts the result to
 * RGBA32 and copies it row by row. Saving runs the other way: encodePng() wraps the pixels in an
 * SDL surface and has SDL_image write through a small set of stream callbacks into a byte vector,
 * which savePng() then writes to disk. An empty image stands for failure throughout.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"

namespace engine {
namespace {

// Pictures may be loaded on several threads at once; call_once lets one of them run the set-up
// while the others wait for it to finish.
void initPngOnce() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

// An SDL stream that appends what is written to a byte vector (PNG encoding into memory).
struct VectorStream {
    // Borrowed from encodePng(), whose vector has to outlive the stream.
    std::vector<uint8_t>* bytes;
    size_t position = 0;
};

Sint64 streamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<VectorStream*>(rw->hidden.unknown.data1)->bytes->size());
}

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* stream = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(stream->position)
                                                : static_cast<Sint64>(stream->bytes->size());
    // SDL_SetError returns -1, which is also what a failed seek has to return. A position beyond
    // the end is accepted; the next write fills the gap with zeros.
    if (base + offset < 0) return SDL_SetError("seek before the start");
    stream->position = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(stream->position);
}

// The stream is only written to, so a read reports zero objects.
size_t streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* stream = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    const size_t length = size * count;
    // Grows only when the write runs past the end: with 10 bytes held, position 8 and 4 bytes to
    // write, the vector becomes 12 long. After a seek back, bytes are overwritten in place.
    if (stream->bytes->size() < stream->position + length) stream->bytes->resize(stream->position + length);
    std::memcpy(stream->bytes->data() + stream->position, data, length);
    stream->position += length;
    // SDL expects the number of objects written here, not the number of bytes.
    return count;
}

int streamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The size a PNG says it has, read from its header before anything is decoded: a
// crafted file can name a size whose pixels would not fit in memory. "" when the
// size is within kLargestSide (or the file is no PNG, which the decoder judges).
std::string pictureTooLarge(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    unsigned char header[24] = {};
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size ends at byte 24, so a shorter file has none to check and is left to the decoder.
    if (got < sizeof header || std::memcmp(header, kSignature, sizeof kSignature) != 0) return {};
    const auto word = [&](int at) {
        return (static_cast<uint32_t>(header[at]) << 24) | (static_cast<uint32_t>(header[at + 1]) << 16) |
               (static_cast<uint32_t>(header[at + 2]) << 8) | header[at + 3];
    };
    // PNG numbers are big-endian. Width follows the 8-byte signature and the first chunk's length
    // and type, 4 bytes each, hence offset 16. Bytes 00 00 10 00 read as 4096.
    const uint32_t width = word(16), height = word(20);
    // Compared unsigned, so a size with the top bit set counts as huge instead of negative.
    if (width <= static_cast<uint32_t>(Image::kLargestSide) && height <= static_cast<uint32_t>(Image::kLargestSide)) {
        return {};
    }
    return "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
           std::to_string(Image::kLargestSide) + " a side a picture may have";
}

}  // namespace

Image::Image(int width, int height, Color4B fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // Widened to size_t before multiplying, so large sizes do not overflow int.
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Image Image::loadFromFile(const std::string& path) {
    std::string error;
    Image image = loadFromFile(path, error);
    // Each path that returns an empty image also fills the error, so emptiness alone decides
    // whether to log.
    if (image.isEmpty()) log("Image: %s", error.c_str());
    return image;
}

Image Image::loadFromFile(const std::string& path, std::string& error) {
    initPngOnce();
    if (const std::string tooLarge = pictureTooLarge(path); !tooLarge.empty()) {
        error = "'" + path + "' " + tooLarge + "; it is not decoded";
        return {};
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = "cannot load '" + path + "': " + IMG_GetError();
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert '" + path + "': " + SDL_GetError();
        return {};
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad its rows: the source advances by pitch, the
        // destination by exactly width × 4 bytes.
        std::memcpy(image.pixels_.data() + y * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (image.isEmpty()) error = "'" + path + "' holds an empty picture";
    return image;
}

bool Image::savePng(const std::string& path) const {
    const std::vector<uint8_t> encoded = encodePng();
    return !encoded.empty() && writeFileAtomically(path, encoded.data(), encoded.size());
}

std::vector<uint8_t> Image::encodePng() const {
    if (isEmpty()) {
        log("Image: an empty picture cannot be saved");
        return {};
    }
    initPngOnce();
    // The surface borrows the pixels without copying them, so it must be freed before they go. SDL
    // takes a non-const pointer, hence the cast; encoding only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    std::vector<uint8_t> encoded;
    VectorStream stream{&encoded};
    SDL_RWops* rw = surface ? SDL_AllocRW() : nullptr;
    bool ok = rw != nullptr;
    if (ok) {
        rw->size = streamSize;
        rw->seek = streamSeek;
        rw->read = streamRead;
        rw->write = streamWrite;
        rw->close = streamClose;
        rw->hidden.unknown.data1 = &stream;
        // The final 1 makes SDL_image close the stream itself, which frees it through
        // streamClose(); freeing it here as well would be a double free.
        ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    }
    if (surface) SDL_FreeSurface(surface);
    if (!ok || encoded.empty()) {
        log("Image: cannot encode a %d x %d picture as PNG: %s", width_, height_, IMG_GetError());
        return {};
    }
    return encoded;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT;
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 × 10 + 3) × 4 = 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

}  // namespace engine
