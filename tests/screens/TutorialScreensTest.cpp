// The help and tutorial screens on their own: what each shows, how it grows in, that
// its buttons answer through the real input path, and that nothing behind reacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "game/screens/HowToPlayLayer.h"
#include "game/screens/QuickHintPopup.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"
#include "game/track/TrackPartBuildUp.h"
#include "tests/fixtures/GameFixture.h"

namespace {

// Runs each help and tutorial screen alone in the scene and checks its texts, proportions,
// entrance timing and buttons, then that touches stay with the screen in front. Time moves only
// through stepSeconds(), and taps go in at world positions like a player's, so a button has to
// have grown to its size before it is tapped. Expected sizes are worked out from the visible size
// read in SetUp. The last test compares the instruction pictures with the colours the track itself
// uses.
class TutorialScreensTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "the built assets are missing";
        layer = engine::Director::getInstance()->getVisibleSize();
    }

    // Adds a half before cutting to whole frames at 60 a second, so a product that lands just
    // under 27 still gives 27 frames and not 26.
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Converts the node's position through its parent, so the tap lands on its anchor point
    // whatever scale the node has at the time.
    void tapOn(const engine::Node* node) {
        const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
        tap(at.x, at.y);
    }
    // The distance between two converted corners, which takes in the scale of the node and of
    // everything above it. The content size alone would not change while a popup grows.
    static float worldWidth(const engine::Node* node) {
        return node->convertToWorldSpace({node->getContentSize().width, 0}).x - node->convertToWorldSpace({0, 0}).x;
    }
    static float worldHeight(const engine::Node* node) {
        return node->convertToWorldSpace({0, node->getContentSize().height}).y - node->convertToWorldSpace({0, 0}).y;
    }
    // The screens lay themselves out in a 9 to 16 frame: 540 by 960 gives the full 540, while 600
    // by 800 gives 450 because the height sets the limit.
    static float frameWidthOf(const engine::Size& layer) { return std::min(layer.width, 0.5625f * layer.height); }

    engine::Size layer;
};

TEST_F(TutorialScreensTest, QuickHintShowsThePictureOfItsKindOrNone) {
    struct Case {
        int type;
        const char* picture;
    };
    // Types 1 and 2 have a picture. 0 and 3 belong to neither kind, and the popup must still open
    // with its title and a working button.
    const Case cases[] = {
        {1, "howtoplay/release_earlier_pic.png"}, {2, "howtoplay/jump_pic.png"}, {3, nullptr}, {0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        QuickHintPopup* hint = QuickHintPopup::create();
        ASSERT_NE(hint, nullptr);
        scene->addChild(hint);
        hint->show(static_cast<QUICK_HINT_TYPE>(c.type));
        stepSeconds(1);
        EXPECT_EQ(hint->getTitleLabel()->getString(), "QUICK HINT");
        EXPECT_EQ(hint->getDimmer()->getOpacity(), 120);
        // On a 540 by 960 layer the popup is 459 wide, the button about 108 high and the picture
        // about 344 wide.
        EXPECT_NEAR(worldWidth(hint->getPopup()), 0.85f * frameWidthOf(layer), 0.5f);
        EXPECT_NEAR(worldHeight(hint->getGotItButton()), 0.235f * worldWidth(hint->getPopup()), 0.5f);
        if (c.picture) {
            ASSERT_NE(hint->getHintPicture(), nullptr);
            // Compares textures by identity: the cache hands back the same texture for a name it
            // has already loaded.
            EXPECT_EQ(hint->getHintPicture()->getTexture(), engine::TextureCache::getInstance().addImage(c.picture));
            EXPECT_NEAR(worldWidth(hint->getHintPicture()), 0.75f * worldWidth(hint->getPopup()), 0.5f);
        } else {
            EXPECT_EQ(hint->getHintPicture(), nullptr);
            EXPECT_EQ(hint->getPopup()->getChildrenCount(), 2u) << "only the title and the button";
        }
        int closed = 0;
        hint->getGotItButton()->setVoidTouchDownCallback([&] { ++closed; });
        tapOn(hint->getGotItButton());
        EXPECT_EQ(closed, 1);
        hint->removeFromParent();
    }
}

TEST_F(TutorialScreensTest, TutorialPopupDimsTheGameAndGrowsItsStartButtonIntoReach) {
    TutorialPopup* popup = TutorialPopup::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup, 5);
    int started = 0;
    popup->getStartButton()->setVoidTouchDownCallback([&] { ++started; });
    // Before show() the popup is present but invisible: nothing is dimmed and its scale is zero.
    EXPECT_EQ(popup->getDimmer()->getOpacity(), 0);
    EXPECT_EQ(popup->getPopup()->getScale(), 0);

    popup->show();
    // The dimmer has reached its full 120 by 0.4 seconds; the popup's size is checked only at 0.9,
    // when it has finished growing.
    stepSeconds(0.4f);
    EXPECT_EQ(popup->getDimmer()->getOpacity(), 120);
    stepSeconds(0.5f);
    EXPECT_NEAR(worldWidth(popup->getPopup()), 0.85f * frameWidthOf(layer), 0.5f);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "HOW TO PLAY");
    EXPECT_NEAR(worldWidth(popup->getInstructions()), 0.65f * worldWidth(popup->getPopup()), 0.5f);
    tapOn(popup->getStartButton());
    EXPECT_EQ(started, 1);
}

