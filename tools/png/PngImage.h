#pragma once
// RGBA pictures read from and written to PNG files, for the asset tools.
#include <cstdint>
#include <string>
#include <vector>

namespace pipeline {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Straight (not premultiplied) RGBA, rows top to bottom.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    PngImage() = default;
    PngImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    void fill(Rgba c);
    // Copies `src` with its top-left corner at (x, y); parts outside are cut off.
    void blit(const PngImage& src, int x, int y);
};

// False with a one-line reason in `error` when the file is missing or not a PNG.
bool readPng(const std::string& path, PngImage& out, std::string& error);
// Only the header: the size of the picture, without decoding its pixels.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error);
// Writes through a temporary file and a rename, so a reader never sees half a picture.
bool writePng(const std::string& path, const PngImage& image, std::string& error);

}  // namespace pipeline
