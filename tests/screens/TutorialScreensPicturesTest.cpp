// The help and tutorial screens over the tutorial run at the three size classes,
// saved as screenshots for review, with their layout checked: every piece on the
// screen, inside what holds it and clear of its neighbours, every text inside its
// button or picture.
#include <gtest/gtest.h>

#include <string>

#include "game/core/Game.h"
#include "game/hud/HudLayer.h"
#include "game/screens/HowToPlayLayer.h"
#include "game/screens/QuickHintPopup.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"
#include "tests/fixtures/SizeClasses.h"
#include "tests/gameplay/GameplayLayerFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

using screens_testing::expectApart;
using screens_testing::expectInside;

// Photographs the help and tutorial screens over a tutorial run with its HUD, once for each size
// class, and checks their layout in the same pass. SetUp builds the run beneath; each test then
// adds one screen, lets settleAndSave() play its entrance to the end, and only then measures,
// since the pieces grow in and have no final size before that. Boxes are compared in world points
// against the screen rectangle or the piece that holds them.
class TutorialScreensPicturesTest : public testing_support::AtSizeClass<gameplay_testing::GameplayLayerFixture> {
protected:
    void SetUp() override {
        GameplayLayerFixture::SetUp();
        if (IsSkipped()) return;
        // Set before build(), so the layer is put together with the tutorial already on.
        Game::getInstance()->setIsTutorial(true);
        // A fatal failure in SetUp keeps Google Test from running the test body, so no test works
        // on a run that was not built.
        ASSERT_NE(build(), nullptr);
        scene->addChild(HudLayer::create(), 1);
        screen = engine::Rect{0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
    }

    // Lets the screen settle undrawn, then draws one frame and keeps it as
    // build/test-screenshots/NAME-WxH.png.
    void settleAndSave(const std::string& name) {
        // 89 frames undrawn and one drawn make 90, or 1.5 seconds at 60 frames a second. Drawing
        // only the last keeps the large sizes quick.
        stepFrames(89);
        drawFrames();
        stepFrames(1);
        // Takes the canvas away again, so a second call in the same test also settles undrawn, as
        // in QuickHints.
        director->setCanvas(nullptr);
        saveScreenshot(name + "-" + sizeName());
    }

    // The picture is passed in because the two popups reach theirs through different getters. The
    // popup is held to the screen, and its parts to the popup.
    void checkHintPopup(const HintPopup* popup, const engine::Node* picture) {
        expectInside(popup->getPopup(), screen, "popup");
        expectInside(popup->getTitleLabel(), popup->getPopup(), "title");
        expectInside(picture, popup->getPopup(), "picture");
        expectInside(popup->getButton(), popup->getPopup(), "button");
        expectApart({{"title", popup->getTitleLabel()}, {"picture", picture}, {"button", popup->getButton()}});
    }

    engine::Rect screen;
};

TEST_P(TutorialScreensPicturesTest, HowToPlay) {
    HowToPlayLayer* page = HowToPlayLayer::create();
    scene->addChild(page, 3);
    settleAndSave("how-to-play");
    // The button's text is the first child of its content sprite, so this depends on the order in
    // which the children are added.
    const engine::Node* replayLabel = page->getReplayButton()->getContentSprite()->getChildren().front();
    // The casts give the braced list a single element type; with different node classes in it the
    // loop would not compile.
    for (const engine::Node* node : {static_cast<const engine::Node*>(page->getTitleLabel()),
                                     static_cast<const engine::Node*>(page->getBackButton()),
                                     static_cast<const engine::Node*>(page->getInstructions()),
                                     static_cast<const engine::Node*>(page->getBottomBars())}) {
        expectInside(node, screen, "on the screen");
    }
    expectInside(page->getInstructions(), page->getFrame(), "the picture in the frame");
    expectInside(replayLabel, page->getReplayButton()->getContentSprite(), "replay text");
    expectApart({{"title", page->getTitleLabel()},
                 {"back", page->getBackButton()},
                 {"instructions", page->getInstructions()},
                 {"replay", page->getReplayButton()},
                 {"bottom bars", page->getBottomBars()}});
}

TEST_P(TutorialScreensPicturesTest, TutorialPopup) {
    TutorialPopup* popup = TutorialPopup::create();
    scene->addChild(popup, 5);
    popup->show();
    settleAndSave("tutorial-popup");
    checkHintPopup(popup, popup->getInstructions());
}

TEST_P(TutorialScreensPicturesTest, TutorialComplete) {
    TutorialCompleteLayer* panel = TutorialCompleteLayer::create();
    scene->addChild(panel);
    panel->animateOnEnter();
    settleAndSave("tutorial-complete");
    expectInside(panel->getPicture(), screen, "picture");
    // The message and both buttons must lie within the picture, not merely on the screen.
    for (const engine::Node* node : {static_cast<const engine::Node*>(panel->getMessageLabel()),
                                     static_cast<const engine::Node*>(panel->getRepeatButton()),
                                     static_cast<const engine::Node*>(panel->getGotItButton())}) {
        expectInside(node, panel->getPicture(), "on the picture");
    }
    expectApart({{"message", panel->getMessageLabel()},
                 {"repeat", panel->getRepeatButton()},
                 {"got it", panel->getGotItButton()}});
}

TEST_P(TutorialScreensPicturesTest, QuickHints) {
    for (QUICK_HINT_TYPE type : {QUICK_HINT_RELEASE_EARLIER, QUICK_HINT_JUMP}) {
        SCOPED_TRACE(type);
        QuickHintPopup* hint = QuickHintPopup::create();
        scene->addChild(hint, 5);
        hint->show(type);
        settleAndSave(type == QUICK_HINT_JUMP ? "quick-hint-jump" : "quick-hint-release-earlier");
        checkHintPopup(hint, hint->getHintPicture());
        // Removed before the next kind is shown, so that each picture holds a single hint.
        hint->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, TutorialScreensPicturesTest, testing_support::screenSizes(),
                         testing_support::SizeClassName());

}  // namespace
