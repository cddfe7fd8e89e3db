#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shop/ShopManagerDelegate.h"
#include "tests/wardrobe/DressingRoomFixture.h"

namespace {

using wardrobe_test::DressingRoomFixture;

class ShopLayerTest : public DressingRoomFixture {};

// After the first run each grid holds the owned items in the order obtained, the worn
// one ringed, and a question mark for every item still to win.
TEST_F(ShopLayerTest, AfterTheFirstRunTheGridsShowTheStartingItemsAndQuestionMarks) {
    struct Case {
        SHOP_ITEMS_CATEGORY category;
        std::vector<SHOP_ITEM> owned;
        int cells;
    };
    ShopLayer* room = openRoom();
    for (const Case& c : {Case{SHOP_ITEMS_CATEGORY_HEAD, {1000, 1025, 1026}, 21},
                          Case{SHOP_ITEMS_CATEGORY_TORSO, {2000}, 15}, Case{SHOP_ITEMS_CATEGORY_LEGS, {3000}, 15}}) {
        SCOPED_TRACE("category " + std::to_string(c.category));
        ASSERT_EQ(room->getCollectionView(c.category)->getCells().size(), static_cast<std::size_t>(c.cells));
        for (int i = 0; i < c.cells; ++i) {
            ShopLayerCell* shown = cell(room, c.category, i);
            ASSERT_NE(shown, nullptr);
            const bool owned = i < static_cast<int>(c.owned.size());
            EXPECT_EQ(shown->getIsEmpty(), !owned) << "cell " << i;
            if (!owned) continue;
            EXPECT_EQ(itemOf(shown), c.owned[i]);
            EXPECT_EQ(shown->isSelected(), i == 0);
            EXPECT_EQ(shown->getSelectedCircle()->isVisible(), i == 0);
            EXPECT_FALSE(shown->getIsNew());
            const bool social = c.owned[i] == 1025 || c.owned[i] == 1026;
            EXPECT_EQ(shown->getSocialCircle()->isVisible(), social) << "cell " << i;
        }
    }
    // The head grid shows; the torso and legs grids wait behind their tabs.
    EXPECT_TRUE(room->getCollectionView(SHOP_ITEMS_CATEGORY_HEAD)->isVisible());
    EXPECT_FALSE(room->getCollectionView(SHOP_ITEMS_CATEGORY_TORSO)->isVisible());
    EXPECT_EQ(room->getTitleLabel()->getString(), "DRESSING ROOM");
}

TEST_F(ShopLayerTest, TappingTheWornItemChangesNothingAndPlaysNothing) {
    ShopLayer* room = openRoom();
    tapNode(cell(room, SHOP_ITEMS_CATEGORY_HEAD, 0));
    stepFrames(20);
    EXPECT_EQ(plays(SOUND_TAB1), 0);
    EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_HEAD), 1000);
    EXPECT_TRUE(cell(room, SHOP_ITEMS_CATEGORY_HEAD, 0)->getSelectedCircle()->isVisible());
}

struct RecordingShopDelegate : ShopManagerDelegate {
    std::vector<SHOP_ITEM> changes;
    void shop_item_selected_didchange(SHOP_ITEM item) override { changes.push_back(item); }
};

// A new item wears at once, loses its badge for good and takes the ring from the old one.
TEST_F(ShopLayerTest, TappingANewItemWearsItAndTakesItsBadgeAwayForGood) {
    auto manager = ShopManager::getInstance();
    manager->set_item_purchase(2005);
    RecordingShopDelegate delegate;
    manager->setDelegate(&delegate);

    ShopLayer* room = openRoom();
    tapNode(room->getCategorySwitch()->getButton(SHOP_ITEMS_CATEGORY_TORSO));
    stepFrames(30);
    ShopLayerCell* shirt = cell(room, SHOP_ITEMS_CATEGORY_TORSO, 1);
    ASSERT_EQ(itemOf(shirt), 2005);
    EXPECT_TRUE(shirt->getNewItemSprite()->isVisible());

    tapNode(shirt);
    stepFrames(20);
    EXPECT_FALSE(shirt->getNewItemSprite()->isVisible());
    EXPECT_TRUE(manager->is_item_not_new(2005));
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_TORSO), 2005);
    EXPECT_EQ(delegate.changes, std::vector<SHOP_ITEM>{2005});
    EXPECT_TRUE(shirt->getSelectedCircle()->isVisible());
    EXPECT_FALSE(cell(room, SHOP_ITEMS_CATEGORY_TORSO, 0)->getSelectedCircle()->isVisible());
    EXPECT_EQ(plays(SOUND_TAB1), 2);  // the tab, then the item

    // The next dressing room shows it worn and no longer new.
    room->removeFromParent();
    manager->setDelegate(nullptr);
    ShopLayer* again = openRoom();
    EXPECT_FALSE(cell(again, SHOP_ITEMS_CATEGORY_TORSO, 1)->getNewItemSprite()->isVisible());
    EXPECT_TRUE(cell(again, SHOP_ITEMS_CATEGORY_TORSO, 1)->isSelected());
}

