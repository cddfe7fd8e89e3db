// The bag screen driven as the game scene drives it: shown, priced, its buy
// callback answered by the bag purchase, its play button wired.
#include "game/core/Progress.h"
#include "game/gifts/NewItemsLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "game/core/Game.h"
#include "game/gifts/BagPurchase.h"
#include "game/shop/Shop.h"
#include "tests/gifts/PrizeScreenFixture.h"

namespace {

class NewItemsLayerTest : public giftstest::PrizeScreenFixture {
protected:
    // The scene's way in: created, state 0, priced, its buttons wired; then the
    // animations run until the bag can be bought.
    void showBag() {
        bag = NewItemsLayer::create();
        scene->addChild(bag);
        bag->setBuyCallback([this] {
            ++buyTaps;
            outcome = bag_purchase::buy(bag);
        });
        bag->getPlayButton()->setVoidTouchDownCallback([this] { ++playTaps; });
        bag->getShareButton()->setVoidTouchDownCallback([this] { ++shareTaps; });
        bag->setState(0);
        bag->setWin_item_price(150);
        ASSERT_TRUE(stepUntil([this] { return bag->getState() == 4; }));
        stepSeconds(1.2f);  // the bag and the button settle
    }

    // From the bag opening to the share and play buttons standing still.
    void runOpening() {
        ASSERT_TRUE(stepUntil([this] { return bag->getState() == 7; }));
        stepSeconds(1.5f);
    }

    static int ownedCount() {
        return static_cast<int>(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size());
    }

    NewItemsLayer* bag = nullptr;
    int buyTaps = 0, playTaps = 0, shareTaps = 0;
    bag_purchase::Outcome outcome = bag_purchase::Outcome::NOT_ENOUGH_COINS;
};

TEST_F(NewItemsLayerTest, TheBagArrivesPricedAndReadyToBuy) {
    showBag();
    EXPECT_EQ(timesPlayed("bag_in"), 1);
    EXPECT_EQ(bag->getPriceCounter()->getCoinsLabel()->getString(), "150");
    EXPECT_TRUE(bag->getBuyButton()->isActive());
    EXPECT_TRUE(bag->getBagButton()->isActive());
    EXPECT_TRUE(bag->getBackButton()->isActive());
    EXPECT_TRUE(bag->getBuyButton()->getActionByTag(NewItemsLayer::kBuyPulseActionTag)) << "the price pulses";
    EXPECT_EQ(bag->getBg()->getOpacity(), 175);
    EXPECT_FALSE(bag->getPlayButton()->isVisible());
    EXPECT_FALSE(bag->getShareButton()->isVisible());
}

// The price against the coins: one short leaves everything as it was; exactly
// enough buys the bag, grants a locked item and leaves nothing.
struct PurchaseCase {
    int coins;
    bool opens;
};

class BagPurchaseTest : public NewItemsLayerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(BagPurchaseTest, TappingTheBuyButtonPaysOnlyWithTheWholePrice) {
    const PurchaseCase c = GetParam();
    Progress::getInstance().setCoins(c.coins);
    showBag();
    const int ownedBefore = ownedCount();
    const std::vector<SHOP_ITEM> lockedBefore =
        ShopManager::getInstance()->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1);

    tapOn(bag->getBuyButton());
    EXPECT_EQ(buyTaps, 1);
    if (c.opens) {
        EXPECT_EQ(outcome, bag_purchase::Outcome::OPENED);
        EXPECT_EQ(Game::getCoins(), c.coins - 150);
        EXPECT_EQ(ownedCount(), ownedBefore + 1);
        EXPECT_NE(std::find(lockedBefore.begin(), lockedBefore.end(), bag->getWin_item()), lockedBefore.end());
        EXPECT_FALSE(ShopManager::getInstance()->is_item_not_new(bag->getWin_item())) << "new until worn";
        EXPECT_EQ(bag->getState(), 5);
        EXPECT_EQ(timesPlayed("bag_open"), 1);
    } else {
        EXPECT_EQ(outcome, bag_purchase::Outcome::NOT_ENOUGH_COINS);
        EXPECT_EQ(Game::getCoins(), c.coins);
        EXPECT_EQ(ownedCount(), ownedBefore);
        EXPECT_EQ(bag->getState(), 4);
        EXPECT_TRUE(bag->getBuyButton()->isActive()) << "still for sale after the coins shop";
        EXPECT_EQ(timesPlayed("bag_open"), 0);
    }
}

