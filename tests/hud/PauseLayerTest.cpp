// The pause menu: its three buttons, the way in, and the way out that lets touches
// through only once the last button is out; its frame on a screen of any shape.
#include "game/hud/PauseLayer.h"

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "tests/hud/HudFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

// Makes a pause menu in an otherwise empty scene and follows it from its hidden start through the
// way in to its removal. Places are compared with the hidden and shown positions the menu itself
// keeps, at moments chosen to fall before, between and after its staggered moves. Whether the menu
// still holds touches is learned from a listener placed behind it, which has to be registered
// before the taps it should count. The shape tests reuse the same helpers with other screen sizes.
class PauseLayerTest : public hudtest::HudFixture {
protected:
    // The menu is only added here, not animated, so it stays at its hidden places until a test
    // calls animateOnEnter.
    PauseLayer* pause() {
        PauseLayer* made = PauseLayer::create();
        scene->addChild(made, 2);
        return made;
    }
    // Counts the touches that reach what lies below the pause menu.
    void listenBelow() {
        auto* below = engine::EventListenerTouchOneByOne::create();
        // The count is above zero after the increment, so the listener both counts the touch and
        // claims it.
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
        // The tests rely on priority 1 coming after the menu's own listener: a tap is counted only
        // when the menu lets it go.
        director->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    // The cast is unchecked and relies on the label being the first child of the button's content;
    // the arrow is the second.
    static engine::Label* labelOf(VXButton* button) {
        return static_cast<engine::Label*>(button->getContentSprite()->getChildren()[0]);
    }
    static engine::Sprite* arrowOf(VXButton* button) {
        return static_cast<engine::Sprite*>(button->getContentSprite()->getChildren()[1]);
    }

    int heardBelow = 0;
};

TEST_F(PauseLayerTest, OnlyTheThreeButtonKindsAreMade) {
    PauseLayer* made = pause();
    const size_t children = made->getFrame()->getChildrenCount();
    // The values 0 and 4 are not among the three kinds, and each must give null without leaving a
    // half-made button in the frame.
    EXPECT_EQ(made->createButton(static_cast<pause_buttons>(0)), nullptr);
    EXPECT_EQ(made->createButton(static_cast<pause_buttons>(4)), nullptr);
    EXPECT_EQ(made->getFrame()->getChildrenCount(), children) << "nothing added for them";

    const struct {
        VXButton* button;
        const char* text;
        float labelX;
        bool arrow, flipped;
        float arrowX;
        engine::Color3B content, label;
    } cases[] = {
        {made->resumeButton, "RESUME", 0.45f, true, false, 0.8f, {255, 252, 56}, {210, 79, 79}},
        {made->mainMenuButton, "MAIN MENU", 0.55f, true, true, 0.15f, {255, 252, 56}, {210, 79, 79}},
        {made->howToPlayButton, "HOW TO PLAY", 0.5f, false, false, 0, {57, 184, 255}, engine::Color3B::WHITE},
    };
    // Hides the fixture's member of the same name: here it is the width of the menu's frame, not
    // of the screen.
    const float frameWidth = made->getFrame()->getContentSize().width;
    for (const auto& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.text;
        const engine::Size content = c.button->getContentSprite()->getContentSize();
        EXPECT_NEAR(c.button->getBoundingBox().size.width, 0.5f * frameWidth, 0.01f) << c.text;
        EXPECT_EQ(c.button->getContentSprite()->getColor(), c.content) << c.text;
        engine::Label* label = labelOf(c.button);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getColor(), c.label) << c.text;
        // 0.56 of the button's height, less where a wide text must clear the arrow.
        EXPECT_LE(label->getBoundingBox().size.height, 0.56f * content.height + 0.01f) << c.text;
        EXPECT_GT(label->getBoundingBox().size.height, 0.4f * content.height) << c.text;
        // With content 200 by 100, RESUME has its label at (90, 42.5) and its arrow at (160, 50).
        EXPECT_EQ(label->getPosition(), engine::Vec2(c.labelX * content.width, 0.425f * content.height)) << c.text;
        engine::Sprite* arrow = arrowOf(c.button);
        EXPECT_EQ(arrow->isVisible(), c.arrow) << c.text;
        // HOW TO PLAY hides its arrow, so the flip and the place in its row are only fillers and
        // go unchecked.
        if (!c.arrow) continue;
        EXPECT_EQ(arrow->isFlippedX(), c.flipped) << c.text;
        EXPECT_EQ(arrow->getPosition(), engine::Vec2(c.arrowX * content.width, 0.5f * content.height)) << c.text;
    }
}

