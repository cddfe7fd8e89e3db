#pragma once
// Pieces of a screen that grow in from nothing as the screen opens.
#include "engine/core/Actions.h"
#include "engine/core/Node.h"

namespace screen_actions {

// Grows `node` from scale 0 to `scale` after `delay` seconds, with an elastic overshoot.
inline void growIn(engine::Node* node, float scale, float delay, float duration, float period) {
    node->setScale(0);
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay),
                                 engine::EaseElasticOut::create(engine::ScaleTo::create(duration, scale), period)));
}

}  // namespace screen_actions
