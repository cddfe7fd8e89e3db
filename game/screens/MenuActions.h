#pragma once
// The looping moves the menu screens give their buttons to draw the eye.
#include <functional>

#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/Vec2.h"

namespace menu_actions {

// `node`'s scale to `factor` times its present one and back, each way in `seconds`.
inline engine::ActionInterval* scaleBeat(engine::Node* node, float factor, float seconds) {
    const float sx = node->getScaleX(), sy = node->getScaleY();
    return engine::Sequence::create(engine::ScaleTo::create(seconds, factor * sx, factor * sy),
                                    engine::ScaleTo::create(seconds, sx, sy));
}

// The scale beat, for ever.
inline engine::Action* pulseForever(engine::Node* node, float factor, float seconds) {
    return engine::RepeatForever::create(scaleBeat(node, factor, seconds));
}

// After `wait` seconds, `beat` twice; then again, for ever.
inline engine::Action* twiceAfterAWaitForever(float wait, engine::FiniteTimeAction* beat) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(wait), engine::Repeat::create(beat, 2)));
}

// How menu pieces arrive: an elastic drop to `to` in 0.8 s.
inline engine::ActionInterval* moveIn(const engine::Vec2& to) {
    return engine::EaseElasticOut::create(engine::MoveTo::create(0.8f, to), 0.6f);
}

// How they leave: a quick eased move to `to` in `seconds`.
inline engine::ActionInterval* moveOut(const engine::Vec2& to, float seconds = 0.3f) {
    return engine::EaseIn::create(engine::MoveTo::create(seconds, to), 2.4f);
}

// After `delay` seconds, `then`.
inline engine::Action* after(float delay, std::function<void()> then) {
    return engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(then)));
}

// Shows `node` from nothing, springing to `scale` in `seconds` (elastic, `period`).
inline void popIn(engine::Node* node, float scale, float seconds, float period) {
    node->setVisible(true);
    node->setScale(0);
    node->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, scale), period));
}

// Back and forth between two tints, each way in `seconds`.
inline engine::ActionInterval* tintBeat(const engine::Color3B& to, const engine::Color3B& back, float seconds) {
    return engine::Sequence::create(engine::TintTo::create(seconds, to), engine::TintTo::create(seconds, back));
}

}  // namespace menu_actions
