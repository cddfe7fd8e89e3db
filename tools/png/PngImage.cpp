/*
 * Moves pictures between memory and PNG files through libpng's simplified API. Both readers start
 * with beginRead, which loads only the header; readPng then decodes the pixels, while readPngSize
 * takes the size and releases the reader. Writing goes to a ".tmp" neighbour that is renamed over
 * the target at the end, and each failure after that point removes the neighbour again.
 */
#include "tools/png/PngImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace pipeline {

Rgba PngImage::at(int x, int y) const {
    // Four bytes per pixel, row after row: with width 10, pixel (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92. There is no range check, so callers must stay inside the picture, as blit does by
    // clipping first.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PngImage::set(int x, int y, Rgba c) {
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void PngImage::fill(Rgba c) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) set(x, y, c);
}

void PngImage::blit(const PngImage& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width) continue;
            set(dx, dy, src.at(sx, sy));
        }
    }
}

namespace {

// Reads the header of `path` into `image`; the caller finishes or frees it.
bool beginRead(const std::string& path, png_image& image, std::string& error) {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str())) return true;
    error = path + ": cannot read PNG (" + image.message + ")";
    return false;
}

}  // namespace

bool readPng(const std::string& path, PngImage& out, std::string& error) {
    png_image image;
    if (!beginRead(path, image, error)) return false;
    // Set between the two libpng calls so any PNG colour type is converted to the four-byte layout
    // `pixels` uses.
    image.format = PNG_FORMAT_RGBA;
    PngImage result(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
        error = path + ": damaged PNG (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    // `out` is replaced only after a full decode, so a failed read leaves the caller's picture as
    // it was.
    out = std::move(result);
    return true;
}

bool readPngSize(const std::string& path, int& width, int& height, std::string& error) {
    png_image image;
    if (!beginRead(path, image, error)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    // No finish_read follows here to release libpng's read state, so it is freed by hand.
    png_image_free(&image);
    return true;
}

bool writePng(const std::string& path, const PngImage& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = path + ": refusing to write an empty picture";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    // `ec` is not tested here: a folder that could not be made shows up as a failed write below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path + ".tmp";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, picture.pixels.data(), 0, nullptr)) {
        error = path + ": cannot write PNG (" + image.message + ")";
        std::remove(temporary.c_str());
        return false;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        error = path + ": cannot move the written PNG into place (" + ec.message() + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace pipeline
