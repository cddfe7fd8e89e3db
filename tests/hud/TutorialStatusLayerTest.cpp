// The tutorial overlay on its own: the bands in and out, the instruction, the ring
// generator, "Don't tap yet", the skip button and the box on a wide screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "game/hud/TutorialStatusLayer.h"
#include "tests/hud/HudFixture.h"

namespace {

// Drives the tutorial overlay through its own calls, without a game or a HUD, and reads the result
// from the positions, opacities and children of its nodes. Bands, instruction, rings and warning
// each run on their own timing, so the tests step to moments just before or after a change. The
// helpers measure against the size of the overlay taken in SetUp, and rings and warnings are
// counted among the children of the tutorial box. The wide test changes only the screen size and
// reuses the rest.
class TutorialStatusLayerTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        if (IsSkipped()) return;
        overlay = TutorialStatusLayer::create();
        ASSERT_NE(overlay, nullptr);
        scene->addChild(overlay, 2);
        // Kept as the base of the expected places, so the checks follow the overlay at any screen
        // size.
        layer = overlay->getContentSize();
    }

    float bandHeight() const { return overlay->getTopShade()->getBoundingBox().size.height; }

    // Both bands' centres and opacities against where they should be.
    void expectBands(float topY, float bottomY, int opacity) const {
        for (auto [band, y] :
             {std::pair{overlay->getTopShade(), topY}, std::pair{overlay->getBottomShade(), bottomY}}) {
            EXPECT_NEAR(band->getPositionX(), 0.5f * layer.width, 0.01f);
            EXPECT_NEAR(band->getPositionY(), y, 0.01f);
            EXPECT_EQ(band->getOpacity(), opacity);
        }
    }
    // Fully in, each band lies flush with its edge of the screen: with a layer 960 high and bands
    // of 200 the centres are at 860 and 100.
    void expectBandsIn() const { expectBands(layer.height - 0.5f * bandHeight(), 0.5f * bandHeight(), 255); }
    // Fully out, the centres lie on the screen's edges, so half of each band is still over the
    // screen and only the zero opacity hides it.
    void expectBandsOut() const { expectBands(layer.height, 0, 0); }

    // Rings are known by their z order of 88 in the tutorial box, so another child given that
    // order would be counted too.
    int ringsShown() const {
        int rings = 0;
        for (const engine::Node* child : overlay->getTutorialBox()->getChildren())
            rings += child->getLocalZOrder() == 88;
        return rings;
    }
    // Counts by text, not by tag, because a label that is still fading may have lost its tag.
    int dontTapLabels() const {
        int labels = 0;
        for (const engine::Node* child : overlay->getTutorialBox()->getChildren()) {
            auto* label = dynamic_cast<const engine::Label*>(child);
            // Children that are not labels give a null cast and add nothing.
            labels += label && label->getString() == "Don't tap yet";
        }
        return labels;
    }

    TutorialStatusLayer* overlay = nullptr;
    engine::Size layer;
};

TEST_F(TutorialStatusLayerTest, StartsInvisibleWithTheBandsHalfOffTheScreen) {
    expectBandsOut();
    EXPECT_NEAR(overlay->getTopShade()->getBoundingBox().size.width, layer.width, 0.01f);
    EXPECT_TRUE(overlay->getBottomShade()->isFlippedY());
    EXPECT_EQ(overlay->getMessageLabel()->getOpacity(), 0);
    EXPECT_EQ(overlay->getMessageField()->getOpacity(), 0);
    EXPECT_EQ(ringsShown(), 0);
    // The ring generator is an action on the overlay, so none may run before it is enabled.
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 0);
}