// A buyer quick enough to pay while the price is still growing in sees it shrink away
// for good, not grow back over the item.
TEST_F(NewItemsLayerTest, APriceBoughtWhileItGrowsInShrinksAwayForGood) {
    Progress::getInstance().setCoins(150);
    bag = NewItemsLayer::create();
    scene->addChild(bag);
    bag->setBuyCallback([this] { outcome = bag_purchase::buy(bag); });
    bag->setState(0);
    bag->setWin_item_price(150);
    ASSERT_TRUE(stepUntil([this] { return bag->getState() == 4; }));
    bag->did_select_buy_new_item();
    ASSERT_EQ(outcome, bag_purchase::Outcome::OPENED);
    stepSeconds(1.0f);
    EXPECT_EQ(bag->getBuyButton()->getScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(Coins, BagPurchaseTest, ::testing::Values(PurchaseCase{149, false}, PurchaseCase{150, true}));

// An ownership file that cannot be read (here a folder in its place) keeps this run's
// items in memory only: no bag is sold, so no coins go on an item lost at the next launch.
TEST_F(NewItemsLayerTest, NoBagIsSoldWhileTheOwnedItemsCannotBeSaved) {
    Progress::getInstance().setCoins(400);
    const std::string items = engine::FileUtils::getInstance().getWritablePath() + "m52a52a113";
    std::filesystem::remove(items);
    std::filesystem::create_directory(items);
    Progress::resetForTests();
    ASSERT_FALSE(ShopManager::getInstance()->can_keep_items());
    showBag();
    const int ownedBefore = ownedCount();
    tapOn(bag->getBuyButton());
    EXPECT_EQ(outcome, bag_purchase::Outcome::ITEMS_NOT_KEPT);
    EXPECT_EQ(Game::getCoins(), 400);
    EXPECT_EQ(ownedCount(), ownedBefore);
    EXPECT_EQ(bag->getState(), 4);
}

TEST_F(NewItemsLayerTest, TapsDuringTheOpeningBuyNothingMore) {
    Progress::getInstance().setCoins(400);
    showBag();
    tapOn(bag->getBagButton());
    ASSERT_EQ(bag->getState(), 5);
    for (int i = 0; i < 3; ++i) {
        tapOn(bag->getBagButton());
        tapOn(bag->getBuyButton());
        stepSeconds(0.1f);
    }
    EXPECT_EQ(buyTaps, 1);
    EXPECT_EQ(Game::getCoins(), 250);
    EXPECT_FALSE(bag->getBackButton()->isActive()) << "no way out in the middle of the opening";
}

TEST_F(NewItemsLayerTest, TheOpenedBagVanishesAndLeavesTheItemWithShareAndPlay) {
    Progress::getInstance().setCoins(150);
    showBag();
    tapOn(bag->getBuyButton());
    runOpening();
    EXPECT_FALSE(bag->getBagSkeleton()->isVisible()) << "the bag does not stand there closed again";
    EXPECT_EQ(timesPlayed("new_tem"), 1);
    EXPECT_TRUE(bag->getPlayButton()->isVisible());
    EXPECT_TRUE(bag->getShareButton()->isVisible());
    EXPECT_TRUE(bag->getBackButton()->isActive());
    EXPECT_NEAR(bag->getItemButton()->getPositionY(), 0.55f * bag->getContentSize().height, 1) << "landed on the field";

    tapOn(bag->getShareButton());
    EXPECT_EQ(shareTaps, 1);
    tapOn(bag->getItemButton());
    EXPECT_EQ(playTaps, 1) << "the item acts as play";
    tapOn(bag->getPlayButton());
    EXPECT_EQ(playTaps, 2);
}

// Whatever the bag gives, the title reads the same and the item's own picture shows.
class NewItemTitleTest : public NewItemsLayerTest, public ::testing::WithParamInterface<SHOP_ITEM> {};

TEST_P(NewItemTitleTest, EveryCategoryIsANewItem) {
    showBag();
    bag->setWin_item(GetParam());
    bag->setState(5);
    runOpening();
    ASSERT_TRUE(bag->getNewItemTitle());
    EXPECT_EQ(bag->getNewItemTitle()->getString(), "NEW ITEM!");
    ASSERT_TRUE(bag->getItemPicture());
    EXPECT_FLOAT_EQ(bag->getItemPicture()->getContentSize().width,
                    engine::Sprite::create(Shop::getItemImgPath(GetParam()))->getContentSize().width);
    // The title sits just below the item, over the beams, without covering it.
    EXPECT_LE(bag->getNewItemTitle()->getBoundingBox().getMaxY(), bag->getItemButton()->getBoundingBox().getMinY());
}

INSTANTIATE_TEST_SUITE_P(HeadTorsoLegs, NewItemTitleTest, ::testing::Values(1007, 2012, 3009));

}  // namespace
