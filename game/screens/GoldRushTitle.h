#pragma once
// "GOLD RUSH!", the title the main menu and the gold rush menu show over a gold rush
// run: waiting above the frame until it drops in under the top edge.
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Label.h"

namespace gold_rush_title {

// The label, 0.05 of `layerHeight` high, at its hidden place in a frame of `frame`.
engine::Label* create(float layerHeight, const engine::Size& frame);
inline engine::Vec2 hiddenPosition(const engine::Size& frame) { return {0.5f * frame.width, 1.25f * frame.height}; }
inline engine::Vec2 shownPosition(const engine::Size& frame) { return {0.5f * frame.width, 0.9f * frame.height}; }

}  // namespace gold_rush_title
