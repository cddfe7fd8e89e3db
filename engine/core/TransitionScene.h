#pragma once
// A scene that shows the change from the running scene to a new one. The
// Director runs it like any scene; when it is done it hands over to the new
// scene, which is already on stage and is not entered again. Input to scenes
// is held back while a transition plays.
#include "engine/core/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }

    // Called by the Director when the transition replaces `outgoing` (may be null).
    void setOutScene(Scene* outgoing);
    // Called by the Director when the new scene stays on stage after the
    // transition leaves (handed over, or carried into a following transition).
    void keepInScene() { inSceneKept_ = true; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) override;

    TransitionScene() = default;

protected:
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* inScene);
    // progress 0..1 of the transition; draws nothing by default.
    virtual void onProgress(float progress) = 0;
    // Whether the new scene is drawn at `progress` (else the old one is).
    virtual bool showsInScene(float progress) const { return progress >= 0.5f; }

private:
    void finish();

    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool inSceneKept_ = false;
};

}  // namespace engine
