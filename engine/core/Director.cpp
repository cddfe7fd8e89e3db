#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Canvas.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Singletons.h"
#include "engine/core/TransitionScene.h"

namespace engine {
namespace {
constexpr Size kDefaultFrame{540, 960};
}

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach it.
    static Director* instance = [] {
        singletons::registerReset(&Director::resetForTests);
        return new Director();
    }();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _frameSize(kDefaultFrame),
      _designSize(kDefaultFrame) {
    _scheduler->setBetweenUpdatesAndTimers([this](float dt) { _actionManager->update(dt); });
    updateView();
}

Director::~Director() {
    end();
    delete _eventDispatcher;
    delete _actionManager;
    delete _scheduler;
}

void Director::resetForTests() {
    Director* d = getInstance();
    d->end();
    d->_canvas = nullptr;
    d->_clearColor = Color4B::BLACK;
    d->_frameSize = kDefaultFrame;
    d->_designSize = kDefaultFrame;
    d->_policy = ResolutionPolicy::ShowAll;
    d->_contentScaleFactor = 1;
    d->_animationInterval = 1.0f / 60;
    d->_deltaTime = 0;
    d->_totalFrames = 0;
    d->_paused = false;
    d->_animating = true;
    d->_scheduler->setTimeScale(1);
    d->_eventDispatcher->setEnabled(true);
    d->updateView();
}

// --- Scenes ------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::runWithScene: null scene; ignored");
        return;
    }
    if (_runningScene != nullptr || _nextScene != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _nextScene = scene;
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::replaceScene: null scene; ignored");
        return;
    }
    if (scene == _runningScene) {
        log("Director::replaceScene: the scene is already running; ignored");
        return;
    }
    scene->retain();
    if (_nextScene) _nextScene->release();  // the later replacement wins
    _nextScene = scene;
}

bool Director::isTransitionRunning() const { return _runningScene && _runningScene->isTransition(); }

void Director::setNextScene() {
    RefPtr<Scene> incoming(_nextScene);
    _nextScene->release();
    _nextScene = nullptr;
    RefPtr<Scene> outgoing(_runningScene);

    auto* outgoingTransition = dynamic_cast<TransitionScene*>(outgoing.get());
    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming.get());
    // A finished transition hands over the scene it has already put on stage.
    const bool handOver = outgoingTransition && outgoingTransition->getInScene() == incoming.get();
    if (handOver) outgoingTransition->keepInScene();

    if (incomingTransition) {
        if (outgoingTransition) {
            // A transition cut short by another: its new scene, already on
            // stage, is what the next transition leaves.
            outgoingTransition->keepInScene();
            incomingTransition->setOutScene(outgoingTransition->getInScene());
        } else {
            incomingTransition->setOutScene(outgoing.get());
        }
    }

    // Switch first, so exit callbacks already see the new running scene.
    if (_runningScene) _runningScene->release();
    _runningScene = incoming.get();
    _runningScene->retain();

    if (outgoing && (!incomingTransition || outgoingTransition)) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    if (!handOver) incoming->onEnter();
    if (!incomingTransition) incoming->onEnterTransitionDidFinish();
}

// --- The loop ----------------------------------------------------------------

void Director::step(float dt) {
    if (!_animating) return;
    if (_inFrame) {
        log("Director::step: called from inside a frame; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    _inFrame = true;
    _deltaTime = dt;

    _eventDispatcher->dispatchQueued(_runningScene, _runningScene && !_runningScene->isTransition());
    if (!_paused) _scheduler->update(dt);
    if (_nextScene) setNextScene();
    AutoreleasePool::getInstance().drain();
    if (_canvas) drawFrame();

    ++_totalFrames;
    _inFrame = false;
}

void Director::drawFrame() {
    _canvas->setPointsToPixels(_pointsToPixels);
    _canvas->beginFrame(_clearColor);
    if (_runningScene) _runningScene->visit(*_canvas, AffineTransform::IDENTITY, false);
    _canvas->endFrame();
}

void Director::pause() { _paused = true; }

void Director::resume() { _paused = false; }

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() { _animating = true; }

void Director::setAnimationInterval(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        log("Director::setAnimationInterval: %g is not a positive time; ignored", static_cast<double>(seconds));
        return;
    }
    _animationInterval = seconds;
}

void Director::end() {
    if (_nextScene) {
        Scene* next = _nextScene;
        _nextScene = nullptr;
        next->release();
    }
    if (_runningScene) {
        RefPtr<Scene> scene(_runningScene);
        _runningScene->release();
        _runningScene = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->clearQueue();
    AutoreleasePool::getInstance().drain();
}

// --- The view ----------------------------------------------------------------

void Director::setFrameSize(const Size& pixels) {
    if (!(pixels.width > 0 && pixels.height > 0)) {
        log("Director::setFrameSize: %gx%g is not a frame size; ignored", static_cast<double>(pixels.width),
            static_cast<double>(pixels.height));
        return;
    }
    _frameSize = pixels;
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) {
        log("Director::setDesignResolutionSize: %gx%g is not a design size; ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    _designSize = Size{width, height};
    _policy = policy;
    updateView();
}

void Director::setContentScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0) {
        log("Director::setContentScaleFactor: %g is not a positive factor; ignored", static_cast<double>(factor));
        return;
    }
    _contentScaleFactor = factor;
}

void Director::updateView() {
    // Show all: the largest uniform scale at which the whole design area fits,
    // centred with bars on the two sides that are too long.
    _viewScale = std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
    _viewOffset = Vec2{(_frameSize.width - _designSize.width * _viewScale) / 2,
                       (_frameSize.height - _designSize.height * _viewScale) / 2};
    // Points (y up) to pixels (y down, origin top-left).
    _pointsToPixels = AffineTransform{_viewScale, 0, 0, -_viewScale, _viewOffset.x, _frameSize.height - _viewOffset.y};
}

Size Director::getVisibleSize() const { return _designSize; }

Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

Rect Director::getViewportInPixels() const {
    return Rect{_viewOffset.x, _viewOffset.y, _designSize.width * _viewScale, _designSize.height * _viewScale};
}

Vec2 Director::convertFramePixelToPoints(const Vec2& pixel) const { return _pointsToPixels.inverse().apply(pixel); }

}  // namespace engine
