/*
 * Turns text into a white picture and draws it as a tinted quad, with an optional border picture
 * behind it. Setters that affect the text's shape call layout(), which measures the lines, sets
 * the content size and marks the picture as out of date. The next draw() then calls renderText(),
 * which stamps each line into one picture and, for an outline, grows its coverage. layout() has to
 * run before renderText(), which relies on the pixel size and scale it stored. Measuring happens
 * in pixels, while placing happens in points.
 */
#include "engine/render/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/Quad.h"

namespace engine {
namespace {

// Empty lines are kept: "a\n\nb" gives "a", "" and "b", and a trailing '\n' adds an empty last
// line. Even an empty text gives one line, so layout() can count on at least one.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

int lineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    // A line that cannot be measured counts as zero wide, like an empty one.
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Where a block of `inner` length starts inside `outer` for the alignment (as a 0, ½, 1 share).
float alignedStart(float outer, float inner, float share) { return (outer - inner) * share; }

// The share of the spare room that goes before the text: with 40 pixels spare, centring starts it
// at 20.
float shareOf(TextHAlignment alignment) {
    return alignment == TextHAlignment::LEFT ? 0.f : alignment == TextHAlignment::CENTER ? 0.5f : 1.f;
}

// Bottom-up: text at the top of a box starts at the box's height minus its own.
float shareOf(TextVAlignment alignment) {
    return alignment == TextVAlignment::BOTTOM ? 0.f : alignment == TextVAlignment::CENTER ? 0.5f : 1.f;
}

// Copies a rendered line's coverage into the text picture (white glyphs, straight alpha).
void stampLine(Image& picture, SDL_Surface* line, int left, int top) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t coverage = row[x * 4 + 3];
            Color4B pixel = picture.getPixel(left + x, top + y);
            // Keeps the stronger coverage where lines overlap, so a later line's transparent
            // pixels do not erase an earlier glyph. Pixels beyond the picture read as transparent
            // and their writes are ignored, so overhang is cut off.
            if (coverage > pixel.a) picture.setPixel(left + x, top + y, {255, 255, 255, coverage});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// out[j] = the largest of in[j - 2r ... j] (zero outside `in`), for j = 0 ... n + 2r - 1:
// a window of 2r + 1 slid along in one pass of block-wise prefix and suffix maxima.
void slidingMax(const std::vector<uint8_t>& in, int radius, std::vector<uint8_t>& out) {
    const int n = static_cast<int>(in.size());
    const int k = 2 * radius + 1;
    const int outN = n + 2 * radius;
    // Equals n + 4r: 2r zeros on either side of the input, so that index j + k - 1 below stays in
    // range for the last j.
    const int length = outN + k - 1;
    std::vector<uint8_t> padded(static_cast<size_t>(length), 0);
    for (int i = 0; i < n; ++i) padded[static_cast<size_t>(i + 2 * radius)] = in[static_cast<size_t>(i)];
    std::vector<uint8_t> prefix(padded.size()), suffix(padded.size());
    for (int t = 0; t < length; ++t) {
        // The running maximum restarts at every multiple of k.
        prefix[t] = t % k == 0 ? padded[t] : std::max(prefix[t - 1], padded[t]);
    }
    for (int t = length - 1; t >= 0; --t) {
        // The last block may be shorter than k, so the backward pass also has to start afresh at
        // the final element.
        suffix[t] = (t % k == k - 1 || t == length - 1) ? padded[t] : std::max(suffix[t + 1], padded[t]);
    }
    out.assign(static_cast<size_t>(outN), 0);
    // A window of k touches at most two blocks: suffix covers its part of the first, prefix its
    // part of the second. With radius 1, {5, 0, 9} is padded to {0, 0, 5, 0, 9, 0, 0} and gives
    // {5, 5, 9, 9, 9}. The cost per element does not depend on the radius.
    for (int j = 0; j < outN; ++j) out[static_cast<size_t>(j)] = std::max(suffix[j], prefix[j + k - 1]);
}

// The glyphs' coverage grown by `radius` pixels on every side (a square dilation, one
// pass per axis), in a picture `radius` larger all round.
Image grownCoverage(const Image& glyphs, int radius) {
    const int w = glyphs.getWidth(), h = glyphs.getHeight();
    const int gw = w + 2 * radius, gh = h + 2 * radius;
    const uint8_t* pixels = glyphs.getData();
    // The first pass widens the rows but keeps their number; the second grows the columns. The
    // maximum along rows and then along columns equals the maximum over the whole square.
    std::vector<uint8_t> across(static_cast<size_t>(gw) * h);
    std::vector<uint8_t> line, grownLine;
    for (int y = 0; y < h; ++y) {
        line.assign(static_cast<size_t>(w), 0);
        for (int x = 0; x < w; ++x) line[x] = pixels[(static_cast<size_t>(y) * w + x) * 4 + 3];
        slidingMax(line, radius, grownLine);
        std::copy(grownLine.begin(), grownLine.end(), across.begin() + static_cast<std::ptrdiff_t>(y) * gw);
    }
    // Colour is white everywhere and only alpha is filled in, so the outline colour can be applied
    // as a tint when drawing.
    Image grown(gw, gh, Color4B{255, 255, 255, 0});
    uint8_t* out = grown.getData();
    for (int x = 0; x < gw; ++x) {
        line.assign(static_cast<size_t>(h), 0);
        for (int y = 0; y < h; ++y) line[y] = across[static_cast<size_t>(y) * gw + x];
        slidingMax(line, radius, grownLine);
        for (int y = 0; y < gh; ++y) out[(static_cast<size_t>(y) * gw + x) * 4 + 3] = grownLine[y];
    }
    return grown;
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createRef<Label>(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Fields are set directly, because going through the setters would lay the text out once per
    // field.
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    // An unchanged value must not reach layout(), which would have the picture rasterised again.
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == fontFile_) return;
    fontFile_ = fontFile;
    layout();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    layout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, vAlignment_); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    layout();
}

void Label::setDimensions(float width, float height) {
    if (Size{width, height} == dimensions_) return;
    dimensions_ = Size{width, height};
    layout();
}

TTF_Font* Label::currentFont() const {
    // The font is opened in whole pixels: 12 points at a scale of 2 asks for 24.
    return FontCache::shared().font(fontFile_, static_cast<int>(std::lround(fontSize_ * pixelsPerPoint_)));
}

void Label::layout() {
    textureDirty_ = true;
    // The lower bound keeps the divisions by this value finite.
    pixelsPerPoint_ = std::max(Director::getInstance()->getContentScaleFactor(), 0.01f);
    textPixelsWide_ = textPixelsHigh_ = 0;
    if (TTF_Font* font = currentFont()) {
        const std::vector<std::string> lines = splitLines(text_);
        for (const std::string& line : lines) textPixelsWide_ = std::max(textPixelsWide_, lineWidth(font, line));
        // The line skip separates line tops and the last line adds its full height: three lines
        // with skip 20 and height 22 take 2 × 20 + 22 = 62 pixels.
        textPixelsHigh_ = TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    }
    const Size text{textPixelsWide_ / pixelsPerPoint_, textPixelsHigh_ / pixelsPerPoint_};
    // Each axis is decided separately, so a label can have a fixed width and still take its height
    // from the text.
    setContentSize(Size{dimensions_.width > 0 ? dimensions_.width : text.width,
                        dimensions_.height > 0 ? dimensions_.height : text.height});
}

void Label::renderText(TTF_Font* font) {
    // Dropped first, so that a missing font or an empty text leaves nothing of the old picture to
    // draw.
    texture_ = nullptr;
    outline_ = nullptr;
    if (!font || textPixelsWide_ <= 0 || textPixelsHigh_ <= 0) return;
    ++renderCount_;
    // Transparent white around the glyphs, so filtering at their edges stays white.
    Image picture(textPixelsWide_, textPixelsHigh_, Color4B{255, 255, 255, 0});
    const std::vector<std::string> lines = splitLines(text_);
    const float share = shareOf(hAlignment_);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        // Lines are aligned within the widest one here; draw() aligns the whole block within the
        // box. A centred line of 60 in a block of 100 starts at 20.
        const int left = static_cast<int>(
            std::lround(alignedStart(static_cast<float>(textPixelsWide_), static_cast<float>(rendered->w), share)));
        stampLine(picture, rendered, left, static_cast<int>(i) * TTF_FontLineSkip(font));
        SDL_FreeSurface(rendered);
    }
    texture_ = Texture::createWithImage(picture);
    const int radius = outlinePixels();
    outline_ = radius > 0 ? Texture::createWithImage(grownCoverage(picture, radius)) : nullptr;
}

