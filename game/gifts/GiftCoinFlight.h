#pragma once
// The gift screen's payout: coins burst out around a point above the box and swoop
// down and round into the HUD's coin counter, each along one of the four coin paths.
#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Vec2.h"

namespace gift_coin_flight {

// `count` coins added to `layer` around `burst`, each hidden for its first 0.15 s, all
// ending on `target` (both points in the layer's space). `arrived` is called as each
// coin lands, just before it goes.
void launch(engine::Node* layer, const engine::Vec2& burst, const engine::Vec2& target, int count,
            const std::function<void()>& arrived);

}  // namespace gift_coin_flight
