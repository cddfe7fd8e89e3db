// Figure "gameplay": the busiest frame of the game - the gold rush track with all its
// coins, its full scenery and the athlete, played by the perfect bot - as the
// Director steps it (the layer's update, actions, skeletons, the scenery's recycling
// and the whole scene handed to a canvas that drops the triangles), against the same
// frames of the bare track loop: the same gold rush track without its coins, scenery,
// athlete or rules, scrolled as the played frames scrolled it, asked each frame what
// the layer asks of it (visibility, the part and element under the athlete, the end in
// view) and drawn the same way.
// Beside it: the absolute cost of a frame against the 0.5 ms budget, and whether a
// steady frame allocates.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "bench/DroppingCanvas.h"
#include "bench/core/AllocationCounter.h"
#include "bench/figure.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/gameplay/AutoplayBot.h"
#include "game/gameplay/CustomFollow.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"
#include "game/themes/Theme.h"
#include "game/track/Track.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540, kHeight = 960;
constexpr float kDt = 1.0f / 60;
constexpr int kWarmUpFrames = 90;  // the run-up to the first coins
constexpr int kFrames = 900;       // fifteen seconds over hurdles and rows of coins
constexpr int kRepeats = 3;
constexpr double kBudgetMicroseconds = 500;

// A fresh headless game for each gold rush: data folder, store, director, silent audio.
class GoldRushStage {
public:
    GoldRushStage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvern-gameplay-XXXXXX").string();
        dataDir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        reset();
        engine::FileUtils::getInstance().setWritablePath(dataDir_);
        engine::SilentAudioEngine::install();
        engine::Random::seed(1);
        attempt_setup::setSeedSource([] { return 1u; });
        director = engine::Director::getInstance();
        director->setFrameSize({kWidth, kHeight});
        director->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::ShowAll);
        auto space = SpaceDirector::getInstance();
        engine::FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
        engine::FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
        director->setContentScaleFactor(space->getContentScaleFactor());
        director->setCanvas(&canvas);
        for (const char* skeleton : {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin"}) {
            space->preload_spine_json_data(skeleton);
        }
        Game::getInstance()->setIsGoldRush(true);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        layer = GameplayLayer::create();
        if (!layer || !space->get_spine_data_from_cache(Player::kSkeletonName)) return;
        scene->addChild(layer);
        layer->start();
        ready = true;
    }
    ~GoldRushStage() {
        Game::getInstance()->setIsGoldRush(false);
        attempt_setup::setSeedSource({});
        reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        engine::AudioEngine::setInstance(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
    GoldRushStage(const GoldRushStage&) = delete;
    GoldRushStage& operator=(const GoldRushStage&) = delete;

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    GameplayLayer* layer = nullptr;
    bench::DroppingCanvas canvas;
    bool ready = false;

private:
    static void reset() {
        engine::Director::resetForTests();
        SpaceDirector::resetForTests();
        ShopManager::resetForTests();
        SoundDirector::resetForTests();
        engine::KeyValueStore::closeInstance();
    }
    std::string dataDir_;
};

// Where the played frames had the athlete and the camera.
struct FramePlace {
    float athleteX;
    float layerX;
};

struct PlayedRun {
    double microsecondsPerFrame = std::numeric_limits<double>::max();
    double allocationsPerFrame = 0;
    int allocatingFrames = 0;
    std::vector<FramePlace> places;
};

PlayedRun playGoldRush() {
    PlayedRun run;
    GoldRushStage stage;
    if (!stage.ready) return run;
    AutoplayBot bot(stage.layer, AutoplaySkill{}, 1);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        bot.beforeFrame(kDt);
        stage.director->step(kDt);
    }
    Clock::duration spent{};
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (int frame = 0; frame < kFrames; ++frame) {
        bot.beforeFrame(kDt);  // the player is not part of the frame
        const std::uint64_t allocations = bench::allocationCount();
        const auto start = Clock::now();
        stage.director->step(kDt);
        spent += Clock::now() - start;
        run.allocatingFrames += bench::allocationCount() != allocations;
        run.places.push_back({stage.layer->player->getPositionX(), stage.layer->getPositionX()});
    }
    run.allocationsPerFrame = static_cast<double>(bench::allocationCount() - allocationsBefore) / kFrames;
    run.microsecondsPerFrame = std::chrono::duration<double, std::micro>(spent).count() / kFrames;
    if (stage.layer->is_finished) std::printf("gameplay bench: the bot fell in the gold rush\n");
    return run;
}

// The bare track over the same frames of a freshly laid gold rush.
double bareTrackLoop(const std::vector<FramePlace>& places) {
    GoldRushStage stage;
    if (!stage.ready) return 0;
    for (int frame = 0; frame < kWarmUpFrames; ++frame) stage.director->step(kDt);
    GameplayLayer* layer = stage.layer;
    // Only the track stays: no rules, no scenery, no athlete (a plain node stands in), no coins.
    layer->unscheduleUpdate();
    if (layer->theme) layer->theme->removeFromParent();
    engine::Node* standIn = engine::Node::create();
    layer->world->addChild(standIn);
    layer->player->removeFromParent();
    for (Track* track : layer->tracks) {
        for (const auto& part : track->getParts()) {
            for (const auto& element : part->getElements()) {
                if (element->getKind() == ELEMENT_COIN) element->removeAllChildren();
            }
        }
    }
    const engine::Node* anchor = layer->camera->getAnchor();
    long found = 0;
    const auto start = Clock::now();
    for (const FramePlace& place : places) {
        standIn->setPositionX(place.athleteX);
        layer->setPositionX(place.layerX);
        for (Track* track : layer->tracks) {
            track->regulate_visibility();
            found += track->interact_trackpart_with_player(standIn) != nullptr;
            found += track->interact_trackpart_element_with_player(standIn) != nullptr;
            found += track->is_close_to_end(anchor);
        }
        stage.director->step(kDt);
    }
    const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
    if (found < 0) std::printf("%ld\n", found);  // keeps the queries alive
    return spent.count() / static_cast<double>(places.size());
}

bench::FigureResult measureGameplay() {
    PlayedRun best;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        PlayedRun run = playGoldRush();
        if (run.places.empty()) return {};
        if (run.microsecondsPerFrame < best.microsecondsPerFrame) best = std::move(run);
    }
    double reference = std::numeric_limits<double>::max();
    for (int repeat = 0; repeat < kRepeats; ++repeat) reference = std::min(reference, bareTrackLoop(best.places));
    char note[200];
    std::snprintf(
        note, sizeof note,
        "gameplay frame: %.1f us of the %.0f us budget (%s); %.2f allocations a frame, all in %d of %d frames",
        best.microsecondsPerFrame, kBudgetMicroseconds,
        best.microsecondsPerFrame < kBudgetMicroseconds ? "under" : "OVER", best.allocationsPerFrame,
        best.allocatingFrames, kFrames);
    return {best.microsecondsPerFrame, reference, "us/frame", note};
}

const bool registered = bench::registerFigure("gameplay", 3.0, measureGameplay);

}  // namespace
