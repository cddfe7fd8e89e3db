// The back key's dialog: its question by type, its two answers, the spring up from
// below, and every touch kept from the game underneath.
#include "game/hud/ExitLayer.h"

#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "tests/hud/HudFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

class ExitLayerTest : public hudtest::HudFixture {
protected:
    // The dialog is in the scene by the time it is returned, so its popup starts to move with the
    // next frames; a test that needs the resting layout has to step frames first.
    ExitLayer* dialog() {
        ExitLayer* made = ExitLayer::create();
        scene->addChild(made, 100);
        return made;
    }
    // Taps the middle of the node's box in world coordinates, wherever the node is at this moment,
    // so the popup must have come to rest before a button is tapped.
    void tapOn(const engine::Node* node) {
        const engine::Rect box = screens_testing::worldBox(node);
        tap(box.getMidX(), box.getMidY());
    }
    // Relies on the first child of the button's content sprite being its label; the static_cast
    // does not check this.
    static std::string answerOf(VXButton* button) {
        return static_cast<engine::Label*>(button->getContentSprite()->getChildren()[0])->getString();
    }
};

// One dialog goes through the steps in order, and the order matters: 7 follows 1 and -1 follows 0,
// so an unknown value is seen to keep the question before it, while getType still returns the
// value itself.
TEST_F(ExitLayerTest, TheQuestionFollowsTheTypeAndOtherValuesKeepIt) {
    ExitLayer* made = dialog();
    EXPECT_EQ(made->getTitleLabel()->getString(), "QUIT THE GAME?");
    const struct {
        int type;
        const char* title;
    } steps[] = {{1, "EXIT TO MAIN MENU?"}, {7, "EXIT TO MAIN MENU?"}, {0, "QUIT THE GAME?"}, {-1, "QUIT THE GAME?"}};
    for (const auto& step : steps) {
        made->setType(static_cast<exit_type>(step.type));
        EXPECT_EQ(made->getTitleLabel()->getString(), step.title) << step.type;
        EXPECT_EQ(made->getType(), step.type);
    }
    EXPECT_EQ(answerOf(made->getYesButton()), "YES");
    EXPECT_EQ(answerOf(made->getNoButton()), "NO");
}

// The popup starts with its top edge at y 0 of its frame, and 27 frames later (0.45 s) it must
// stand at the exact middle, not merely near it.
TEST_F(ExitLayerTest, ThePopupSpringsUpToTheMiddleOverADimmedScreen) {
    ExitLayer* made = dialog();
    const engine::Size frame = made->getFrame()->getContentSize();
    engine::Sprite* popup = made->getPopupSprite();
    EXPECT_NEAR(popup->getBoundingBox().getMaxY(), 0, 0.01f) << "just below the frame";
    EXPECT_NEAR(popup->getBoundingBox().size.width, 0.8f * made->getContentSize().width, 0.01f);
    stepSeconds(0.45f);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(0.5f * frame.width, 0.5f * frame.height));
    // The frame may be either of the layer's first two children; the dimming is the other one.
    const engine::Node* dimming =
        made->getChildren()[0] == made->getFrame() ? made->getChildren()[1] : made->getChildren()[0];
    EXPECT_EQ(dimming->getOpacity(), 100);

    // YES left and NO right of the middle, alike and level.
    const engine::Size size = popup->getContentSize();
    VXButton* yes = made->getYesButton();
    VXButton* no = made->getNoButton();
    EXPECT_NEAR(0.5f * size.width - yes->getPositionX(), no->getPositionX() - 0.5f * size.width, 0.01f);
    EXPECT_EQ(yes->getPositionY(), 0.3f * size.height);
    EXPECT_NEAR(yes->getBoundingBox().size.height, 0.3f * size.height, 0.01f);
}

TEST_F(ExitLayerTest, TheAnswersReachTheirCallbacksAndNothingReachesTheGame) {
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // The count is raised before the comparison, so this returns true and would claim the touch if
    // one came through.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);

    ExitLayer* made = dialog();
    // Longer than the 0.45 s in which the popup settles, so tapOn finds the buttons at rest.
    stepSeconds(0.5f);
    int yes = 0, no = 0;
    made->getYesButton()->setVoidTouchDownCallback([&] { ++yes; });
    made->getNoButton()->setVoidTouchDownCallback([&] { ++no; });
    tapOn(made->getNoButton());
    tapOn(made->getYesButton());
    // A corner tap, away from both buttons: the dialog has to swallow this one too.
    tap(5, 5);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(heardBelow, 0);
}

}  // namespace
