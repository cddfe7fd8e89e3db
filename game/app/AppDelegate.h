#pragma once
// The game's application object: display set-up from the screen's size class, the
// splash for two seconds, then what comes after the splash.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/RefPtr.h"
#include "game/app/PreloadScreen.h"
#include "game/gameplay/AutoplayBot.h"

namespace engine {
class Scene;
}
class Preloader;
class SceneAutoplay;

class AppDelegate : public engine::Application {
public:
    static constexpr float kSplashSeconds = 2.0f;
    // The preloading's share of each splash frame: half a frame at 60 Hz.
    static constexpr double kPreloadSecondsPerFrame = 0.008;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // After the splash: preload, start the services, count the launch, open the game.
    virtual void didFinishLaunchingSplashScreen();
    // Loads what the game needs before its first scene. It starts with the splash, a
    // slice each frame, so that nothing is left when the splash ends and no frame of
    // the splash stalls; this finishes whatever is left.
    void preloadAssets();
    const Preloader* getPreloader() const { return preloader_.get(); }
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
    void stopPreloadingDuringSplash();

    std::optional<AutoplaySkill> autoplay_;
    std::uint32_t autoplaySeed_ = 1;
    std::unique_ptr<SceneAutoplay> autoplayer_;
    std::unique_ptr<Preloader> preloader_;
    engine::RefPtr<PreloadScreen> splash_;  // while the splash shows how far the preloading is
    std::function<void()> afterSplash_;
};
