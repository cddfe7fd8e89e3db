// Figure "store": commits to the settings store per attempt, the whole game played
// headless by the perfect bot from a fresh profile (the first launch, its tutorial and
// every attempt after it, for ten minutes of play), against the budget of ten commits
// an attempt. Beside it: the store reads per frame, all served from memory.
#include <cstdio>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "bench/DroppingCanvas.h"
#include "bench/figure.h"
#include "engine/app/Platform.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/core/Progress.h"

namespace {

constexpr int kFrames = 60 * 60 * 10;
constexpr float kWidth = 540, kHeight = 960;
constexpr double kBudgetCommitsPerAttempt = 10;

struct Played {
    long commits = 0;
    int attempts = 0;
};

Played playFreshProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvern-store-XXXXXX").string();
    const std::string dataDir = mkdtemp(pattern.data()) ? pattern : std::string();
    engine::singletons::resetAll();
    engine::KeyValueStore::closeInstance();
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(dataDir);
    files.setResourceRoot(HALVERN_RES_DIR);
    engine::SilentAudioEngine::install();

    // The headless game as the main loop starts it, drawing into a canvas that drops
    // the triangles: the figure is about the store, not the rasteriser.
    Played played;
    {
        bench::DroppingCanvas canvas;
        engine::Platform::setHeadless(true);
        engine::Director* director = engine::Director::getInstance();
        director->setCanvas(&canvas);
        director->setFrameSize({kWidth, kHeight});
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
        AppDelegate app;
        app.setAutoplay(AutoplaySkill{}, 1);
        app.initGLContextAttrs();
        if (app.applicationDidFinishLaunching()) {
            for (int frame = 0; frame < kFrames; ++frame) director->step(1.0f / 60);
            played.commits = engine::KeyValueStore::getInstance().commitCount();
            // The attempts that ended, and the one still running.
            played.attempts = Progress::getInstance().count(Progress::Count::GAME_OVERS) + 1;
        }
        engine::singletons::resetAll();
        director->setCanvas(nullptr);
    }
    engine::KeyValueStore::closeInstance();
    engine::AudioEngine::setInstance(nullptr);
    files.setWritablePath("");
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return played;
}

bench::FigureResult measureStore() {
    const Played played = playFreshProfile();
    if (played.attempts == 0) {
        std::printf("store bench: the game did not start\n");
        return {};
    }
    const double perAttempt = static_cast<double>(played.commits) / played.attempts;
    char note[160];
    std::snprintf(note, sizeof note, "store: %ld commits over %d attempts in %d frames (%.3f a frame)", played.commits,
                  played.attempts, kFrames, static_cast<double>(played.commits) / kFrames);
    return {perAttempt, kBudgetCommitsPerAttempt, "commits/attempt", note};
}

const bool registered = bench::registerFigure("store", 1.0, measureStore);

}  // namespace
