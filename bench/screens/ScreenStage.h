#pragma once
// A headless game of a given frame size drawing into a canvas that drops the
// triangles, with a fresh data folder, the silent audio engine and the size class set
// up as at launch. A software renderer stands by so pictures become textures as in the
// game (the texture cache keeps only pictures a renderer holds).
#include <memory>
#include <string>

#include "bench/DroppingCanvas.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace bench {

class ScreenStage {
public:
    ScreenStage(int width, int height);
    ~ScreenStage();
    ScreenStage(const ScreenStage&) = delete;
    ScreenStage& operator=(const ScreenStage&) = delete;

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    DroppingCanvas canvas;

private:
    std::string dataDir_;
    std::unique_ptr<engine::Renderer> uploads_;
};

}  // namespace bench
