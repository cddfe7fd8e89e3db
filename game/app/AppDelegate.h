#pragma once
// The game's application object: display set-up from the screen's size class, the
// splash for two seconds, then what comes after the splash.
#include <functional>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    static constexpr float kSplashSeconds = 2.0f;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // After the splash: preload, start the services, count the launch, open the game.
    virtual void didFinishLaunchingSplashScreen();
    void preloadAssets();
    void pause_gameplay();

    // Builds the first game scene after the splash (the host decides which scene
    // that is); without one the splash stays.
    using SceneFactory = std::function<engine::Scene*()>;
    void setGameSceneFactory(SceneFactory factory) { sceneFactory_ = std::move(factory); }
    // Replaces the whole after-splash sequence (tests of the splash alone).
    void setAfterSplash(std::function<void()> afterSplash) { afterSplash_ = std::move(afterSplash); }

private:
    SceneFactory sceneFactory_;
    std::function<void()> afterSplash_;
};
