#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "game/app/GameScene.h"
#include "game/app/PreloadScreen.h"
#include "game/app/SceneAutoplay.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/GameKeys.h"
#include "game/core/GamePausable.h"
#include "game/core/GameServices.h"
#include "game/core/SpaceDirector.h"
#include "game/sound/SoundDirector.h"
#include "game/toolkit/VXTimers.h"
#include "game/toolkit/VXUserDefault.h"

namespace {

// Queues a picture for loading off the main thread; nothing waits for it.
void preloadTexture(const std::string& name) {
    engine::TextureCache::getInstance().addImageAsync(name, [](engine::Texture*) {});
}

void preloadFolder(const char* folder, std::initializer_list<const char*> names) {
    for (const char* name : names) preloadTexture(std::string(folder) + name + ".png");
}

}  // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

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

    auto space = SpaceDirector::getInstance();
    engine::FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
    director->setContentScaleFactor(space->getContentScaleFactor());

    auto* scene = engine::Scene::create();
    scene->addChild(PreloadScreen::create());
    director->runWithScene(scene);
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

    auto& settings = *VXUserDefault::getInstance();
    const int launches = settings.getIntegerForKey(game_keys::kSessionCount, 0);
    // The first launch starts the gift countdown; later launches would show the
    // banner ad, which the desktop has none of.
    if (launches == 0) VXTimers::start(game_keys::kGiftKey);
    settings.setIntegerForKey(game_keys::kSessionCount, launches + 1);
    analytics_events::sendSession(launches + 1);

    if (engine::Scene* game = createGameScene()) engine::Director::getInstance()->replaceScene(game);
}

engine::Scene* AppDelegate::createGameScene() {
    engine::Scene* scene = GameScene::createScene();
    if (scene && autoplay_ && !autoplayer_) autoplayer_ = std::make_unique<SceneAutoplay>(*autoplay_, autoplaySeed_);
    return scene;
}

void AppDelegate::preloadAssets() {
    SoundDirector::getInstance()->preload();
    preloadFolder("track_parts/", {"bonus_flag",
                                   "boost1",
                                   "boost2",
                                   "boost3",
                                   "coin_shadow",
                                   "dashed_line",
                                   "hurdles_flag",
                                   "javelin_throw_flag",
                                   "javelin_throw_marks",
                                   "jump_mark_01",
                                   "jump_mark_02",
                                   "jump_mark_03",
                                   "long_jump_flag",
                                   "long_jump_marks",
                                   "sand01",
                                   "sand02",
                                   "sand03",
                                   "sand04",
                                   "small_coin",
                                   "small_flag_base",
                                   "small_flag",
                                   "trak_part_flag_running",
                                   "arrows_build_up",
                                   "mark_on_sand",
                                   "sand_dust"});
    preloadFolder("main_menu/", {"leaderboards", "logo", "music_on", "music_off", "rate", "replay", "share", "facebook",
                                 "Twitter_button"});
    for (const char* name : {"gif/high_score_field.png", "gif/photo_frame.png", "buttons/watch_video_button.png",
                             "newitems/get_new_items_button.png", "newitems/get_new_items_icon.png",
                             "buttons/button_video_coins_empty.png", "buttons/icon_video_coins2.png"}) {
        preloadTexture(name);
    }
    preloadFolder("checkpoints/", {"big_play_button", "checkpoint_active", "checkpoint_black_border",
                                   "checkpoint_orange_border", "rounded_line_beginning", "runner_icon"});
    preloadFolder("gift/", {"active_gift_button", "gift_icon", "inactive_gift_button", "vdeo_gift_icon"});
    if (!VXUserDefault::getInstance()->getBoolForKey(game_keys::kTutorialCompleted, false)) {
        preloadFolder("tutorial/", {"repeat_button_with_text", "tutorial_complete", "got_it_button_with_text"});
    }
    auto space = SpaceDirector::getInstance();
    preloadTexture(space->getSpinePngFilePath("spine/javelin/javelin-"));
    preloadTexture(space->getSpinePngFilePath("spine/hardle/hardle-"));
    for (const char* skeleton : {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin",
                                 "spine/confeti/confeti", "spine/bag/bag", "spine/gift/gift"}) {
        space->preload_spine_json_data(skeleton);
    }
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
    for (engine::Node* child : running->getChildren()) pauseIfGame(child);
}

void AppDelegate::applicationDidEnterBackground() {
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    engine::Director::getInstance()->stopAnimation();
    pause_gameplay();
    if (VXUserDefault::getInstance()->getIntegerForKey(game_keys::kSessionCount, 0) == 1) {
        analytics_events::sendFirstLaunchQuit();
    }
}

void AppDelegate::applicationWillEnterForeground() {
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    engine::Director::getInstance()->startAnimation();
}
