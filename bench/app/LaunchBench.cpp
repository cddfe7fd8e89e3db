// Figure "launch": a returning player's launch at 1080x1920, from the application's
// start to the first frame in which the main menu takes touches with everything
// preloaded: the splash with its preloading, the services, the launch count and the
// banner, the game scene built, and that first frame of the menu drawn in software
// at full size. Frames are paced at 60 Hz as on a display, so the pictures decode on
// their own thread while the splash shows, as in the game; the splash's frames are
// traversed but not rasterised (a phone's GPU draws them while the splash waits
// anyway). The figure is the main thread's work over the launch, the pacing's idle
// time left out; the note adds how long after the splash's two seconds the menu
// took touches, and the longest frame against the 50 ms budget of a frame. The
// sounds are decoded for real (SDL_mixer on its dummy device). The reference is the
// 1 s budget itself.
//
// Figure "launch_frames": the longest frame between the application's start and that
// first frame taking touches, the same launch at each size class (320x480, 540x960,
// 1080x1920), against the 50 ms budget of a frame. Each class launches kLaunchRepeats
// times and counts the median of its launches' longest frames, so one preemption on a
// loaded machine decides nothing; the note gives each class's median and the 95th
// percentile of all its frames. The splash's frames are traversed and the menu's first
// frame is stepped, but neither is rasterised in software: a frame's stall is the
// game's own work, not the drawing a graphics card does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/HeadlessGame.h"
#include "bench/figure.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameScene.h"
#include "game/app/Preloader.h"
#include "game/core/HostBridge.h"
#include "game/core/Progress.h"
#include "hosts/desktop/bridge/DesktopHost.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kDt = 1.0f / 60;
constexpr int kMostFrames = 600;
constexpr double kBudgetMilliseconds = 1000;
constexpr double kFrameBudgetMilliseconds = 50;

struct Launch {
    double busyMilliseconds = 0;
    double afterSplashMilliseconds = 0;
    double longestFrameMilliseconds = 0;
    std::vector<double> frameMilliseconds;
    bool reached = false;
};

// The menu takes touches: the game scene runs, no fade is playing and the preloading is done.
bool menuIsInteractive(const AppDelegate& app) {
    const engine::Director* director = engine::Director::getInstance();
    return GameScene::running() && !director->isTransitionRunning() && app.getPreloader() &&
           app.getPreloader()->isComplete();
}

Launch launchOnce(int width = kWidth, int height = kHeight) {
    // Its canvas takes the splash's frames.
    bench::HeadlessGame game(static_cast<float>(width), static_cast<float>(height));
    const auto renderer = engine::Renderer::createHeadless(width, height);  // draws the menu's first frame
    // A returning player: the tutorial done, the menu first.
    Progress::getInstance().setCount(Progress::Count::LAUNCHES, 1);
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    desktop::DesktopHostSettings host;
    host.dataFolder = host.picturesFolder = engine::FileUtils::getInstance().getWritablePath();

    Launch launch;
    const auto start = Clock::now();
    engine::AudioEngine::setInstance(engine::createAudioEngine(true));
    HostBridge::install(std::make_unique<desktop::DesktopHost>(host));
    {
        AppDelegate app;
        const bool launched = app.applicationDidFinishLaunching();
        launch.busyMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        for (int frame = 0; launched && frame < kMostFrames && !launch.reached; ++frame) {
            const auto frameStart = Clock::now();
            game.director->step(kDt);
            // The frame's own work; the software drawing of the menu below stands for
            // what a graphics card does in a millisecond, so it is not a frame's stall.
            const std::chrono::duration<double, std::milli> stepped = Clock::now() - frameStart;
            launch.longestFrameMilliseconds = std::max(launch.longestFrameMilliseconds, stepped.count());
            launch.frameMilliseconds.push_back(stepped.count());
            launch.reached = menuIsInteractive(app);
            if (launch.reached) {
                game.director->setCanvas(renderer.get());
                game.director->step(0);
            }
            const std::chrono::duration<double, std::milli> spent = Clock::now() - frameStart;
            launch.busyMilliseconds += spent.count();
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kDt));
        }
        launch.afterSplashMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count() -
                                         1000.0 * AppDelegate::kSplashSeconds;
        game.director->setCanvas(&game.canvas);
    }
    HostBridge::install(nullptr);
    return launch;
}

bench::FigureResult measureLaunch() {
    if (!std::filesystem::exists(std::string(HALVERN_RES_DIR) + "/HDR")) return {};  // assets not built
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Launch launch = launchOnce();
    if (!launch.reached) std::printf("launch bench: the menu never took touches\n");
    char note[240];
    std::snprintf(note, sizeof note,
                  "launch: the menu took touches %.0f ms after the splash's 2 s; longest frame %.1f ms of the %.0f "
                  "ms budget (%s)",
                  launch.afterSplashMilliseconds, launch.longestFrameMilliseconds, kFrameBudgetMilliseconds,
                  launch.longestFrameMilliseconds < kFrameBudgetMilliseconds ? "under" : "OVER");
    return {launch.busyMilliseconds, kBudgetMilliseconds, "ms of work", note};
}

constexpr int kLaunchRepeats = 3;

// The value below which `share` of `values` lie (nearest rank).
double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

bench::FigureResult measureLaunchFrames() {
    if (!std::filesystem::exists(std::string(HALVERN_RES_DIR) + "/HDR")) return {};  // assets not built
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string note = "launch_frames: the longest frame from the start to the first frame taking touches, median of " +
                       std::to_string(kLaunchRepeats) + " launches (95th percentile of all frames):";
    double longest = 0;
    for (auto [width, height] : {std::pair{320, 480}, {540, 960}, {kWidth, kHeight}}) {
        std::vector<double> longestOfEach, allFrames;
        for (int repeat = 0; repeat < kLaunchRepeats; ++repeat) {
            const Launch launch = launchOnce(width, height);
            if (!launch.reached)
                std::printf("launch_frames bench: the menu never took touches at %dx%d\n", width, height);
            longestOfEach.push_back(launch.longestFrameMilliseconds);
            allFrames.insert(allFrames.end(), launch.frameMilliseconds.begin(), launch.frameMilliseconds.end());
        }
        const double median = percentile(longestOfEach, 0.5);
        char part[80];
        std::snprintf(part, sizeof part, " %dx%d %.1f ms (%.1f)", width, height, median, percentile(allFrames, 0.95));
        note += part;
        longest = std::max(longest, median);
    }
    return {longest, kFrameBudgetMilliseconds, "ms", note};
}

const bool registered = bench::registerFigure("launch", 1.0, measureLaunch);
const bool registeredFrames = bench::registerFigure("launch_frames", 1.0, measureLaunchFrames);

}  // namespace
