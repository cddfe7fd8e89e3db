/*
 * Fades from one scene to another by drawing a coloured curtain over what TransitionScene draws.
 * init makes the curtain fully transparent, onProgress sets its opacity, and visit draws it last
 * so that it covers the scenes.
 */
#include "engine/core/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createRef<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!initWithDuration(duration, scene)) return false;
    curtain_ = LayerColor::create(Color4B{color, 0});
    if (curtain_ == nullptr) return false;
    // The curtain is not a child of this node, so it needs its own reference to outlive the
    // frame's autorelease pool.
    curtain_->retain();
    return true;
}

TransitionFade::~TransitionFade() {
    // Null when init failed before the curtain was made.
    if (curtain_) curtain_->release();
}

void TransitionFade::onProgress(float progress) {
    // Opaque at the middle: rising over the first half, falling over the second.
    const float coverage = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    // At progress 0.25 coverage is 0.5, and 127.5 rounds to 128; the clamp keeps out-of-range
    // progress within a byte.
    curtain_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 255)));
}

void TransitionFade::visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) {
    TransitionScene::visit(canvas, parentToWorld, parentChanged);
    curtain_->visit(canvas, parentToWorld, parentChanged);
}

}  // namespace engine
