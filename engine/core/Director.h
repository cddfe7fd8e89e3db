#pragma once
// The process-wide conductor: which scene runs, the frame loop and the view.
//
// One frame, step(dt):
//   1. input events queued since the last frame are delivered,
//   2. the scheduler ticks: per-frame updates by priority, actions, timers,
//   3. a scene replaced during the frame takes over,
//   4. the autorelease pool drains,
//   5. the running scene (or transition) is drawn into the canvas, if one is set.
//
// The view: the platform sets the frame size in pixels; the game sets a design
// resolution in points. With the show-all policy the whole design area is
// visible, scaled uniformly to fit the frame and centred (letterboxed). All
// node coordinates, touch locations and canvas vertices are in design points.
#include <cstdint>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class ActionManager;
class Canvas;
class EventDispatcher;
class Scene;
class Scheduler;

enum class ResolutionPolicy { ShowAll };

class Director {
public:
    static Director* getInstance();
    // Ends everything and restores the defaults, so each test starts afresh.
    static void resetForTests();

    // --- Scenes ---------------------------------------------------------------
    // Runs the first scene at once; with a scene already running, same as replaceScene.
    void runWithScene(Scene* scene);
    // The new scene (possibly a transition) takes over at the end of this frame's
    // scheduler tick, or of the next frame when called outside a frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting to take over, or null.
    Scene* getNextScene() const { return nextScene_; }
    bool isTransitionRunning() const;

    // --- The loop -------------------------------------------------------------
    // Runs exactly one frame of `dt` seconds (negative dt counts as 0).
    void step(float dt);
    // While paused, frames deliver input and draw but the scheduler does not tick.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // While stopped, step() does nothing; the platform loop stops calling it.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    // Exits and cleans up every scene, stops all actions, schedules and listeners,
    // drops queued input and drains the pool. The Director can run a scene again.
    void end();

    float getDeltaTime() const { return deltaTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // Not owned; null means frames are not drawn (logic tests, benchmarks).
    void setCanvas(Canvas* canvas) { canvas_ = canvas; }
    Canvas* getCanvas() const { return canvas_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const Color4B& getClearColor() const { return clearColor_; }

    // --- Services -------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // --- The view -------------------------------------------------------------
    // The frame (window or off-screen target) in pixels; set by the platform.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Resource pixels per point, for pictures and text rendering (not the view scale).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // The design size: the points scenes are laid out in.
    Size getWinSize() const { return designSize_; }
    Size getWinSizeInPixels() const { return designSize_ * contentScaleFactor_; }
    // What the player sees, in points; with show-all, the whole design area.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design point.
    float getViewScale() const { return viewScale_; }
    // The frame pixels the design area covers, origin top-left.
    Rect getViewportInPixels() const;
    // World points to frame pixels (origin top-left, y down): what a Canvas applies.
    const AffineTransform& getPointsToPixels() const { return pointsToPixels_; }
    // A frame pixel (origin top-left, y down) to world points: for mouse and touch input.
    Vec2 convertFramePixelToPoints(const Vec2& pixel) const;

private:
    Director();
    ~Director();
    void setNextScene();
    void updateView();
    void drawFrame();

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;

    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // retained
    Canvas* canvas_ = nullptr;
    Color4B clearColor_ = Color4B::BLACK;

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float contentScaleFactor_ = 1;
    float viewScale_ = 1;
    Vec2 viewOffset_;  // pixels from the frame's bottom-left to the design area's
    AffineTransform pointsToPixels_;

    float animationInterval_ = 1.0f / 60;
    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool inFrame_ = false;
};

}  // namespace engine
