#pragma once
// Layout checks for screens: where a node shows on the screen, and whether pieces
// stay inside what holds them and clear of each other.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Rect.h"

namespace screens_testing {

// The node's content rectangle in world points (the screens neither turn nor lean).
inline engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Half a point of slack for rounding.
inline void expectInside(const engine::Node* inner, const engine::Rect& outer, const std::string& what) {
    const engine::Rect box = worldBox(inner);
    EXPECT_GE(box.getMinX(), outer.getMinX() - 0.5f) << what;
    EXPECT_GE(box.getMinY(), outer.getMinY() - 0.5f) << what;
    EXPECT_LE(box.getMaxX(), outer.getMaxX() + 0.5f) << what;
    EXPECT_LE(box.getMaxY(), outer.getMaxY() + 0.5f) << what;
}

inline void expectInside(const engine::Node* inner, const engine::Node* outer, const std::string& what) {
    expectInside(inner, worldBox(outer), what);
}

// No two of the named pieces overlap by more than half a point.
inline void expectApart(const std::vector<std::pair<std::string, const engine::Node*>>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const engine::Rect a = worldBox(pieces[i].second);
            const engine::Rect b = worldBox(pieces[j].second);
            const bool apart = a.getMaxX() <= b.getMinX() + 0.5f || b.getMaxX() <= a.getMinX() + 0.5f ||
                               a.getMaxY() <= b.getMinY() + 0.5f || b.getMaxY() <= a.getMinY() + 0.5f;
            EXPECT_TRUE(apart) << pieces[i].first << " overlaps " << pieces[j].first;
        }
    }
}

}  // namespace screens_testing
