#pragma once
// How well a label reads against what is drawn behind it, measured on the drawn frame:
// the frame is drawn with the label and again without its glyphs (its outline, if it
// has one, stays); the pixels that changed are the glyphs, the second frame gives what
// lies behind each of them, and the label's own colour is compared with that by the
// contrast ratio of relative luminances (1 to 21).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"

namespace scene_testing {

inline float relativeLuminance(engine::Color3B c) {
    auto channel = [](std::uint8_t v) {
        const float s = v / 255.0f;
        return s <= 0.03928f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

inline float contrastRatio(engine::Color3B a, engine::Color3B b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct TextContrast {
    int glyphPixels = 0;
    float worst = 0;  // the contrast behind the least readable twentieth of the glyphs
    float median = 0;
};

// `drawn` and `behind` are the frame with and without the label; `ink` is the colour the
// glyphs are drawn in (their shadow or outline, if any, is part of what lies behind).
inline TextContrast measureContrast(const engine::Image& drawn, const engine::Image& behind, const engine::Label* label,
                                    engine::Color3B ink) {
    TextContrast result;
    const engine::Rect box = label->getBoundingBox();
    const engine::Node* parent = label->getParent();
    const auto toPixel = engine::Director::getInstance()->getPointsToPixels();
    const engine::Vec2 a = toPixel.apply(parent->convertToWorldSpace(box.origin));
    const engine::Vec2 b = toPixel.apply(parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)));
    const int x1 = std::min(drawn.getWidth() - 1, static_cast<int>(std::max(a.x, b.x)));
    const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y)));
    const int y1 = std::min(drawn.getHeight() - 1, static_cast<int>(std::max(a.y, b.y)));
    std::vector<float> ratios;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const engine::Color4B with = drawn.getPixel(x, y);
            const engine::Color4B without = behind.getPixel(x, y);
            // A glyph's solid inside: the pixel has become (nearly) the ink colour.
            const int toInk = std::abs(with.r - ink.r) + std::abs(with.g - ink.g) + std::abs(with.b - ink.b);
            const int changed =
                std::abs(with.r - without.r) + std::abs(with.g - without.g) + std::abs(with.b - without.b);
            if (toInk > 24 || changed < 24) continue;
            ratios.push_back(contrastRatio(ink, {without.r, without.g, without.b}));
        }
    }
    result.glyphPixels = static_cast<int>(ratios.size());
    if (ratios.empty()) return result;
    std::sort(ratios.begin(), ratios.end());
    result.worst = ratios[ratios.size() / 20];
    result.median = ratios[ratios.size() / 2];
    return result;
}

}  // namespace scene_testing
