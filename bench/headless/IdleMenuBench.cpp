// Figure "idle_menu": the processor time of 10 s of the main menu left alone at 540x960
// on the software renderer, every frame going through the renderer as in a window,
// against the same 10 s with every frame drawn whole as before frames that show
// nothing new were skipped. Both are the real game as the command line runs it, on a
// player's second launch (the tutorial done, its popup seen), so the menu is the one a
// returning player leaves open: clouds drifting, "TAP TO START!" blinking.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/figure.h"
#include "engine/core/Singletons.h"
#include "engine/render/Renderer.h"
#include "game/core/Progress.h"
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopRunner.h"

namespace {

constexpr std::uint64_t kSettled = 300;  // the splash and the menu's entrance
constexpr std::uint64_t kIdleFrames = 600;

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct IdleRun {
    double cpuMs = 0;
    int framesDrawn = 0;
    double pixelsDrawn = 0;
};

IdleRun idleMenu(bool skipUnchanged) {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvern-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    IdleRun run;
    double from = 0, to = 0;
    engine::singletons::resetAll();
    {
        desktop::DesktopGame game;
        desktop::runDesktop("halvern-sports",
                            {"--headless", "--seed", "1", "--frames", std::to_string(kSettled + kIdleFrames + 1),
                             "--data-dir", folder, "--res-dir", HALVERN_RES_DIR},
                            game, [&](engine::MainLoopConfig& config) {
                                config.drawEveryFrame = true;
                                config.skipUnchangedFrames = skipUnchanged;
                                config.beforeFrame = [&](std::uint64_t frame) {
                                    if (frame == 0) {
                                        // A returning player: no tutorial, no first-launch popup.
                                        Progress& progress = Progress::getInstance();
                                        progress.setFlag(Progress::Flag::TUTORIAL_COMPLETED);
                                        progress.setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN);
                                    }
                                    engine::Renderer* renderer = engine::Renderer::getCurrent();
                                    if (frame > kSettled && renderer && renderer->lastFrameDrawn()) {
                                        ++run.framesDrawn;
                                        for (const SDL_Rect& area : renderer->lastFrameAreas())
                                            run.pixelsDrawn += static_cast<double>(area.w) * area.h;
                                    }
                                    if (frame == kSettled) from = processSeconds();
                                    if (frame == kSettled + kIdleFrames) to = processSeconds();
                                };
                            });
    }
    engine::singletons::resetAll();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    run.cpuMs = (to - from) * 1000;
    return run;
}

bench::FigureResult measureIdleMenu() {
    const IdleRun ours = idleMenu(true);
    const IdleRun reference = idleMenu(false);
    bench::FigureResult result;
    result.ours = ours.cpuMs;
    result.reference = reference.cpuMs;
    result.unit = "ms-cpu/10s";
    char note[256];
    std::snprintf(note, sizeof note,
                  "idle main menu at 540x960, software renderer: %d of %llu frames drew anything, %.1f %% of the "
                  "frame's pixels each on average (where something moved or changed)",
                  ours.framesDrawn, static_cast<unsigned long long>(kIdleFrames),
                  100 * ours.pixelsDrawn / static_cast<double>(kIdleFrames) / (540.0 * 960.0));
    result.note = note;
    return result;
}

const bool registered = bench::registerFigure("idle_menu", 0.15, measureIdleMenu);

}  // namespace
