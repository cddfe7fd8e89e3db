#pragma once
// The game's application object: display set-up from the screen's size class, the
// splash for two seconds, then what comes after the splash.
#include <functional>

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    static constexpr float kSplashSeconds = 2.0f;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // What runs when the splash has shown for its two seconds.
    virtual void didFinishLaunchingSplashScreen();

    // Replaces what follows the splash (tests, tools).
    void setAfterSplash(std::function<void()> afterSplash) { afterSplash_ = std::move(afterSplash); }

private:
    std::function<void()> afterSplash_;
};