// The tab already down does nothing; another tab shows its grid with a sound.
TEST_F(ShopLayerTest, TheEnabledTabCallsNothingAndAnotherTabSwitchesTheGrid) {
    ShopLayer* room = openRoom();
    ShopCategorySwitch* tabs = room->getCategorySwitch();
    tapNode(tabs->getButton(SHOP_ITEMS_CATEGORY_HEAD));
    stepFrames(5);
    EXPECT_EQ(plays(SOUND_TAB1), 0);
    EXPECT_TRUE(room->getCollectionView(SHOP_ITEMS_CATEGORY_HEAD)->isVisible());

    tapNode(tabs->getButton(SHOP_ITEMS_CATEGORY_LEGS));
    stepFrames(30);
    EXPECT_EQ(plays(SOUND_TAB1), 1);
    for (SHOP_ITEMS_CATEGORY category :
         {SHOP_ITEMS_CATEGORY_HEAD, SHOP_ITEMS_CATEGORY_TORSO, SHOP_ITEMS_CATEGORY_LEGS}) {
        const bool legs = category == SHOP_ITEMS_CATEGORY_LEGS;
        EXPECT_EQ(room->getCollectionView(category)->isVisible(), legs);
        EXPECT_EQ(tabs->getButton(category)->isEnabled(), legs);
    }
    // Down in full with a red icon, where the others are pulled up and grey.
    ShopCategoryButton* legsTab = tabs->getButton(SHOP_ITEMS_CATEGORY_LEGS);
    EXPECT_EQ(legsTab->getTabBackground()->getPosition(), legsTab->getBgPosEnabled());
    EXPECT_EQ(legsTab->getIcon()->getColor(), (engine::Color3B{223, 70, 75}));
    ShopCategoryButton* headTab = tabs->getButton(SHOP_ITEMS_CATEGORY_HEAD);
    EXPECT_EQ(headTab->getTabBackground()->getPosition(), headTab->getBgPosDisabled());
    EXPECT_EQ(headTab->getIcon()->getColor(), (engine::Color3B{190, 190, 190}));
}

// A finger that drags the grid scrolls it and wears nothing.
TEST_F(ShopLayerTest, DraggingTheGridScrollsItAndWearsNothing) {
    auto manager = ShopManager::getInstance();
    for (SHOP_ITEM head : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}) manager->set_item_purchase(head);
    ShopLayer* room = openRoom();
    VXCollectionView* grid = room->getCollectionView(SHOP_ITEMS_CATEGORY_HEAD);
    const float top = grid->getContainer()->getPositionY();
    const engine::Vec2 at = centreOf(cell(room, SHOP_ITEMS_CATEGORY_HEAD, 5));
    touchDown(at.x, at.y);
    stepFrames(1);
    for (int i = 1; i <= 5; ++i) {
        touchMove(at.x, at.y + 20.0f * static_cast<float>(i));
        stepFrames(1);
    }
    touchUp(at.x, at.y + 100);
    stepFrames(60);
    EXPECT_GT(grid->getContainer()->getPositionY(), top + 90);
    EXPECT_EQ(manager->get_item_selected(SHOP_ITEMS_CATEGORY_HEAD), 1000);
    EXPECT_EQ(plays(SOUND_TAB1), 0);
}

}  // namespace
