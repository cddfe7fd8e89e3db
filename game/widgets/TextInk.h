#pragma once
// How text is written over a picture it does not control (a scenery's sky): its colour,
// and a border around the glyphs where the picture behind can come close to that
// colour (the moon behind a white score, the pale horizon of a dusk sky).
#include "engine/core/Color.h"
#include "engine/render/Label.h"

struct TextInk {
    engine::Color3B fill = engine::Color3B::BLACK;
    bool outlined = false;
    engine::Color3B outline = engine::Color3B::BLACK;
};

// The border's width as a share of the label's own height: a clear edge on the score's
// digits and on the coin count alike, at every screen size.
inline constexpr float kInkOutlineShare = 0.06f;

inline void applyInk(engine::Label* label, const TextInk& ink) {
    if (!label) return;
    label->setColor(ink.fill);
    label->setOutline(ink.outlined ? kInkOutlineShare * label->getContentSize().height : 0.0f, ink.outline);
}
