#pragma once
// The game's application object: display set-up from the screen's size class, the
// splash for two seconds, then what comes after the splash.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "game/gameplay/AutoplayBot.h"

namespace engine {
class Scene;
}
class SceneAutoplay;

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

    AppDelegate();
    ~AppDelegate() override;

    // Lets the bot play the game from the first scene on (the host's --autoplay).
    void setAutoplay(AutoplaySkill skill, std::uint32_t seed) {
        autoplay_ = skill;
        autoplaySeed_ = seed;
    }
    // Replaces the whole after-splash sequence (tests of the splash alone).
    void setAfterSplash(std::function<void()> afterSplash) { afterSplash_ = std::move(afterSplash); }

protected:
    // The game scene that follows the splash; null keeps the splash.
    virtual engine::Scene* createGameScene();

private:
    std::optional<AutoplaySkill> autoplay_;
    std::uint32_t autoplaySeed_ = 1;
    std::unique_ptr<SceneAutoplay> autoplayer_;
    std::function<void()> afterSplash_;
};
