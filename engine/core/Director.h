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
    Scene* getRunningScene() const { return _runningScene; }
    // The scene waiting to take over, or null.
    Scene* getNextScene() const { return _nextScene; }
    bool isTransitionRunning() const;

    // --- The loop -------------------------------------------------------------
    // Runs exactly one frame of `dt` seconds (negative dt counts as 0).
    void step(float dt);
    // While paused, frames deliver input and draw but the scheduler does not tick.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // While stopped, step() does nothing; the platform loop stops calling it.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return _animationInterval; }
    // Exits and cleans up every scene, stops all actions, schedules and listeners,
    // drops queued input and drains the pool. The Director can run a scene again.
    void end();

    float getDeltaTime() const { return _deltaTime; }
    std::uint64_t getTotalFrames() const { return _totalFrames; }

    // Not owned; null means frames are not drawn (logic tests, benchmarks).
    void setCanvas(Canvas* canvas) { _canvas = canvas; }
    Canvas* getCanvas() const { return _canvas; }
    void setClearColor(const Color4B& color) { _clearColor = color; }
    const Color4B& getClearColor() const { return _clearColor; }

    // --- Services -------------------------------------------------------------
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // --- The view -------------------------------------------------------------
    // The frame (window or off-screen target) in pixels; set by the platform.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Resource pixels per point, for pictures and text rendering (not the view scale).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // The design size: the points scenes are laid out in.
    Size getWinSize() const { return _designSize; }
    Size getWinSizeInPixels() const { return _designSize * _contentScaleFactor; }
    // What the player sees, in points; with show-all, the whole design area.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design point.
    float getViewScale() const { return _viewScale; }
    // The frame pixels the design area covers, origin top-left.
    Rect getViewportInPixels() const;
    // World points to frame pixels (origin top-left, y down): what a Canvas applies.
    const AffineTransform& getPointsToPixels() const { return _pointsToPixels; }
    // A frame pixel (origin top-left, y down) to world points: for mouse and touch input.
    Vec2 convertFramePixelToPoints(const Vec2& pixel) const;

private:
    Director();
    ~Director();
    void setNextScene();
    void updateView();
    void drawFrame();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;

    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // retained
    Canvas* _canvas = nullptr;
    Color4B _clearColor = Color4B::BLACK;

    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::ShowAll;
    float _contentScaleFactor = 1;
    float _viewScale = 1;
    Vec2 _viewOffset;  // pixels from the frame's bottom-left to the design area's
    AffineTransform _pointsToPixels;

    float _animationInterval = 1.0f / 60;
    float _deltaTime = 0;
    std::uint64_t _totalFrames = 0;
    bool _paused = false;
    bool _animating = true;
    bool _inFrame = false;
};

}  // namespace engine