TEST_F(TutorialStatusLayerTest, BandsComeInAndGoOutWithAndWithoutAnimation) {
    struct Case {
        bool startIn;
        bool bringIn;
        bool animated;
        float halfway;  // seconds at which an animated move is still under way
        float done;     // seconds after which it has arrived
    };
    // The way in is still moving at 0.1 s and done by 0.25 s; the way out is slower, moving at
    // 0.25 s and done by 0.55 s.
    const Case cases[] = {
        {false, true, false, 0, 0},
        {false, true, true, 0.1f, 0.25f},
        {true, false, false, 0, 0},
        {true, false, true, 0.25f, 0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bringIn ? "in" : "out") + (c.animated ? " animated" : " at once"));
        // The starting state is set at once each time, so no case depends on where the one before
        // it ended.
        c.startIn ? overlay->enable_black_lines(false) : overlay->disable_black_lines(false);
        c.bringIn ? overlay->enable_black_lines(c.animated) : overlay->disable_black_lines(c.animated);
        if (c.animated) {
            c.startIn ? expectBandsIn() : expectBandsOut();  // nothing jumps
            stepSeconds(c.halfway);
            const int opacity = overlay->getTopShade()->getOpacity();
            EXPECT_GT(opacity, 0);
            EXPECT_LT(opacity, 255);
            // Steps only the rest of the time, 0.3 s for the animated way out.
            stepSeconds(c.done - c.halfway);
        }
        c.bringIn ? expectBandsIn() : expectBandsOut();
    }
}

TEST_F(TutorialStatusLayerTest, BandsShownAtOnceCutAnAnimatedExitShort) {
    overlay->enable_black_lines(false);
    overlay->disable_black_lines(true);
    stepSeconds(0.2f);
    overlay->enable_black_lines(false);
    expectBandsIn();
    // By now 0.7 s have passed since the exit began, longer than it takes, so an exit left running
    // would have pulled the bands away.
    stepSeconds(0.5f);
    expectBandsIn();
}

TEST_F(TutorialStatusLayerTest, TheInstructionFadesInWithItsTextAndKeepsItWhileFadingOut) {
    engine::Label* label = overlay->getMessageLabel();
    // Measured before the instruction is set, to show that a new text does not change the label's
    // height.
    const float height = label->getBoundingBox().size.height;
    overlay->enable_message_text("TAP TO BOOST", true);
    EXPECT_EQ(label->getString(), "TAP TO BOOST");
    stepSeconds(0.25f);
    EXPECT_GT(label->getOpacity(), 0);
    stepSeconds(0.3f);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_NEAR(label->getBoundingBox().size.height, height, 0.01f) << "the text keeps its height";

    overlay->disable_message_text(true);
    stepSeconds(0.55f);
    EXPECT_EQ(label->getOpacity(), 0);
    // The text outlives the fade, so the opacity, not the string, tells whether an instruction is
    // showing.
    EXPECT_EQ(label->getString(), "TAP TO BOOST");

    overlay->enable_message_text("RELEASE!", false);
    EXPECT_EQ(label->getOpacity(), 255);
    overlay->disable_message_text(false);
    EXPECT_EQ(label->getOpacity(), 0);
}

TEST_F(TutorialStatusLayerTest, EnablingTheRingsTwiceLeavesOneGenerator) {
    overlay->enable_tap_circle_effect();
    overlay->enable_tap_circle_effect();
    // A second generator would show here as a second action, and later as two rings at each start.
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 1);
    // Rings start at 0.4, 0.8, 1.2, 1.6 and 2.0 s; the first ends at 2.2 s.
    stepSeconds(2.1f);
    EXPECT_EQ(ringsShown(), 5);

    overlay->disable_tap_circle_effect();
    EXPECT_EQ(overlay->getNumberOfRunningActions(), 0);
    EXPECT_EQ(ringsShown(), 5) << "rings already shown finish";
    // The last ring began at 2.0 s and lives 1.8 s like the first, so it ends at 3.8 s; this step
    // reaches 4.0 s.
    stepSeconds(1.9f);
    EXPECT_EQ(ringsShown(), 0);
}

