#pragma once
// Whether a node is seen: it and every ancestor are shown. Controls refuse touches
// while any part of the tree above them is hidden, as the player cannot see them.
#include "engine/core/Node.h"

inline bool isShownWithAncestors(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}
