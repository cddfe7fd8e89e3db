#include "engine/core/TransitionScene.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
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
    if (duration < 0 || !(duration == duration)) {
        log("Transition: duration %g is not a non-negative time; using 0", static_cast<double>(duration));
        duration = 0;
    }
    _duration = duration;
    inScene->retain();
    _inScene = inScene;
    return true;
}

void TransitionScene::setOutScene(Scene* outgoing) {
    if (outgoing) outgoing->retain();
    if (_outScene) _outScene->release();
    _outScene = outgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_outScene) _outScene->onExitTransitionDidStart();
    if (!_inScene->isRunning()) _inScene->onEnter();
    _inSceneKept = false;
    _elapsed = 0;
    _finished = false;
    onProgress(0);
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    const float progress = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    onProgress(progress);
    if (progress >= 1) finish();
}

void TransitionScene::finish() {
    _finished = true;
    if (_outScene) {
        // The old scene leaves the stage now; the new one stays on it.
        RefPtr<Scene> outgoing(_outScene);
        outgoing->onExit();
        outgoing->cleanup();
        setOutScene(nullptr);
    }
    Director::getInstance()->replaceScene(_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (_outScene && _outScene->isRunning()) _outScene->onExit();
    // Replaced before finishing: the new scene never takes over either.
    if (!_inSceneKept && _inScene->isRunning()) _inScene->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene) _outScene->cleanup();
    if (!_inSceneKept) _inScene->cleanup();
    setOutScene(nullptr);
}

void TransitionScene::visit(Canvas& canvas, const AffineTransform& parentToWorld, bool parentChanged) {
    const float progress = _duration > 0 ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    Scene* shown = showsInScene(progress) ? _inScene : _outScene;
    if (shown) shown->visit(canvas, parentToWorld, parentChanged);
    Scene::visit(canvas, parentToWorld, parentChanged);
}

}  // namespace engine
