/*
 * Builds the stack of layers a scenery paints on and runs its recycling timer. init() reads the
 * ratios once, so they must be set before it; onEnter() and onExit() start and stop the timer.
 * Layer numbers count from 1 while the arrays count from 0, and the accessors do the conversion.
 */
#include "game/themes/ParallaxBackground.h"

#include "engine/core/Director.h"

namespace {

constexpr const char* kRecycleKey = "scenery_recycle";

// Layers count from 1; anything else reads as no layer.
bool isLayer(int layer) { return layer >= 1 && layer <= ParallaxBackground::kLayerCount; }

}  // namespace

ParallaxBackground* ParallaxBackground::createWithSize(const engine::Size& size, float trackY, float trackHeight) {
    return createScenery<ParallaxBackground>(size, trackY, trackHeight);
}

bool ParallaxBackground::init() {
    if (!ParallaxNode::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    for (int i = 0; i < kLayerCount; ++i) {
        // A plain sprite with no rectangle: it draws nothing, only its children.
        engine::Sprite* layer = engine::Sprite::create();
        layer->setContentSize(visible);
        const float ratio = ratios_[static_cast<size_t>(i)];
        // The z order follows the layer number, so higher layers draw over lower ones.
        addChild(layer, i + 1, {ratio, ratio}, {visible.width / 2, visible.height / 2});
        layers_[static_cast<size_t>(i)] = layer;
    }
    return true;
}

float ParallaxBackground::getTopGroundHeight() const {
    const engine::Sprite* first = layers_[0];
    return first ? 0.1f * first->getContentSize().height : 0.0f;
}

void ParallaxBackground::onEnter() {
    ParallaxNode::onEnter();
    // The call is virtual: a derived scenery's own update() runs here.
    schedule([this](float dt) { update(dt); }, kRecycleInterval, kRecycleKey);
}

void ParallaxBackground::onExit() {
    unschedule(kRecycleKey);
    ParallaxNode::onExit();
}

void ParallaxBackground::update(float /*dt*/) {}

engine::Sprite* ParallaxBackground::getLayer(int layer) const {
    return isLayer(layer) ? layers_[static_cast<size_t>(layer - 1)] : nullptr;
}

const std::vector<engine::Sprite*>& ParallaxBackground::getRecycled(int layer) const {
    static const std::vector<engine::Sprite*> none;
    return isLayer(layer) ? recycled_[static_cast<size_t>(layer - 1)] : none;
}

std::vector<engine::Sprite*>& ParallaxBackground::recycled(int layer) {
    static std::vector<engine::Sprite*> none;
    // The fallback list is shared between calls, so whatever was pushed through a bad layer number
    // is dropped here.
    none.clear();
    return isLayer(layer) ? recycled_[static_cast<size_t>(layer - 1)] : none;
}

float ParallaxBackground::getRatio(int layer) const {
    return isLayer(layer) ? ratios_[static_cast<size_t>(layer - 1)] : 0.0f;
}

void ParallaxBackground::removeLayer(int layer) {
    engine::Sprite* node = getLayer(layer);
    if (!node) return;
    // The list and the layer pointer do not own the sprites, so both are emptied before
    // removeChild() can destroy them.
    recycled_[static_cast<size_t>(layer - 1)].clear();
    layers_[static_cast<size_t>(layer - 1)] = nullptr;
    removeChild(node);
}
