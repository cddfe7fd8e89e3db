/*
 * Drives a button with injected touches and checks when it presses, fires, ignores a touch or
 * counts a point as a hit. The fixture places one button on a layer and hooks up counters; down,
 * move and up send a touch through the event dispatcher and step a frame, so a test reads the
 * counters and the content's scale straight afterwards. The action callback runs on a release over
 * the button, while the begin, inside and outside callbacks follow the finger before that.
 */
#include "game/widgets/VXButton.h"

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "tests/core/CoreFixture.h"

namespace {

// A 100 x 50 button centred at (200, 300) of a full-screen layer, with every callback counted.
class VXButtonTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Frame and design size are equal, so injected touch coordinates match the layer's units
        // one to one.
        director->setFrameSize({540, 960});
        director->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::ShowAll);
        layer = engine::Layer::create();
        scene->addChild(layer);
        button = VXButton::createWithSize({100, 50});
        button->setPosition(200, 300);
        layer->addChild(button);
        // Despite its name this callback fires on release: after a press alone voidCalls is still
        // 0.
        button->setVoidTouchDownCallback([this] { ++voidCalls; });
        button->setTouchBeginCallback([this](VXButton*) { ++beginCalls; });
        button->setTouchInsideCallback([this](VXButton*) { ++insideCalls; });
        button->setTouchOutsideCallback([this](VXButton*) { ++outsideCalls; });
    }

    void down(float x, float y, int id = 0) {
        director->getEventDispatcher()->injectTouchBegan(id, {x, y});
        stepFrames(1);
    }
    void move(float x, float y, int id = 0) {
        director->getEventDispatcher()->injectTouchMoved(id, {x, y});
        stepFrames(1);
    }
    void up(float x, float y, int id = 0) {
        director->getEventDispatcher()->injectTouchEnded(id, {x, y});
        stepFrames(1);
    }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    float contentScale() const { return button->getContentSprite()->getScaleX(); }

    engine::Layer* layer = nullptr;
    VXButton* button = nullptr;
    int voidCalls = 0, beginCalls = 0, insideCalls = 0, outsideCalls = 0;
};

TEST_F(VXButtonTest, APressShrinksTheContentAndAReleaseOverTheButtonFiresOnce) {
    // Nothing behind the button hears a touch it claimed.
    int heardBehind = 0;
    auto* behind = engine::EventListenerTouchOneByOne::create();
    behind->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBehind > 0; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);

    // The press shrinks the content relative to its own scale, not to 1: from 2 it goes to 1.8,
    // and the release must bring back 2.
    button->setContentScale(2);
    down(210, 310);
    EXPECT_FLOAT_EQ(contentScale(), 2 * 0.9f);
    EXPECT_EQ(beginCalls, 1);
    EXPECT_EQ(voidCalls, 0);
    up(220, 305);
    EXPECT_FLOAT_EQ(contentScale(), 2);
    EXPECT_EQ(voidCalls, 1);
    // The stored location is where the finger lifted, not where it went down at (210, 310).
    EXPECT_EQ(button->getLastTouchLocation(), engine::Vec2(220, 305));
    EXPECT_EQ(heardBehind, 0);

    tap(10, 10);  // far from the button: it refuses, the listener behind hears it
    EXPECT_EQ(voidCalls, 1);
    EXPECT_EQ(heardBehind, 1);
}

TEST_F(VXButtonTest, ATapEndingOutsideFiresNothingButRestoresTheScale) {
    button->setBoolTouchDownCallback([] {
        ADD_FAILURE() << "bool callback";
        return true;
    });
    // The button ends at x = 250, so a finger at 400 is outside and one at 205 is back in. Leaving
    // restores the scale and returning shrinks it again, all within one touch.
    down(200, 300);
    move(400, 300);
    EXPECT_EQ(outsideCalls, 1);
    EXPECT_FLOAT_EQ(contentScale(), 1);
    move(205, 300);
    EXPECT_EQ(insideCalls, 1);
    EXPECT_FLOAT_EQ(contentScale(), 0.9f);
    move(400, 300);
    up(400, 300);
    EXPECT_FLOAT_EQ(contentScale(), 1);
    EXPECT_EQ(voidCalls, 0);
    // A release outside records no location, so the value is still the initial zero.
    EXPECT_EQ(button->getLastTouchLocation(), engine::Vec2::ZERO);
}

TEST_F(VXButtonTest, ASecondFingerNeverPressesAButton) {
    // Finger 1 is turned away by its id alone: no other finger is down and the point is the
    // button's centre.
    down(200, 300, 1);
    EXPECT_FLOAT_EQ(contentScale(), 1);
    up(200, 300, 1);
    EXPECT_EQ(beginCalls, 0);
    EXPECT_EQ(voidCalls, 0);
}

