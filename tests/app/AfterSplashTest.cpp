#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/render/TextureCache.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameScene.h"
#include "game/app/PreloadScreen.h"
#include "game/app/Preloader.h"
#include "game/athlete/Player.h"
#include "game/core/GamePausable.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/sound/SoundDirector.h"
#include "tests/app/RecordingServices.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/ScriptedHost.h"

namespace {

using testing_support::Event;

// The application with a bare scene in place of the game, counting the scenes it builds.
class CountingApp : public AppDelegate {
public:
    int scenesBuilt = 0;

protected:
    engine::Scene* createGameScene() override {
        ++scenesBuilt;
        return engine::Scene::create();
    }
};

// Adds recorded analytics and a scripted host to the game fixture. The base SetUp runs first and
// the base TearDown last, so these additions live inside its lifetime.
class AfterSplashTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Analytics::install(std::make_unique<testing_support::RecordingAnalytics>(&events));
        host = &testing_support::installScriptedHost();
    }
    void TearDown() override {
        // The recorder writes through a pointer into this fixture's events, so it is removed while
        // that vector still exists.
        Analytics::install(nullptr);
        GameFixture::TearDown();
    }

    // Launches the application and lets the splash run out.
    void launch() {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        stepFrames(125);
    }

    // Steps frames until the preloading is complete: its pictures decode on a thread of
    // their own, in wall time. True unless a minute was not enough.
    bool stepUntilPreloaded(const std::function<void()>& eachFrame = [] {}) {
        // The steady clock keeps the limit at sixty seconds even if the system time is changed
        // meanwhile.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!app.getPreloader()->isComplete() && std::chrono::steady_clock::now() < giveUp) {
            // Frames must keep running while the other thread decodes, and the short sleep below
            // gives that thread time. The callback runs after each frame, so a caller can check
            // the states in between.
            stepFrames(1);
            eachFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return app.getPreloader()->isComplete();
    }

    // Searches the host's whole recorded list, so a banner asked for at any moment since recording
    // began counts.
    bool bannerShown() const {
        return std::any_of(host->calls.begin(), host->calls.end(),
                           [](const testing_support::HostCall& call) { return call.name == "showAd"; });
    }

    CountingApp app;
    std::vector<Event> events;
    testing_support::ScriptedHost* host = nullptr;
};

TEST_F(AfterSplashTest, TheFirstLaunchStartsTheGiftTimerWithoutABannerAndCountsItself) {
    launch();
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::LAUNCHES), 1);
    EXPECT_NE(Progress::getInstance().giftTimerStart(), 0);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(events, (std::vector<Event>{{"GAME", "SESSIONS", "1", 0}}));
    EXPECT_EQ(app.scenesBuilt, 1);
}

TEST_F(AfterSplashTest, TheSecondLaunchShowsTheBannerAndCountsOnward) {
    Progress::getInstance().setCount(Progress::Count::LAUNCHES, 1);
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    launch();
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::LAUNCHES), 2);
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(Progress::getInstance().giftTimerStart(), 0);
    EXPECT_EQ(events.back(), (Event{"GAME", "SESSIONS", "2", 0}));
}

TEST_F(AfterSplashTest, PreloadingRunsDuringTheSplashAndShowsHowFarItIs) {
    if (!haveAssets()) GTEST_SKIP() << "assets not built";
    app.setAfterSplash([] {});  // the splash stays: the pictures' thread may take its time
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    stepFrames(1);  // the splash takes over
    ASSERT_FALSE(director->getRunningScene()->getChildren().empty());
    auto* splash = dynamic_cast<PreloadScreen*>(director->getRunningScene()->getChildren().front());
    ASSERT_NE(splash, nullptr);
    // After a single frame there must still be work left, otherwise the growth checked below would
    // prove nothing.
    EXPECT_LT(splash->getProgress(), 1);
    saveScreenshot("splash_preloading");

    // The bar only grows, and fills once everything is in.
    float last = splash->getProgress();
    ASSERT_TRUE(stepUntilPreloaded([&] {
        // Equal values are allowed, since a frame may pass without any step being finished.
        EXPECT_GE(splash->getProgress(), last);
        last = splash->getProgress();
    }));
    // The preloader can complete after the splash last updated its bar, so one more frame is
    // stepped before the bar is expected to be full.
    stepFrames(1);
    EXPECT_FLOAT_EQ(splash->getProgress(), 1);
}