TEST_F(TutorialScreensTest, TutorialCompleteGrowsInAnswersOnceAndCallsBackHalfwayThroughItsFade) {
    TutorialCompleteLayer* panel = TutorialCompleteLayer::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    EXPECT_EQ(panel->getMessageLabel()->getString(), "TUTORIAL\nCOMPLETED!");
    panel->animateOnEnter();
    // The scale is zero as soon as the entrance is started, so the panel never flashes at full
    // size first.
    EXPECT_EQ(panel->getPicture()->getScale(), 0);
    stepSeconds(0.2f);
    EXPECT_EQ(panel->getRepeatButton()->getScale(), 0) << "the buttons follow the picture";
    stepSeconds(1.6f);
    EXPECT_NEAR(worldWidth(panel->getPicture()), 0.8f * frameWidthOf(layer), 0.5f);
    EXPECT_EQ(panel->getBg()->getOpacity(), 100);
    // Both buttons must be back at their full scale, or the taps below would test a button still
    // growing.
    for (VXButton* button : {panel->getRepeatButton(), panel->getGotItButton()}) EXPECT_EQ(button->getScale(), 1);

    int repeats = 0;
    panel->getRepeatButton()->setVoidTouchDownCallback([&] { ++repeats; });
    // Two taps, one answer: after the first choice the button no longer reacts, so the caller
    // cannot be asked to restart twice.
    tapOn(panel->getRepeatButton());
    tapOn(panel->getRepeatButton());
    EXPECT_EQ(repeats, 1);

    int done = 0;
    panel->animateOnExit([&] { ++done; });
    // The callback falls between 0.45 and 0.55 seconds, while the picture can still be seen. The
    // caller may therefore start its next step before the panel has faded out, which is complete
    // by 0.85.
    stepSeconds(0.45f);
    EXPECT_EQ(done, 0);
    EXPECT_GT(panel->getPicture()->getOpacity(), 0);
    stepSeconds(0.1f);
    EXPECT_EQ(done, 1);
    stepSeconds(0.3f);
    // Each of these nodes is checked for itself, because a faded parent would not show that its
    // children had reached zero too.
    for (const engine::Node* node :
         {static_cast<const engine::Node*>(panel), static_cast<const engine::Node*>(panel->getBg()),
          static_cast<const engine::Node*>(panel->getPicture()),
          static_cast<const engine::Node*>(panel->getMessageLabel())}) {
        EXPECT_EQ(node->getOpacity(), 0);
    }
    panel->animateOnExit({});  // no callback: nothing to call
    // Steps past the moment at which the callback came above, so the exit without one goes through
    // that point as well.
    stepSeconds(1);
}

TEST_F(TutorialScreensTest, HowToPlayGrowsItsPictureThenItsReplayButton) {
    HowToPlayLayer* page = HowToPlayLayer::create();
    ASSERT_NE(page, nullptr);
    scene->addChild(page, 3);
    EXPECT_EQ(page->getTitleLabel()->getString(), "HOW TO PLAY");
    // The bars are in place as soon as the page is made: the full width, and 0.085 of the height
    // measured from the bottom edge, about 82 points on a layer 960 high.
    EXPECT_NEAR(worldWidth(page->getBottomBars()), layer.width, 0.5f);
    EXPECT_NEAR(page->getBottomBars()->getBoundingBox().size.height, 0.085f * layer.height, 0.5f);
    EXPECT_NEAR(page->getBottomBars()->getBoundingBox().getMinY(), 0, 0.5f);
    // The page needs no show() call; its entrance runs once it is in the scene. At 0.2 seconds the
    // picture is growing and the replay button has not started.
    stepSeconds(0.2f);
    EXPECT_GT(page->getInstructions()->getScale(), 0);
    EXPECT_EQ(page->getReplayButton()->getScale(), 0);
    stepSeconds(0.8f);
    EXPECT_NEAR(worldWidth(page->getReplayButton()), 0.6f * frameWidthOf(layer), 0.5f);

    int replays = 0, backs = 0;
    page->getReplayButton()->setVoidTouchDownCallback([&] { ++replays; });
    page->getBackButton()->setVoidTouchDownCallback([&] { ++backs; });
    tapOn(page->getReplayButton());
    tapOn(page->getBackButton());
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(backs, 1);
}

