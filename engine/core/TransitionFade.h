#pragma once
// Fades the running scene out to a colour, then the new scene in from it, over
// `duration` seconds in all (half each way).
#include "engine/core/Color.h"
#include "engine/core/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    // Null when `scene` is null.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    using TransitionScene::init;
    bool init(float duration, Scene* scene, const Color3B& color);

    void visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) override;

    TransitionFade() = default;

protected:
    ~TransitionFade() override;
    void onProgress(float progress) override;

private:
    LayerColor* curtain_ = nullptr;  // retained
};

}  // namespace engine
