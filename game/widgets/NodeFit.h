#pragma once
// Screens size their pieces as shares of a container and lay them out in a portrait
// design frame: these give the scale that fits and the frame's size.
#include "engine/core/Node.h"
#include "engine/core/Size.h"
#include "engine/render/Sprite.h"

namespace node_fit {

// The scale that makes `node` `height` high; 1 for a node without height (a missing
// picture or font), so it stays as it is instead of vanishing.
inline float scaleToHeight(const engine::Node* node, float height) {
    const float own = node->getContentSize().height;
    return own > 0 ? height / own : 1.0f;
}

// The same for a width.
inline float scaleToWidth(const engine::Node* node, float width) {
    const float own = node->getContentSize().width;
    return own > 0 ? width / own : 1.0f;
}

// The portrait frame screens lay out in: the layer's width by 1.77 times it, or, when
// that is taller than the layer, 0.5625 times the layer's height by its height.
inline engine::Size portraitFrame(const engine::Size& layer) {
    const engine::Size tall{layer.width, 1.77f * layer.width};
    if (tall.height > layer.height) return {0.5625f * layer.height, layer.height};
    return tall;
}

// The frame as a node: a plain sprite of that size that draws nothing, centred on
// a layer of `layer` size, for the screen's content to be placed in.
inline engine::Sprite* createPortraitFrame(const engine::Size& layer) {
    engine::Sprite* frame = engine::Sprite::create();
    frame->setContentSize(portraitFrame(layer));
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(0.5f * layer.width, 0.5f * layer.height);
    return frame;
}

}  // namespace node_fit