TEST_F(TutorialScreensTest, TouchesOnTheGameBehindAnyOfThemHaveNoEffect) {
    int gameTouches = 0;
    auto* game = engine::Layer::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it by returning true, as a game layer would.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++gameTouches > 0; };
    // Bound to the game node, so its turn follows the drawing order. The screens are added at 5,
    // above this layer.
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game);
    scene->addChild(game);

    // Functions rather than ready nodes, so each screen is made in its own turn and its animations
    // start when it is about to be tested. Those that need a call to appear get it here.
    const std::pair<const char*, std::function<engine::Node*()>> screens[] = {
        {"how to play", [] { return HowToPlayLayer::create(); }},
        {"tutorial popup",
         [] {
             TutorialPopup* popup = TutorialPopup::create();
             popup->show();
             return popup;
         }},
        {"tutorial complete",
         [] {
             TutorialCompleteLayer* panel = TutorialCompleteLayer::create();
             panel->animateOnEnter();
             return panel;
         }},
        {"quick hint",
         [] {
             QuickHintPopup* hint = QuickHintPopup::create();
             hint->show(QUICK_HINT_JUMP);
             return hint;
         }},
    };
    for (const auto& [name, make] : screens) {
        SCOPED_TRACE(name);
        engine::Node* screen = make();
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen, 5);
        stepSeconds(1);
        // The middle, a corner two points in, and a spot by the right edge. The last two lie
        // beside the panels, so a screen that claimed only touches on its own panel would let them
        // through.
        for (const engine::Vec2 at : {engine::Vec2{0.5f * layer.width, 0.5f * layer.height}, engine::Vec2{2, 2},
                                      engine::Vec2{layer.width - 2, 0.3f * layer.height}}) {
            tap(at.x, at.y);
        }
        EXPECT_EQ(gameTouches, 0);
        screen->removeFromParent();
    }
    // The control for the zeros above: the same listener does hear a tap once nothing covers it,
    // so it was working all along.
    tap(0.5f * layer.width, 0.5f * layer.height);
    EXPECT_EQ(gameTouches, 1) << "with the screens gone the game hears the touch";
}

}  // namespace

namespace {

// The run-up as the instruction pictures draw it must be the run-up the track shows: its
// dark ground, the yellow fill and the orange end strip, at every size class (before,
// they drew a green-to-red gauge with a marker that the game never shows).
TEST_F(TutorialScreensTest, TheRunUpPicturesShowTheTracksOwnRunUp) {
    TutorialPopup* popup = TutorialPopup::create();
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    QuickHintPopup* hint = QuickHintPopup::create();
    ASSERT_NE(hint, nullptr);
    scene->addChild(hint);
    hint->show(QUICK_HINT_RELEASE_EARLIER);
    stepSeconds(1);
    // Counts the pixels that are almost opaque and whose three channel differences add up to less
    // than 12. A pixel off by 3, 4 and 4 is counted; one off by 4 in each is not. The slack
    // absorbs small shifts in colour, while the alpha test drops soft edges.
    const auto pixelsOf = [](const engine::Image& picture, engine::Color3B colour) {
        int count = 0;
        for (int y = 0; y < picture.getHeight(); ++y) {
            for (int x = 0; x < picture.getWidth(); ++x) {
                const engine::Color4B p = picture.getPixel(x, y);
                count +=
                    p.a > 250 && std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) < 12;
            }
        }
        return count;
    };
    const std::pair<const engine::Sprite*, const char*> pictures[] = {
        {popup->getInstructions(), "howtoplay/all_instructions_together.png"},
        {hint->getHintPicture(), "howtoplay/release_earlier_pic.png"}};
    for (const auto& [shown, name] : pictures) {
        SCOPED_TRACE(name);
        ASSERT_NE(shown, nullptr);
        // Ties the node on the screen to the file: only if the popup really shows this picture do
        // the pixels read from disk below say anything about it.
        ASSERT_EQ(shown->getTexture(), engine::TextureCache::getInstance().addImage(name));
        const engine::Image picture =
            engine::Image::loadFromFile(engine::FileUtils::getInstance().fullPathForFilename(name));
        // The shares are taken from the picture's own size, so they hold at whichever size class
        // was loaded. A picture of 800 by 600 has 480000 pixels and needs more than 4800 of
        // ground, 2400 of fill and 480 of end strip.
        const int all = picture.getWidth() * picture.getHeight();
        // With an empty picture the shares would all be zero, so the test stops here instead of
        // comparing against nothing.
        ASSERT_GT(all, 0);
        EXPECT_GT(pixelsOf(picture, TrackPartBuildUp::kGroundColour), all / 100) << "the dark run-up ground";
        EXPECT_GT(pixelsOf(picture, TrackPartBuildUp::kFillColour), all / 200) << "the yellow fill";
        EXPECT_GT(pixelsOf(picture, TrackPartBuildUp::kEndStripColour), all / 1000) << "the orange end strip";
    }
}

}  // namespace
