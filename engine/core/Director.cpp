/*
 * Owns the scheduler, action manager and event dispatcher, and drives them one frame at a time
 * through step(). A scene change is normally parked in nextScene_ and carried out by
 * setNextScene() after the scheduler tick, so running callbacks do not lose their scene midway.
 * The view functions keep the frame and design sizes, and updateView() derives from them the
 * scale, offset and transform that drawing and input conversion share; whatever changes either
 * size must call it.
 */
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
// Serves as both frame and design size, so the view starts at scale 1 with no bars.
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
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()),
      frameSize_(kDefaultFrame),
      designSize_(kDefaultFrame) {
    // Actions advance from inside the scheduler's tick, so pausing, which skips that tick, halts
    // them as well.
    scheduler_->setBetweenUpdatesAndTimers([this](float dt) { actionManager_->update(dt); });
    updateView();
}

Director::~Director() {
    // end() calls into all three services, so it has to come before they are deleted.
    end();
    delete eventDispatcher_;
    delete actionManager_;
    delete scheduler_;
}

void Director::resetForTests() {
    Director* d = getInstance();
    d->end();
    d->canvas_ = nullptr;
    d->clearColor_ = Color4B::BLACK;
    d->frameSize_ = kDefaultFrame;
    d->designSize_ = kDefaultFrame;
    d->policy_ = ResolutionPolicy::ShowAll;
    d->contentScaleFactor_ = 1;
    d->animationInterval_ = 1.0f / 60;
    d->deltaTime_ = 0;
    d->totalFrames_ = 0;
    d->paused_ = false;
    d->animating_ = true;
    d->scheduler_->setTimeScale(1);
    d->eventDispatcher_->setEnabled(true);
    d->updateView();
}

// --- Scenes ------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::runWithScene: null scene; ignored");
        return;
    }
    if (runningScene_ != nullptr || nextScene_ != nullptr) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    nextScene_ = scene;
    // With no scene running there is nothing to wait for, so the switch happens at once;
    // setNextScene() gives back the reference taken above.
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::replaceScene: null scene; ignored");
        return;
    }
    if (scene == runningScene_) {
        log("Director::replaceScene: the scene is already running; ignored");
        return;
    }
    // Retained before the waiting scene is released: if both are the same scene, the opposite
    // order could destroy it.
    scene->retain();
    if (nextScene_) nextScene_->release();  // the later replacement wins
    nextScene_ = scene;
}

bool Director::isTransitionRunning() const { return runningScene_ && runningScene_->isTransition(); }

// Requires nextScene_ to be set. Leaving a plain scene for another plain scene exits the old and
// enters the new; a transition taking over from a plain scene receives that scene as its out scene
// instead of having it exited here.
void Director::setNextScene() {
    RefPtr<Scene> incoming(nextScene_);
    nextScene_->release();
    nextScene_ = nullptr;
    // Keeps the old scene alive through its exit callbacks, after runningScene_ has let go of it.
    // It is null for the first scene, and the casts below then give null too.
    RefPtr<Scene> outgoing(runningScene_);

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
    if (runningScene_) runningScene_->release();
    runningScene_ = incoming.get();
    runningScene_->retain();

    // An outgoing transition is exited whatever follows it; a plain scene is exited here unless a
    // transition takes over from it.
    if (outgoing && (!incomingTransition || outgoingTransition)) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    // A handed-over scene was entered during its transition, so a second onEnter() is skipped and
    // it just learns that the transition is over.
    if (!handOver) incoming->onEnter();
    if (!incomingTransition) incoming->onEnterTransitionDidFinish();
}

// --- The loop ----------------------------------------------------------------

void Director::step(float dt) {
    if (!animating_) return;
    // A nested frame could switch scenes and drain the pool while the outer frame's callbacks
    // still use those objects.
    if (inFrame_) {
        log("Director::step: called from inside a frame; ignored");
        return;
    }
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    inFrame_ = true;
    deltaTime_ = dt;

    eventDispatcher_->dispatchQueued(runningScene_, runningScene_ && !runningScene_->isTransition());
    if (!paused_) scheduler_->update(dt);
    // This lies outside the pause check, so scenes can be replaced while paused. Draining after
    // the switch also covers objects autoreleased by exit callbacks, and drawing comes last so the
    // frame shows the new scene.
    if (nextScene_) setNextScene();
    AutoreleasePool::getInstance().drain();
    if (canvas_) drawFrame();

    ++totalFrames_;
    inFrame_ = false;
}

void Director::drawFrame() {
    canvas_->setPointsToPixels(pointsToPixels_);
    canvas_->beginFrame(clearColor_);
    if (runningScene_) runningScene_->visit(*canvas_, AffineTransform::IDENTITY, false);
    canvas_->endFrame();
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() { animating_ = true; }

void Director::setAnimationInterval(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        log("Director::setAnimationInterval: %g is not a positive time; ignored", static_cast<double>(seconds));
        return;
    }
    animationInterval_ = seconds;
}

void Director::end() {
    if (nextScene_) {
        Scene* next = nextScene_;
        // The member is cleared before the release, so code run by the scene's destruction does
        // not find a dying scene in nextScene_.
        nextScene_ = nullptr;
        next->release();
    }
    if (runningScene_) {
        RefPtr<Scene> scene(runningScene_);
        runningScene_->release();
        runningScene_ = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    // The services are emptied after the exit callbacks, which may still use them; whatever those
    // callbacks registered is removed here too.
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->clearQueue();
    AutoreleasePool::getInstance().drain();
}

// --- The view ----------------------------------------------------------------

void Director::setFrameSize(const Size& pixels) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(pixels.width > 0 && pixels.height > 0)) {
        log("Director::setFrameSize: %gx%g is not a frame size; ignored", static_cast<double>(pixels.width),
            static_cast<double>(pixels.height));
        return;
    }
    frameSize_ = pixels;
    updateView();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) {
        log("Director::setDesignResolutionSize: %gx%g is not a design size; ignored", static_cast<double>(width),
            static_cast<double>(height));
        return;
    }
    designSize_ = Size{width, height};
    policy_ = policy;
    updateView();
}

void Director::setContentScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0) {
        log("Director::setContentScaleFactor: %g is not a positive factor; ignored", static_cast<double>(factor));
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::updateView() {
    // Show all: the largest uniform scale at which the whole design area fits,
    // centred with bars on the two sides that are too long.
    viewScale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    viewOffset_ = Vec2{(frameSize_.width - designSize_.width * viewScale_) / 2,
                       (frameSize_.height - designSize_.height * viewScale_) / 2};
    // Points (y up) to pixels (y down, origin top-left).
    pointsToPixels_ = AffineTransform{viewScale_, 0, 0, -viewScale_, viewOffset_.x, frameSize_.height - viewOffset_.y};
}

Size Director::getVisibleSize() const { return designSize_; }

Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

Rect Director::getViewportInPixels() const {
    // The bars are equal on opposite sides, so the bottom-left offset also serves as the top-left
    // one.
    return Rect{viewOffset_.x, viewOffset_.y, designSize_.width * viewScale_, designSize_.height * viewScale_};
}

// Pixels in the bars give points outside the design area rather than being clamped. The inverse
// exists because the setters keep both sizes, and so the scale, above zero.
Vec2 Director::convertFramePixelToPoints(const Vec2& pixel) const { return pointsToPixels_.inverse().apply(pixel); }

}  // namespace engine