TEST_F(TutorialStatusLayerTest, ARingShrinksTowardTheSpotToTap) {
    overlay->enable_tap_circle_effect();
    // The first ring starts at 0.4 s, so it is 0.05 s old and close to its full size.
    stepSeconds(0.45f);
    ASSERT_EQ(ringsShown(), 1);
    const engine::Size box = overlay->getTutorialBox()->getContentSize();
    // The ring was added last, so it is at the back. The pointer is good only until the ring ends
    // at 2.2 s, and the second look at 1.75 s comes before that.
    const engine::Node* ring = overlay->getTutorialBox()->getChildren().back();
    EXPECT_NEAR(ring->getPositionX(), 0.5f * box.width, 0.01f);
    EXPECT_NEAR(ring->getPositionY(), 0.21f * box.height, 0.01f);
    // The tolerance is a hundredth of the box's width, as the ring has already begun to shrink.
    EXPECT_NEAR(ring->getBoundingBox().size.width, 0.3f * box.width, 0.01f * box.width);
    stepSeconds(1.3f);
    EXPECT_LT(ring->getBoundingBox().size.width, 0.1f * box.width);
}

TEST_F(TutorialStatusLayerTest, DontTapYetShowsOnceUntilItsTagIsCleared) {
    overlay->show_dont_tap_now();
    stepSeconds(0.2f);
    overlay->show_dont_tap_now();
    EXPECT_EQ(dontTapLabels(), 1) << "a second tap within 0.4 s adds nothing";
    // Half a second has passed since the first label, beyond the 0.4 s after which its tag is
    // cleared, so a new one may be added while it fades.
    stepSeconds(0.3f);
    overlay->show_dont_tap_now();
    EXPECT_EQ(dontTapLabels(), 2) << "0.5 s later a second label joins the fading first";
    EXPECT_NE(overlay->getTutorialBox()->getChildByTag(TutorialStatusLayer::kDontTapNowTag), nullptr);
    // The second label appeared at 0.5 s and now is 1.1 s old, past its one second.
    stepSeconds(1.1f);
    EXPECT_EQ(dontTapLabels(), 0) << "each label removes itself after its second";
}

TEST_F(TutorialStatusLayerTest, SkipAnswersItsFirstTapOnlyAndKeepsTheTouchFromTheGame) {
    int skips = 0;
    overlay->skipButton->setVoidTouchDownCallback([&] { ++skips; });
    int below = 0;
    auto* game = engine::Layer::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Claims each touch it counts, standing in for the game that lies under the overlay.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++below > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game);
    // Order 0 puts this layer below the overlay at 2, so the button is offered the touch first.
    scene->addChild(game, 0);

    const engine::Vec2 at = overlay->skipButton->getPosition();
    // The button's right edge is at 0.95 of the width and half its own width of 0.075 is taken
    // off: 492.75 on a layer 540 wide.
    EXPECT_NEAR(at.x, 0.95f * layer.width - 0.0375f * layer.width, 0.01f);
    EXPECT_NEAR(at.y, 0.95f * layer.height, 0.01f);
    EXPECT_NEAR(overlay->skipButton->getLabel()->getBoundingBox().size.width, 0.075f * layer.width, 0.01f);
    tap(at.x, at.y);
    tap(at.x, at.y);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(below, 1) << "the first tap is the button's, the second reaches the game";
}

class TutorialStatusLayerWideTest : public TutorialStatusLayerTest {
protected:
    // The size has to be set here, as the inherited SetUp builds the overlay from it.
    TutorialStatusLayerWideTest() {
        frameWidth = 1280;
        frameHeight = 720;
    }
};

TEST_F(TutorialStatusLayerWideTest, TheBoxIsAPortraitFrameCentredOnTheScreen) {
    const engine::Sprite* box = overlay->getTutorialBox();
    // The width is 0.5625 of the height: 720 gives 405, which leaves 437.5 on either side of a
    // 1280 screen.
    EXPECT_NEAR(box->getContentSize().width, 405, 0.01f);
    EXPECT_NEAR(box->getContentSize().height, 720, 0.01f);
    EXPECT_NEAR(box->getBoundingBox().getMinX(), (1280 - 405) / 2.0f, 0.01f);
    EXPECT_NEAR(overlay->getTopShade()->getBoundingBox().size.width, 1280, 0.01f) << "the bands span the whole screen";
}

}  // namespace
