#pragma once
// HUD pieces are sized as shares of their container: these give the scale that fits.
#include "engine/core/Node.h"

namespace hud {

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

}  // namespace hud