// Rounded to whole pixels, so a thin width can vanish: 0.2 points at scale 1 gives 0 and no
// outline.
int Label::outlinePixels() const { return static_cast<int>(std::lround(outlineWidth_ * pixelsPerPoint_)); }

void Label::setOutline(float width, Color3B colour) {
    // Set before the early return: the colour is only a tint, so changing it needs no new picture.
    outlineColor_ = colour;
    if (std::abs(width - outlineWidth_) < 1e-4f) return;
    outlineWidth_ = std::max(0.0f, width);
    // layout() is not needed, because the content size leaves the outline out.
    textureDirty_ = true;
}

void Label::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    if (textureDirty_) {
        renderText(currentFont());
        // Cleared even if no picture came out, so a font that fails is not tried again on every
        // draw. Several changes between two draws cost one rasterisation.
        textureDirty_ = false;
    }
    if (!texture_) return;
    const Size text{textPixelsWide_ / pixelsPerPoint_, textPixelsHigh_ / pixelsPerPoint_};
    const Size& box = getContentSize();
    const Rect placed{alignedStart(box.width, text.width, shareOf(hAlignment_)),
                      alignedStart(box.height, text.height, shareOf(vAlignment_)), text.width, text.height};
    if (outline_ && getDisplayedOpacity() > 0) {
        // Taken from the rounded pixel count, not from outlineWidth_, to match the picture's real
        // margin: 1.3 points at scale 2 became 3 pixels, so the quad grows by 1.5 points. Using
        // 1.3 would squeeze the border out of line with the glyphs.
        const float grow = static_cast<float>(outlinePixels()) / pixelsPerPoint_;
        const Rect around{placed.origin.x - grow, placed.origin.y - grow, placed.size.width + 2 * grow,
                          placed.size.height + 2 * grow};
        const Color4B border{outlineColor_.r, outlineColor_.g, outlineColor_.b, getDisplayedOpacity()};
        drawQuad(canvas, outline_.get(), blend_, nodeToWorld, around, TexCoordRect{}, border);
    }
    const uint8_t alpha = multiplyChannel(textColor_.a, getDisplayedOpacity());
    // The outline has been drawn by now, so fully transparent text still shows its border.
    if (alpha == 0) return;
    const Color3B tint = getDisplayedColor();
    const Color4B colour{multiplyChannel(textColor_.r, tint.r), multiplyChannel(textColor_.g, tint.g),
                         multiplyChannel(textColor_.b, tint.b), alpha};
    drawQuad(canvas, texture_.get(), blend_, nodeToWorld, placed, TexCoordRect{}, colour);
}

}  // namespace engine
