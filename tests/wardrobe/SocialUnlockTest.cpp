#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "game/core/Progress.h"
#include "game/wardrobe/SocialBallUnlock.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/wardrobe/DressingRoomFixture.h"

namespace {

using wardrobe_test::DressingRoomFixture;

// Head cells 1 and 2 hold the two social items after the first run. Pages are "opened"
// headless: the platform logs the address instead of starting a browser.
class SocialUnlockTest : public DressingRoomFixture {
protected:
    void SetUp() override {
        DressingRoomFixture::SetUp();
        engine::Platform::setHeadless(true);
    }
    void TearDown() override {
        engine::Platform::setHeadless(false);
        DressingRoomFixture::TearDown();
    }

    int windowsOn(const ShopLayer* room) const {
        const auto& children = room->getChildren();
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](const engine::Node* child) {
            return dynamic_cast<const SocialBallUnlockLayer*>(child) != nullptr;
        }));
    }
    // Taps the social item and lets its window grow in.
    SocialBallUnlockLayer* openWindow(ShopLayer* room, int cellIndex) {
        tapNode(cell(room, SHOP_ITEMS_CATEGORY_HEAD, cellIndex));
        stepFrames(40);
        return room->getSocialLayer();
    }
};

TEST_F(SocialUnlockTest, TheLockedItemTappedTwiceOpensOneWindowAndWearsNothing) {
    ShopLayer* room = openRoom();
    SocialBallUnlockLayer* window = openWindow(room, 1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getState(), SOCIAL_BALLUNLOCK_FACEBOOK);
    EXPECT_EQ(window->getMessageLabel()->getString(), "LIKE QUILLON TO UNLOCK");
    EXPECT_EQ(plays(SOUND_TAB1), 1);

    // The grid reporting a second tap on the item, and a request for the other page.
    room->didSelectCell(room->getCollectionView(SHOP_ITEMS_CATEGORY_HEAD), cell(room, SHOP_ITEMS_CATEGORY_HEAD, 1));
    room->openUnlockSocialBall(SOCIAL_BALLUNLOCK_TWITTER);
    stepFrames(5);
    EXPECT_EQ(windowsOn(room), 1);
    EXPECT_EQ(room->getSocialLayer(), window);
    EXPECT_EQ(window->getState(), SOCIAL_BALLUNLOCK_FACEBOOK);
    EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_HEAD), 1000);
}

TEST_F(SocialUnlockTest, ClosingTheWindowLeavesTheItemLocked) {
    ShopLayer* room = openRoom();
    SocialBallUnlockLayer* window = openWindow(room, 2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getMessageLabel()->getString(), "FOLLOW QUILLON TO UNLOCK");
    tapNode(window->getCloseButton());
    stepFrames(30);
    EXPECT_EQ(plays(SOUND_BUTTON_CLICK), 1);
    EXPECT_EQ(room->getSocialLayer(), nullptr);
    EXPECT_EQ(windowsOn(room), 0);
    EXPECT_FALSE(Progress::getInstance().flag(Progress::Flag::TWITTER_BALL_CLICKED));
    EXPECT_TRUE(cell(room, SHOP_ITEMS_CATEGORY_HEAD, 2)->getSocialCircle()->isVisible());

    // Still locked: the next tap opens the window again.
    EXPECT_NE(openWindow(room, 2), nullptr);
}

// The window's button opens the page once and for all: the circle goes a moment later,
// and every later launch shows the item free to wear.
TEST_F(SocialUnlockTest, OpeningThePageUnlocksTheItemForLaterLaunches) {
    struct Case {
        int cellIndex;
        SHOP_ITEM item;
        Progress::Flag clicked;
        const char* page;
    };
    for (const Case& c : {Case{1, 1025, Progress::Flag::FACEBOOK_BALL_CLICKED, "https://www.facebook.com/halverngames"},
                          Case{2, 1026, Progress::Flag::TWITTER_BALL_CLICKED, "https://twitter.com/halverngames"}}) {
        SCOPED_TRACE(c.page);
        ShopLayer* room = openRoom();
        SocialBallUnlockLayer* window = openWindow(room, c.cellIndex);
        ASSERT_NE(window, nullptr);
        testing_support::LogCapture log;
        tapNode(window->getGoToButton());
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), std::string("Platform: would open ") + c.page),
                  log.lines.end());
        EXPECT_TRUE(Progress::getInstance().flag(c.clicked));
        EXPECT_EQ(room->getSocialLayer(), nullptr);
        EXPECT_EQ(windowsOn(room), 0);
        ShopLayerCell* social = cell(room, SHOP_ITEMS_CATEGORY_HEAD, c.cellIndex);
        EXPECT_TRUE(social->getSocialCircle()->isVisible());
        stepFrames(20);
        EXPECT_FALSE(social->getSocialCircle()->isVisible());
        room->removeFromParent();

        Progress::resetForTests();
        ShopLayer* later = openRoom();
        ShopLayerCell* unlocked = cell(later, SHOP_ITEMS_CATEGORY_HEAD, c.cellIndex);
        EXPECT_FALSE(unlocked->getSocialCircle()->isVisible());
        tapNode(unlocked);
        stepFrames(20);
        EXPECT_EQ(later->getSocialLayer(), nullptr);
        EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_HEAD), c.item);
        later->removeFromParent();
    }
}

}  // namespace