TEST_F(PauseLayerTest, TheScreenDimsAndTheStripAndButtonsMoveInOneAfterTheOther) {
    PauseLayer* made = pause();
    const auto& nodes = made->getAnimatedNodes();
    // Fatal, because the lines below index the four nodes directly.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0], made->getTitleStrip());
    EXPECT_EQ(nodes[1], made->resumeButton);
    EXPECT_EQ(nodes[2], made->mainMenuButton);
    EXPECT_EQ(nodes[3], made->howToPlayButton);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->getPosition(), made->getHiddenPositions()[i]);

    made->animateOnEnter();
    stepSeconds(0.2f);
    // The dimming is already complete at 0.2 s, before the last button has begun to move.
    EXPECT_EQ(made->getBg()->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(made->getBg()->getOpacity(), 175);
    EXPECT_EQ(nodes[3]->getPosition(), made->getHiddenPositions()[3]) << "the last one waits 0.3 s";
    // This makes 0.9 s in all, enough for the last node's wait and its move.
    stepSeconds(0.7f);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->getPosition(), made->getShownPositions()[i]) << i;
}

TEST_F(PauseLayerTest, OnTheWayOutTouchesPassOnlyOnceTheLastButtonIsOut) {
    listenBelow();
    PauseLayer* made = pause();
    made->animateOnEnter();
    stepSeconds(1);
    int done = 0;
    made->animateOnExit([&] { ++done; });
    // At 0.5 s the last button, which started 0.3 s late, is still on its way, so the callback has
    // not run.
    stepSeconds(0.5f);
    tap(10, 10);
    EXPECT_EQ(heardBelow, 0) << "still the pause menu's";
    EXPECT_EQ(done, 0);
    stepSeconds(0.35f);  // 0.3 s of stagger and 0.5 s of move: the last one is out
    EXPECT_EQ(done, 1);
    tap(10, 10);
    EXPECT_EQ(heardBelow, 1);
    EXPECT_EQ(made->getParent(), scene) << "it stays a second more";
    // Takes the time past the extra second, after which the menu has removed itself and the scene
    // is empty. The callback must still have run only once.
    stepSeconds(1.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(done, 1);
}

TEST_F(PauseLayerTest, RemoveMeLetsTouchesThroughAtOnceWithoutAnExitCallback) {
    listenBelow();
    PauseLayer* made = pause();
    tap(10, 10);
    EXPECT_EQ(heardBelow, 0);
    made->remove_me();
    // No time is stepped after remove_me, so the touch has to pass without waiting for an
    // animation.
    tap(10, 10);
    EXPECT_EQ(heardBelow, 1);
}

// On any screen the buttons wait just beyond the left edge of the screen, not of
// the frame, and the frame is the centred portrait box.
class PauseLayerShapeTest : public PauseLayerTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Runs before SetUp, so the scene is made at the size of the parameter.
    PauseLayerShapeTest() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(PauseLayerShapeTest, HiddenButtonsWaitJustOutsideTheScreensLeftEdge) {
    PauseLayer* made = pause();
    const engine::Size layer = made->getContentSize();
    const engine::Size frame = made->getFrame()->getContentSize();
    // Repeats the menu's choice of frame: a layer of 540 by 960 gives 955.8, not above 960, and
    // keeps its full width, while 960 by 540 is wide and gets a frame 303.75 across.
    const bool wide = 1.77f * layer.width > layer.height;
    EXPECT_FLOAT_EQ(frame.width, wide ? 0.5625f * layer.height : layer.width);
    stepFrames(1);
    for (VXButton* button : {made->resumeButton, made->mainMenuButton, made->howToPlayButton}) {
        const engine::Rect box = screens_testing::worldBox(button);
        // The button's right edge touches x 0, so it is wholly outside the screen yet has the
        // shortest way in.
        EXPECT_NEAR(box.getMaxX(), 0, 0.01f);
        EXPECT_GT(box.getMinY(), 0);
        EXPECT_LT(box.getMaxY(), layer.height);
    }
    // Half the sum of the two heights is the top edge of the centred frame, and the strip waits
    // 0.05 of the frame's height above it: with both at 960 its lower edge is at 1008.
    EXPECT_NEAR(screens_testing::worldBox(made->getTitleStrip()).getMinY(),
                0.5f * (layer.height + frame.height) + 0.05f * frame.height, 0.01f);
}

// Two shapes take the full width and two, 960 by 540 and 480 by 640, take the narrowed frame, so
// both choices are run.
INSTANTIATE_TEST_SUITE_P(Shapes, PauseLayerShapeTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{960, 540}, std::pair{480, 640},
                                           std::pair{1080, 2400}));

}  // namespace
