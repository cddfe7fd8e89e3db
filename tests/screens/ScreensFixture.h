#pragma once
// The game fixture with the built assets required (the screens' buttons take their
// size from their pictures).
#include "tests/fixtures/GameFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace screenstest {

class ScreensFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "the built assets are missing";
    }

    // A tap on the middle of a node, as the player sees it.
    void tapOn(const engine::Node* node) {
        const engine::Rect box = screens_testing::worldBox(node);
        tap(box.getMidX(), box.getMidY());
    }
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace screenstest
