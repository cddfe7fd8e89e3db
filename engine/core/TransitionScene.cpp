/*
 * Keeps two scenes on stage while time runs. onEnter resets the clock and enters the new scene,
 * update turns elapsed time into progress from 0 to 1, and visit picks the scene to draw from that
 * progress. At 1, finish takes the old scene off and passes the new one to the Director; onExit
 * and cleanup also cover a transition replaced before that. initWithDuration must succeed before
 * onEnter, which uses inScene_ unchecked.
 */
#include "engine/core/TransitionScene.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (inScene == nullptr) {
        log("Transition: null scene; not created");
        return false;
    }
    if (inScene->isTransition()) {
        log("Transition: a transition cannot lead to another transition; not created");
        return false;
    }
    if (!Scene::init()) return false;
    // NaN fails every ordered comparison, so `duration < 0` alone would let it through; it is also
    // the one value unequal to itself.
    if (duration < 0 || !(duration == duration)) {
        log("Transition: duration %g is not a non-negative time; using 0", static_cast<double>(duration));
        duration = 0;
    }
    duration_ = duration;
    inScene->retain();
    inScene_ = inScene;
    return true;
}

void TransitionScene::setOutScene(Scene* outgoing) {
    // Retaining before releasing means that passing the scene already held cannot destroy it in
    // between.
    if (outgoing) outgoing->retain();
    if (outScene_) outScene_->release();
    outScene_ = outgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (outScene_) outScene_->onExitTransitionDidStart();
    if (!inScene_->isRunning()) inScene_->onEnter();
    inSceneKept_ = false;
    elapsed_ = 0;
    finished_ = false;
    onProgress(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    // With a duration of 2, 0.5 s elapsed gives 0.25. A duration of 0 gives 1 on the first update,
    // without a division.
    const float progress = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    onProgress(progress);
    if (progress >= 1) finish();
}

void TransitionScene::finish() {
    finished_ = true;
    if (outScene_) {
        // The old scene leaves the stage now; the new one stays on it.
        RefPtr<Scene> outgoing(outScene_);
        outgoing->onExit();
        outgoing->cleanup();
        setOutScene(nullptr);
    }
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    // Replaced before finishing: the new scene never takes over either.
    if (!inSceneKept_ && inScene_->isRunning()) inScene_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outScene_) outScene_->cleanup();
    if (!inSceneKept_) inScene_->cleanup();
    setOutScene(nullptr);
}

void TransitionScene::visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) {
    const float progress = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    Scene* shown = showsInScene(progress) ? inScene_ : outScene_;
    if (shown) shown->visit(canvas, parentToWorld, parentChanged);
    // Drawn last, so the transition's own nodes lie over the shown scene.
    Scene::visit(canvas, parentToWorld, parentChanged);
}

}  // namespace engine
