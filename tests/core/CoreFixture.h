#pragma once
// A fresh Director with a running scene for every test, the engine log captured,
// and a check that every Ref made during the test is gone at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Canvas.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"

namespace coretest {

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::singletons::resetAll();
        refsBefore_ = engine::Ref::liveCount();
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override {
        engine::singletons::resetAll();
        engine::setLogSink(nullptr);
        EXPECT_EQ(engine::Ref::liveCount(), refsBefore_) << "Refs leaked by the test";
    }

    // Runs `frames` frames of `dt` seconds.
    void stepFrames(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) director->step(dt);
    }

    bool logged(const std::string& fragment) const {
        for (const std::string& line : logLines) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;

private:
    long refsBefore_ = 0;
};

// Records what nodes draw: one entry per drawTriangles call.
class RecordingCanvas : public engine::Canvas {
public:
    struct Call {
        engine::BlendMode blend;
        std::vector<engine::Vertex> vertices;
        int indexCount;
    };

    void beginFrame(engine::Color4B clear) override {
        ++frames;
        lastClear = clear;
        calls.clear();
    }
    void endFrame() override {}
    void drawTriangles(const engine::Texture*, engine::BlendMode blend, const engine::Vertex* vertices, int vertexCount,
                       const uint16_t*, int indexCount) override {
        calls.push_back(Call{blend, std::vector<engine::Vertex>(vertices, vertices + vertexCount), indexCount});
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}

    int frames = 0;
    engine::Color4B lastClear;
    std::vector<Call> calls;
};

}  // namespace coretest
