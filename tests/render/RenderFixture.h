#pragma once
// Headless drawing for the renderer's tests: a software renderer of a small frame under
// the Director (frame = design size, content scale 1), a fresh resource root and writable
// folder in a temporary directory, and the engine log captured line by line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace render_test {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 100;
    static constexpr int kHeight = 80;
    static constexpr engine::Color4B kBackground{0, 0, 0, 255};

    void SetUp() override;
    void TearDown() override;

    // Runs a scene holding `content` for one frame and returns the frame's pixels.
    engine::Image drawFrame(engine::Node* content);
    // Steps frames until `done` holds, at most `maxFrames`; false if it never did.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 2000);

    // Writes a picture of w × h pixels into the resource root: left half `left`, right half `right`.
    std::string writePicture(const std::string& name, int w, int h, engine::Color4B left, engine::Color4B right);

    // A plain sprite filling `rect` (world points when added to the scene) in `colour`.
    static engine::Sprite* block(engine::Rect rect, engine::Color3B colour);

    // The pixel of the frame at world point (x, y) (y up from the bottom of the frame).
    static engine::Color4B at(const engine::Image& frame, float x, float y);

    std::filesystem::path root_;      // resource root (pictures and the test font)
    std::filesystem::path writable_;  // the writable directory
    std::unique_ptr<engine::Renderer> renderer_;
    std::vector<std::string> log_;
};

// Channels within `tolerance` of each other.
::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 2);

}  // namespace render_test
