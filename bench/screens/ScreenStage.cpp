/*
 * Sets up a whole game by hand and takes it down again. The constructor resets the singletons
 * before it fetches the Director, so the public pointers belong to the new game, and it sets the
 * frame size before running the scene. Because singletons are shared by the process, only one
 * stage can be in use at a time.
 */
#include "bench/screens/ScreenStage.h"

#include <filesystem>

#include <stdlib.h>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "game/core/SpaceDirector.h"

namespace bench {

ScreenStage::ScreenStage(int width, int height) {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvern-screens-XXXXXX").string();
    // mkdtemp fills in the X's in place and returns null on failure, which leaves the folder name
    // empty.
    dataDir_ = mkdtemp(pattern.data()) ? pattern : std::string();
    engine::singletons::resetAll();
    engine::KeyValueStore::closeInstance();
    uploads_ = engine::Renderer::createHeadless(width, height);
    engine::FileUtils::getInstance().setWritablePath(dataDir_);
    engine::SilentAudioEngine::install();
    director = engine::Director::getInstance();
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    director->setFrameSize({w, h});
    director->setDesignResolutionSize(w, h, engine::ResolutionPolicy::ShowAll);
    auto space = SpaceDirector::getInstance();
    engine::FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
    engine::FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
    director->setContentScaleFactor(space->getContentScaleFactor());
    director->setCanvas(&canvas);
    scene = engine::Scene::create();
    director->runWithScene(scene);
}

ScreenStage::~ScreenStage() {
    engine::singletons::resetAll();
    engine::KeyValueStore::closeInstance();
    // uploads_ is a member and goes only after this body, so the textures are released while their
    // renderer still exists.
    engine::TextureCache::getInstance().removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    engine::AudioEngine::setInstance(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

}  // namespace bench
