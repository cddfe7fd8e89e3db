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
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Where a block of `inner` length starts inside `outer` for the alignment (as a 0, ½, 1 share).
float alignedStart(float outer, float inner, float share) { return (outer - inner) * share; }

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
            if (coverage > pixel.a) picture.setPixel(left + x, top + y, {255, 255, 255, coverage});
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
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
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    layout();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == _fontFile) return;
    _fontFile = fontFile;
    layout();
}

void Label::setFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    layout();
}

void Label::setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _vAlignment); }

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _hAlignment && vAlignment == _vAlignment) return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    layout();
}

void Label::setDimensions(float width, float height) {
    if (Size{width, height} == _dimensions) return;
    _dimensions = Size{width, height};
    layout();
}

TTF_Font* Label::currentFont() const {
    return FontCache::shared().font(_fontFile, static_cast<int>(std::lround(_fontSize * _pixelsPerPoint)));
}

void Label::layout() {
    _textureDirty = true;
    _pixelsPerPoint = std::max(Director::getInstance()->getContentScaleFactor(), 0.01f);
    _textPixelsWide = _textPixelsHigh = 0;
    if (TTF_Font* font = currentFont()) {
        const std::vector<std::string> lines = splitLines(_text);
        for (const std::string& line : lines) _textPixelsWide = std::max(_textPixelsWide, lineWidth(font, line));
        _textPixelsHigh = TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    }
    const Size text{_textPixelsWide / _pixelsPerPoint, _textPixelsHigh / _pixelsPerPoint};
    setContentSize(Size{_dimensions.width > 0 ? _dimensions.width : text.width,
                        _dimensions.height > 0 ? _dimensions.height : text.height});
}

void Label::renderText(TTF_Font* font) {
    _texture = nullptr;
    if (!font || _textPixelsWide <= 0 || _textPixelsHigh <= 0) return;
    ++_renderCount;
    // Transparent white around the glyphs, so filtering at their edges stays white.
    Image picture(_textPixelsWide, _textPixelsHigh, Color4B{255, 255, 255, 0});
    const std::vector<std::string> lines = splitLines(_text);
    const float share = shareOf(_hAlignment);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) continue;
        const int left = static_cast<int>(
            std::lround(alignedStart(static_cast<float>(_textPixelsWide), static_cast<float>(rendered->w), share)));
        stampLine(picture, rendered, left, static_cast<int>(i) * TTF_FontLineSkip(font));
        SDL_FreeSurface(rendered);
    }
    _texture = Texture::createWithImage(picture);
}

void Label::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    if (_textureDirty) {
        renderText(currentFont());
        _textureDirty = false;
    }
    const uint8_t alpha = multiplyChannel(_textColor.a, getDisplayedOpacity());
    if (!_texture || alpha == 0) return;
    const Color3B tint = getDisplayedColor();
    const Color4B colour{multiplyChannel(_textColor.r, tint.r), multiplyChannel(_textColor.g, tint.g),
                         multiplyChannel(_textColor.b, tint.b), alpha};
    const Size text{_textPixelsWide / _pixelsPerPoint, _textPixelsHigh / _pixelsPerPoint};
    const Size& box = getContentSize();
    const Rect placed{alignedStart(box.width, text.width, shareOf(_hAlignment)),
                      alignedStart(box.height, text.height, shareOf(_vAlignment)), text.width, text.height};
    drawQuad(canvas, _texture.get(), _blend, nodeToWorld, placed, TexCoordRect{}, colour);
}

}  // namespace engine