TEST_F(AfterSplashTest, TheSplashWarmsThePicturesOfTheSceneryTheFirstSceneWillShow) {
    if (!haveAssets()) GTEST_SKIP() << "assets not built";
    struct Case {
        bool tutorialDone;
        int lastTheme;
        const char* sky;
    };
    // The tutorial runs in Rio; later the last attempt's scenery comes again (Egypt is 7).
    for (const Case& c : {Case{false, 7, "themes/rio_de_janeiro/sky.png"}, Case{true, 7, "themes/egypt/sky.png"}}) {
        engine::TextureCache::getInstance().removeAllTextures();
        Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, c.tutorialDone);
        Progress::getInstance().setLastTheme(c.lastTheme);
        Preloader preloader;
        preloader.runFor(0);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto& cache = engine::TextureCache::getInstance();
        while (!cache.getTextureForKey(c.sky) && std::chrono::steady_clock::now() < giveUp) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_NE(cache.getTextureForKey(c.sky), nullptr) << c.sky << " was never decoded and uploaded";
    }
}

TEST_F(AfterSplashTest, PreloadingLoadsSoundsPicturesAndSkeletonsInOrder) {
    if (!haveAssets()) GTEST_SKIP() << "assets not built";
    const std::vector<std::string> steps = Preloader().stepNames();
    const size_t sounds = SoundDirector::preloadedSounds().size();
    ASSERT_EQ(steps.size(), sounds + 25 + 9 + 7 + 6 + 4 + 3 + 2 + 6);
    EXPECT_EQ(steps.front(), "sound " + std::to_string(SoundDirector::preloadedSounds().front()));
    EXPECT_EQ(steps[sounds], "track_parts/bonus_flag.png");
    EXPECT_EQ(steps[steps.size() - 9], "tutorial/got_it_button_with_text.png");
    EXPECT_EQ(steps.back(), "spine/gift/gift");
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    EXPECT_EQ(Preloader().stepNames().size(), steps.size() - 3);  // no tutorial pictures once it is done

    app.preloadAssets();  // all at once, without a splash
    ASSERT_TRUE(stepUntilPreloaded());
    EXPECT_TRUE(engine::TextureCache::getInstance().getTextureForKey("main_menu/logo.png"));
    auto space = SpaceDirector::getInstance();
    for (const char* skeleton : {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin",
                                 "spine/confeti/confeti", "spine/bag/bag", "spine/gift/gift"}) {
        EXPECT_TRUE(space->get_spine_data_from_cache(skeleton)) << skeleton;
    }
    const auto calls = audio->describeCalls();
    EXPECT_NE(
        std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("preloadEffect") == 0; }),
        calls.end());
}

// Stands in for the game scene: being a Node lets it join the scene tree, being GamePausable lets
// it receive the pause, which it only counts.
struct PausableNode : engine::Node, GamePausable {
    int pauses = 0;
    void game_pause(bool) override { ++pauses; }
};

TEST_F(AfterSplashTest, GoingToTheBackgroundPausesTheGameAndReportsTheFirstLaunch) {
    launch();
    auto* game = new PausableNode();
    game->autorelease();
    game->setTag(GamePausable::kGameSceneTag);
    director->getRunningScene()->addChild(game);
    events.clear();
    app.applicationDidEnterBackground();
    EXPECT_EQ(game->pauses, 1);
    EXPECT_TRUE(director->isAnimating()) << "until the pause menu is in";
    stepFrames(70);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(events, (std::vector<Event>{{"FIRST_LAUNCH", "QUIT_FROM_DISCIPLINE", "RUNNING", 0}}));
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

// The application as the game runs it: after the splash the running scene holds the
// game scene, and going to the background pauses the attempt, which then waits for
// the player to resume it.
TEST_F(AfterSplashTest, GoingToTheBackgroundPausesTheRunningGameScene) {
    if (!haveAssets()) GTEST_SKIP() << "assets not built";
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    AppDelegate game;
    ASSERT_TRUE(game.applicationDidFinishLaunching());
    stepFrames(125);
    GameScene* scene = GameScene::running();
    ASSERT_NE(scene, nullptr);
    tap(10, 10);
    stepFrames(30);
    GameplayLayer* gameplay = scene->getGameplayLayer();
    ASSERT_TRUE(gameplay->is_started);
    ASSERT_FALSE(gameplay->is_paused);

    // The pause menu shows at once: the frames go on until it has come in, then stop.
    game.applicationDidEnterBackground();
    EXPECT_TRUE(gameplay->is_paused);
    ASSERT_NE(scene->getPauseLayer(), nullptr);
    const float x = gameplay->player->getPositionX();
    stepFrames(10);
    EXPECT_EQ(gameplay->player->getPositionX(), x);
    EXPECT_TRUE(director->isAnimating());
    stepFrames(60);
    EXPECT_FALSE(director->isAnimating());
    game.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    stepFrames(10);
    EXPECT_TRUE(scene->isPaused());

    // Back before the menu is in: the frames do not stop later.
    game.applicationDidEnterBackground();
    game.applicationWillEnterForeground();
    stepFrames(90);
    EXPECT_TRUE(director->isAnimating());
}

}  // namespace
