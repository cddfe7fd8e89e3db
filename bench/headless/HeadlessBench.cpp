// Figure "headless": how fast the game plays headless when nobody looks at its frames,
// against the same seeded run drawn. Both are the real game from a fresh install as
// the command line runs it (`--headless --seed 1 --autoplay 40` at 540x960): the splash,
// the tutorial and the bot's attempts. The first 600 frames (launch, preloading) are
// left out of both; then the undrawn run is timed over 60,000 frames (1,000 s of game)
// and the drawn one over 300 frames, every one of them drawn by the software renderer.
// The figure is wall time per second of game; the target asks for at least 200 times
// the drawn run's pace (which is about real time), the budget of a headless simulation.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "engine/core/Singletons.h"
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopRunner.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSkipped = 600;
constexpr std::uint64_t kUndrawnFrames = 60000;
constexpr std::uint64_t kDrawnFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60;

// Wall milliseconds per second of game over the timed frames of one run.
double wallPerGameSecond(bool drawn) {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvern-bench-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data()) ? pattern : std::string();
    const std::uint64_t timed = drawn ? kDrawnFrames : kUndrawnFrames;
    Clock::time_point from, to;
    engine::singletons::resetAll();
    {
        desktop::DesktopGame game;
        desktop::runDesktop("halvern-sports",
                            {"--headless", "--seed", "1", "--autoplay", "40", "--frames",
                             std::to_string(kSkipped + timed + 1), "--data-dir", folder, "--res-dir", HALVERN_RES_DIR},
                            game, [&](engine::MainLoopConfig& config) {
                                config.beforeFrame = [&](std::uint64_t frame) {
                                    if (frame == kSkipped) from = Clock::now();
                                    if (frame == kSkipped + timed) to = Clock::now();
                                };
                                if (drawn) config.captureFrame = [](std::uint64_t frame) { return frame >= kSkipped; };
                            });
    }
    engine::singletons::resetAll();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    const double gameSeconds = static_cast<double>(timed) * kFrameSeconds;
    return std::chrono::duration<double, std::milli>(to - from).count() / gameSeconds;
}

bench::FigureResult measureHeadless() {
    bench::FigureResult result;
    result.ours = wallPerGameSecond(false);
    result.reference = wallPerGameSecond(true);
    result.unit = "ms/game-s";
    char note[256];
    std::snprintf(note, sizeof note,
                  "headless game at 540x960 (seed 1, bot +-40 ms): %.0f game seconds per wall second undrawn, that "
                  "is %.0fx real time (budget: 200x); %.2f drawn",
                  1000 / result.ours, 1000 / result.ours, 1000 / result.reference);
    result.note = note;
    return result;
}

const bool registered = bench::registerFigure("headless", 1.0 / 200, measureHeadless);

}  // namespace