// The reach beyond each side is (scale - 1) / 2 of the size, and points exactly on the widened
// edge still hit.
TEST_F(VXButtonTest, TouchAreaScaleOneAndAHalfReachesAQuarterOfTheSizeBeyondEachSide) {
    button->setTouchAreaScale(1.5f);
    // The button spans x 150..250 and y 275..325; a quarter beyond is 25 and 12.5.
    const struct {
        engine::Vec2 point;
        bool hits;
    } cases[] = {
        {{125, 300}, true},  {{275, 300}, true},  {{200, 262.5f}, true}, {{200, 337.5f}, true}, {{124, 300}, false},
        {{276, 300}, false}, {{200, 261}, false}, {{200, 339}, false},   {{125, 262.5f}, true}, {{276, 262.5f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(button->isTouchingButton(c.point), c.hits) << c.point.x << ", " << c.point.y;
    }
    // At y = 330 the point is past the button's own edge at 325 but within the widened 337.5, so
    // the same tap misses once the scale is back to 1.
    tap(128, 330);  // a real tap in the widened band fires
    EXPECT_EQ(voidCalls, 1);
    button->setTouchAreaScale(1);
    tap(128, 330);
    EXPECT_EQ(voidCalls, 1);
}

TEST_F(VXButtonTest, AButtonInsideAHiddenLayerIgnoresTaps) {
    layer->setVisible(false);
    // The button's own flag stays true under a hidden parent, so it has to take its ancestors'
    // visibility into account.
    ASSERT_TRUE(button->isVisible());
    tap(200, 300);
    EXPECT_EQ(beginCalls, 0);
    EXPECT_EQ(voidCalls, 0);
    layer->setVisible(true);
    tap(200, 300);
    EXPECT_EQ(voidCalls, 1);
    button->setVisible(false);
    tap(200, 300);
    EXPECT_EQ(voidCalls, 1);
}

TEST_F(VXButtonTest, TheVoidCallbackWinsOverTheBoolOneWhichRunsAlone) {
    int boolCalls = 0;
    button->setBoolTouchDownCallback([&] { return ++boolCalls > 0; });
    tap(200, 300);
    EXPECT_EQ(voidCalls, 1);
    EXPECT_EQ(boolCalls, 0);

    // Clearing the void callback is what lets the bool one run; while both are set, only the void
    // one is called.
    button->setVoidTouchDownCallback(nullptr);
    tap(190, 290);
    EXPECT_EQ(boolCalls, 1);
    EXPECT_EQ(button->getLastTouchLocation(), engine::Vec2(190, 290));
}

TEST_F(VXButtonTest, UnactiveAfterTouchFiresOnceUntilReactivated) {
    button->setUnactiveAfterTouch(true);
    tap(200, 300);
    tap(200, 300);
    EXPECT_EQ(voidCalls, 1);
    EXPECT_FALSE(button->isActive());
    // The first tap left the button inactive, which is why the second did nothing; setActive is
    // what arms it again.
    button->setActive(true);
    tap(200, 300);
    EXPECT_EQ(voidCalls, 2);
}

TEST_F(VXButtonTest, ACallbackMayRemoveItsOwnButton) {
    button->setVoidTouchDownCallback([this] {
        ++voidCalls;
        // The removal happens while the button is still handling the release, so that handling
        // must survive it. The pointer may be stale afterwards, and the last check asks the layer
        // instead.
        button->removeFromParent();
    });
    tap(200, 300);
    EXPECT_EQ(voidCalls, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(VXButtonTest, TheHitRectangleIsWhereTheButtonIsDrawn) {
    // Anchored at its lower-left corner, the box is 200..300 x 300..350; grown about its centre.
    button->setAnchorPoint({0, 0});
    // Doubling adds half the size on each side, 50 and 25, which gives 150..350 x 275..375.
    button->setTouchAreaScale(2);
    EXPECT_TRUE(button->isTouchingButton({150, 275}));
    EXPECT_TRUE(button->isTouchingButton({350, 375}));
    EXPECT_FALSE(button->isTouchingButton({149, 300}));
    EXPECT_FALSE(button->isTouchingButton({351, 300}));

    // In a container shown at half size the button is hit at half size too.
    button->setAnchorPoint({0.5f, 0.5f});
    button->setTouchAreaScale(1);
    // The centre (200, 300) now shows at (100, 150) and the half width of 50 becomes 25, so 24 to
    // the right hits and 26 misses.
    layer->setScale(0.5f);
    EXPECT_TRUE(button->isTouchingButton({100 + 24, 150}));
    EXPECT_FALSE(button->isTouchingButton({100 + 26, 150}));
    EXPECT_FALSE(VXButton::createWithSize({10, 10})->isTouchingButton({0, 0}));  // no parent
}

TEST_F(VXButtonTest, ContentFollowsTheSizeAndTheLabelSitsInItsCentre) {
    button->setContentSize({60, 40});
    EXPECT_EQ(button->getContentSprite()->getContentSize(), engine::Size(60, 40));
    EXPECT_EQ(button->getContentSprite()->getPosition(), engine::Vec2(30, 20));
    // The button itself is transparent; what is seen is its content sprite.
    EXPECT_EQ(button->getOpacity(), 0);

    // The font file does not exist, yet the button and its label must still be made.
    VXButton* text = VXButton::createWithTTF({80, 30}, "PLAY", "no-such-font.ttf", 20);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSprite()->getOpacity(), 0);
    ASSERT_NE(text->getLabel(), nullptr);
    EXPECT_EQ(text->getLabel()->getString(), "PLAY");
    EXPECT_EQ(text->getLabel()->getParent(), text->getContentSprite());
    // The label is a child of the content, so its position is half of 80 x 30 in the content's
    // coordinates.
    EXPECT_EQ(text->getLabel()->getPosition(), engine::Vec2(40, 15));
}

}  // namespace
