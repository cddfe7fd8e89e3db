/*
 * Checks the base page that full-screen layers build on: it swallows touches, makes its parts on
 * first request and keeps them, and fits a portrait frame into any screen shape. Each test gets a
 * fresh page from the fixture's scene, and the frame test repeats for several screen sizes.
 */
#include "game/widgets/UILayer.h"

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "tests/fixtures/GameFixture.h"

namespace {

class UILayerTest : public testing_support::GameFixture {
protected:
    UILayer* page() {
        UILayer* layer = UILayer::create();
        scene->addChild(layer);
        return layer;
    }
};

TEST_F(UILayerTest, ThePageClaimsEveryTouchSoNothingBelowHearsIt) {
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // The incremented count is above zero, so this listener would claim the touch as well as count
    // it.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    page();
    tap(270, 480);
    EXPECT_EQ(heardBelow, 0);
}

TEST_F(UILayerTest, PartsAreMadeOnceAndTheBaseNeverCallsBackOnExit) {
    UILayer* layer = page();
    EXPECT_EQ(layer->getBg(), layer->getBg());
    EXPECT_EQ(layer->getTitleLabel(), layer->getTitleLabel());
    EXPECT_EQ(layer->getBackButton(), layer->getBackButton());
    EXPECT_EQ(layer->getTitleLabel()->getString(), "TITLE X");
    // Each getter ran at least twice above, so a part made anew on a second call would push the
    // count past four.
    EXPECT_EQ(layer->getChildren().size(), 4u);  // frame, background, title, back button

    bool called = false;
    layer->animateOnExit([&] { called = true; });
    stepFrames(120);
    EXPECT_FALSE(called);
}

// The frame is the portrait 9:16 box: full width on a tall screen, full height on a wide one.
class UILayerFrameTest : public UILayerTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Set in the constructor because SetUp runs after it.
    UILayerFrameTest() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(UILayerFrameTest, TheFrameIsThePortraitBoxCentredOnTheLayer) {
    UILayer* layer = page();
    const engine::Size size = layer->getContentSize();
    const engine::Size frame = layer->getFrame()->getContentSize();
    // The two ratios are not exact inverses: a 540 x 960 layer gives 955.8 <= 960 and a frame
    // 955.8 high, while 960 x 540 gives one 303.75 wide.
    if (1.77f * size.width <= size.height) {
        EXPECT_FLOAT_EQ(frame.width, size.width);
        EXPECT_FLOAT_EQ(frame.height, 1.77f * size.width);
    } else {
        EXPECT_FLOAT_EQ(frame.width, 0.5625f * size.height);
        EXPECT_FLOAT_EQ(frame.height, size.height);
    }
    EXPECT_FLOAT_EQ(layer->getFrame()->getPosition().x, 0.5f * size.width);
    EXPECT_FLOAT_EQ(layer->getFrame()->getPosition().y, 0.5f * size.height);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UILayerFrameTest,
                         ::testing::Values(std::pair{320, 480}, std::pair{540, 960}, std::pair{1080, 1920},
                                           std::pair{960, 540}));

}  // namespace
