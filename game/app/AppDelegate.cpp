#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/files/FileUtils.h"
#include "game/app/GameScene.h"
#include "game/app/PreloadScreen.h"
#include "game/app/Preloader.h"
#include "game/app/SceneAutoplay.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/GamePausable.h"
#include "game/core/GameServices.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"

namespace {
constexpr const char* kPreloadKey = "preload_during_splash";
constexpr const char* kStopFramesKey = "stop_frames_in_background";
// A desktop window that lost focus stays in sight: its frames go on until the pause
// menu has come in, so the player sees the game paused, not a frozen frame.
constexpr float kPauseMenuInSeconds = 1.0f;
}  // namespace

AppDelegate::AppDelegate() = default;
// The preload callback captures a bare `this`, so it must leave the scheduler before the object
// goes.
AppDelegate::~AppDelegate() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void AppDelegate::initGLContextAttrs() { engine::Application::setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    // The runner has made the view already and set its design resolution to the
    // frame (show-all); keep both as they are.
    if (director->getDesignResolutionSize().width <= 0) {
        const engine::Size frame = director->getFrameSize();
        director->setDesignResolutionSize(frame.width, frame.height, engine::ResolutionPolicy::ShowAll);
    }
    director->setAnimationInterval(1.0f / 60.0f);
    // Space (and a pad's A) presses the button the keyboard focus is on; else it taps.
    director->getEventDispatcher()->setKeyClaim([](engine::KeyCode key) {
        GameScene* game = GameScene::running();
        return game && game->claimsKey(key);
    });

    auto space = SpaceDirector::getInstance();
    engine::FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
    director->setContentScaleFactor(space->getContentScaleFactor());

    auto* scene = engine::Scene::create();
    auto* splash = PreloadScreen::create();
    scene->addChild(splash);
    director->runWithScene(scene);
    preloader_ = std::make_unique<Preloader>();
    splash_ = splash;
    director->getScheduler()->schedule(
        [this](float) {
            preloader_->runFor(kPreloadSecondsPerFrame);
            splash_->setProgress(preloader_->progress());
            if (preloader_->isComplete()) stopPreloadingDuringSplash();
        },
        this, kPreloadKey, 0, engine::Scheduler::REPEAT_FOREVER, 0, false);
    scene->runAction(engine::Sequence::create({
        engine::DelayTime::create(kSplashSeconds),
        engine::CallFunc::create([this] { didFinishLaunchingSplashScreen(); }),
    }));
    return true;
}

void AppDelegate::didFinishLaunchingSplashScreen() {
    if (afterSplash_) {
        afterSplash_();
        return;
    }
    preloadAssets();
    if (Analytics* analytics = Analytics::get()) analytics->initialise();
    if (GameServices* services = GameServices::get()) services->initialise();

    // The first launch starts the gift countdown; every later one shows the banner
    // (which waits for the tutorial to be completed).
    Progress::getInstance().completePendingChanges();
    const int launches = Progress::getInstance().countLaunch();
    if (launches != 1) AdManager::getInstance()->show_BannerAd();
    analytics_events::sendSession(launches);

    if (engine::Scene* game = createGameScene()) engine::Director::getInstance()->replaceScene(game);
}

engine::Scene* AppDelegate::createGameScene() {
    engine::Scene* scene = GameScene::createScene();
    // Made once, with the first scene that is created; later scenes keep the same autoplayer.
    if (scene && autoplay_ && !autoplayer_) autoplayer_ = std::make_unique<SceneAutoplay>(*autoplay_, autoplaySeed_);
    return scene;
}

void AppDelegate::preloadAssets() {
    if (!preloader_) preloader_ = std::make_unique<Preloader>();
    preloader_->finish();
    stopPreloadingDuringSplash();
}

void AppDelegate::stopPreloadingDuringSplash() {
    // Reached from the callback when preloading completes and again from preloadAssets, so it has
    // to tolerate a repeat.
    engine::Director::getInstance()->getScheduler()->unschedule(kPreloadKey, this);
    splash_ = nullptr;
}

void AppDelegate::pause_gameplay() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) return;
    // The game scene runs either as the scene itself or as a layer inside it.
    const auto pauseIfGame = [](engine::Node* node) {
        if (node->getTag() != GamePausable::kGameSceneTag) return;
        if (auto* game = dynamic_cast<GamePausable*>(node)) game->game_pause(true);
    };
    pauseIfGame(running);
    // Only direct children are looked at; a game layer nested deeper would not be paused.
    for (engine::Node* child : running->getChildren()) pauseIfGame(child);
}

void AppDelegate::applicationDidEnterBackground() {
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    pause_gameplay();
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->schedule([director](float) { director->stopAnimation(); }, this, kStopFramesKey, 0, 0,
                                       kPauseMenuInSeconds, false);
    if (Progress::getInstance().count(Progress::Count::LAUNCHES) == 1) {
        analytics_events::sendFirstLaunchQuit();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    engine::Director* director = engine::Director::getInstance();
    director->getScheduler()->unschedule(kStopFramesKey, this);
    director->startAnimation();
}
