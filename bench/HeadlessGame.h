#pragma once
// A fresh headless game for one run of a figure: its own data folder and settings
// store, every singleton started afresh, silent audio, a seeded random engine, and
// the director at the game's size class drawing a running scene into a canvas that
// drops the triangles. A software renderer stands by so pictures become textures and
// stay cached as in the game. The data folder goes when the run ends.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "bench/DroppingCanvas.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/core/SpaceDirector.h"

namespace bench {

class HeadlessGame {
public:
    explicit HeadlessGame(float width = 540, float height = 960) {
        std::string pattern = (std::filesystem::temp_directory_path() / "halvern-bench-XXXXXX").string();
        dataDir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::singletons::resetAll();
        engine::KeyValueStore::closeInstance();
        engine::FileUtils::getInstance().setWritablePath(dataDir_);
        uploads_ = engine::Renderer::createHeadless(static_cast<int>(width), static_cast<int>(height));
        engine::SilentAudioEngine::install();
        engine::Random::seed(1);
        director = engine::Director::getInstance();
        director->setFrameSize({width, height});
        director->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
        auto space = SpaceDirector::getInstance();
        engine::FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
        engine::FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
        director->setContentScaleFactor(space->getContentScaleFactor());
        director->setCanvas(&canvas);
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    ~HeadlessGame() {
        engine::singletons::resetAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::AutoreleasePool::getInstance().drain();
        engine::AudioEngine::setInstance(nullptr);
        engine::KeyValueStore::closeInstance();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        uploads_.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    DroppingCanvas canvas;

private:
    std::string dataDir_;
    std::unique_ptr<engine::Renderer> uploads_;
};

}  // namespace bench
