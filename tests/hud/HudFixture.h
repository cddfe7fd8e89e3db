#pragma once
// The game fixture with the HUD's shared state fresh for each test: the sound
// director, the launch flags and the confetti skeleton in the skeleton cache.
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/sound/SoundDirector.h"
#include "tests/fixtures/GameFixture.h"

namespace hudtest {

class HudFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "the built assets are missing";
        SpaceDirector::getInstance()->preload_spine_json_data("spine/confeti/confeti");
    }
    void TearDown() override { GameFixture::TearDown(); }

    // Runs whole seconds of frames at 60 per second.
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace hudtest
