#include "bench/screens/ScreenFigure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "bench/HeadlessGame.h"
#include "bench/core/AllocationCounter.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/core/SpaceDirector.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kDt = 1.0f / 60;
constexpr int kBuilds = 30;
constexpr int kRepeats = 3;
// Two seconds of game for the entry to settle, then ten seconds counted.
constexpr int kSettleFrames = 120;
constexpr int kSteadyFrames = 600;
constexpr double kBudgetMilliseconds = 5;
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";

// Nothing is positioned and all texts share one size, so this is the least the screen's content
// can cost. A picture listed twice gives two sprites.
engine::Node* buildBare(const ScreenCase& screen) {
    engine::Layer* layer = engine::Layer::create();
    const float fontSize = SpaceDirector::getInstance()->getScaledFontSize(50);
    for (const char* picture : screen.pictures) layer->addChild(engine::Sprite::create(picture));
    for (const char* text : screen.texts) layer->addChild(engine::Label::createWithTTF(text, kFont, fontSize));
    return layer;
}

// Best of the repeats of the mean time of one build and its first frame, in milliseconds.
double millisecondsToBuild(HeadlessGame& stage, const std::function<engine::Node*()>& build) {
    double best = std::numeric_limits<double>::max();
    // Each repeat gives a mean of 30 builds and the lowest mean wins: 2.4, 2.1 and 2.6 ms give
    // 2.1. A repeat disturbed by other work on the machine is dropped that way.
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        Clock::duration spent{};
        for (int i = 0; i < kBuilds; ++i) {
            const auto start = Clock::now();
            engine::Node* screen = build();
            stage.scene->addChild(screen);
            stage.director->step(kDt);
            spent += Clock::now() - start;
            // Removal and draining come after the clock is read, so teardown is not counted. The
            // screen pointer must not be used after the drain.
            screen->removeFromParent();
            engine::AutoreleasePool::getInstance().drain();
        }
        best = std::min(best, std::chrono::duration<double, std::milli>(spent).count() / kBuilds);
    }
    return best;
}

// Heap allocations over the steady frames of a shown screen whose entry has settled.
std::uint64_t steadyAllocations(HeadlessGame& stage, const ScreenCase& screen) {
    engine::Node* shown = screen.build();
    stage.scene->addChild(shown);
    for (int frame = 0; frame < kSettleFrames; ++frame) stage.director->step(kDt);
    const std::uint64_t before = bench::allocationCount();
    for (int frame = 0; frame < kSteadyFrames; ++frame) stage.director->step(kDt);
    // The total over all the steady frames, not a count per frame.
    const std::uint64_t allocations = bench::allocationCount() - before;
    shown->removeFromParent();
    stage.director->step(kDt);
    return allocations;
}

}  // namespace

FigureResult measureScreens(const std::string& what, const std::vector<ScreenCase>& screens) {
    HeadlessGame stage(kWidth, kHeight);
    // The game preloads these pictures while its splash shows; fonts warm on the first build.
    for (const ScreenCase& screen : screens) {
        for (const char* picture : screen.pictures) engine::TextureCache::getInstance().addImage(picture);
        millisecondsToBuild(stage, screen.build);
    }
    double ours = 0, reference = 0, slowest = 0;
    std::string perScreen;
    for (const ScreenCase& screen : screens) {
        const double built = millisecondsToBuild(stage, screen.build);
        ours += built;
        reference += millisecondsToBuild(stage, [&screen] { return buildBare(screen); });
        slowest = std::max(slowest, built);
        char line[120];
        std::snprintf(line, sizeof line, "%s%s %.2f ms, %llu allocations", perScreen.empty() ? "" : "; ", screen.name,
                      built, static_cast<unsigned long long>(steadyAllocations(stage, screen)));
        perScreen += line;
    }
    char note[1000];
    std::snprintf(note, sizeof note,
                  "%s at %dx%d, built with their first frame: %.2f ms in all, %.2f ms for the same pictures and "
                  "texts built bare; allocations over %d steady frames: %s",
                  what.c_str(), kWidth, kHeight, ours, reference, kSteadyFrames, perScreen.c_str());
    // The figure is the slowest screen against the budget of building one: the bare
    // build runs the same engine code, so beside it a ratio would only restate itself.
    return {slowest, kBudgetMilliseconds, "ms (slowest screen)", note};
}

}  // namespace bench
