// The screens the game scene opens over the menu and the game over: the bag, the
// gift, the coins shop with its video, the loading overlay, the best results, and the
// back key closing them in its order.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "game/core/AdManager.h"
#include "game/core/Game.h"
#include "game/core/NativeHelper.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/AllItemsUnlockedLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ResultsLayer.h"
#include "game/shop/ShopManager.h"
#include "game/toolkit/VXTimers.h"
#include "game/tuning/Tuning.h"
#include "game/wardrobe/ShopLayer.h"
#include "game/wardrobe/ShopStarsCell.h"
#include "game/wardrobe/ShopStarsLayer.h"
#include "tests/fixtures/ScriptedHost.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

using scene_testing::GameSceneFixture;

class SceneScreensTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        host = &installOnlineHost();
        host->answer(host_methods::kIsHeyzapAvailable, HostSignature::ReturnsBoolean, true);
        host->answer(host_methods::kShowHeyzapVideoAdWithCallBack, HostSignature::NoArguments);
        host->answer(host_methods::kFetchHeyzapVideoAd, HostSignature::NoArguments);
        VXTimers::setClockForTests([this] { return now; });
        // The gift box and the bag, as the launch preloads them.
        SpaceDirector::getInstance()->preload_spine_json_data("spine/gift/gift");
        SpaceDirector::getInstance()->preload_spine_json_data("spine/bag/bag");
    }
    // A fresh scene whose menu has come in.
    GameScene* openMenu() {
        GameScene* game = open();
        stepSeconds(1.0f);
        return game;
    }
    void TearDown() override {
        VXTimers::setClockForTests(nullptr);
        GameSceneFixture::TearDown();
    }
    static void storeCoins(int coins) { Progress::getInstance().setCoins(coins); }
    // The bag opened from the dressing room, its buy button ready.
    NewItemsLayer* openBagFromTheRoom(GameScene* game) {
        press(game->getMainMenu()->getBottomButtons()->getCustomizeButton());
        press(game->getShopLayer()->getBagButton());
        NewItemsLayer* bag = game->getNewItemsLayer();
        EXPECT_NE(bag, nullptr);
        if (bag) {
            EXPECT_GT(stepUntil([bag] { return bag->getState() == 4; }), 0);
        }
        return bag;
    }

    testing_support::ScriptedHost* host = nullptr;
    long now = 1'700'000'000;
};

// With 149 coins the bag's buy button leads to the coins shop and takes nothing; with
// exactly 150 the bag opens on a new item, leaving 0, and play wears it.
TEST_F(SceneScreensTest, TheBagOpensForItsWholePriceAndSendsAShortPlayerToTheCoinsShop) {
    storeCoins(149);
    GameScene* game = openMenu();
    NewItemsLayer* bag = openBagFromTheRoom(game);
    ASSERT_NE(bag, nullptr);
    const size_t ownedBefore = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size();

    press(bag->getBuyButton());
    EXPECT_NE(game->getCoinsShopLayer(), nullptr);
    EXPECT_EQ(Game::getCoins(), 149);
    EXPECT_EQ(bag->getState(), 4);
    pressBackKey();
    EXPECT_EQ(game->getCoinsShopLayer(), nullptr) << "the back key closes the coins shop first";
    EXPECT_EQ(game->getNewItemsLayer(), bag);

    storeCoins(150);
    press(bag->getBuyButton());
    EXPECT_EQ(Game::getCoins(), 0);
    EXPECT_EQ(game->getCoinsShopLayer(), nullptr);
    const SHOP_ITEM won = bag->getWin_item();
    EXPECT_EQ(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size(), ownedBefore + 1);
    EXPECT_EQ(game->getHudLayer()->getCoins()->getCoinsLabel()->getString(), "0");

    ASSERT_GT(stepUntil([bag] { return bag->getState() == 7; }), 0);
    stepSeconds(0.7f);
    press(bag->getPlayButton());
    EXPECT_EQ(game->getNewItemsLayer(), nullptr);
    EXPECT_EQ(game->getShopLayer(), nullptr) << "play goes back to the game";
    EXPECT_EQ(ShopManager::getInstance()->get_item_selected(shopItemCategory(won)), won);
    EXPECT_TRUE(ShopManager::getInstance()->is_item_not_new(won));
}

// A tuning file's economy is the game's: a bag priced 100 opens at 100 coins and not at
// 99, and a first gift tuned to 30 s and 500 coins opens then and pays that.
TEST_F(SceneScreensTest, TheTunedBagPriceAndFirstGiftAreWhatTheGameAsksAndPays) {
    game_tuning::Tuning tuning;
    tuning.bagPrice = 100;
    tuning.giftIntervalFirst = 30;
    tuning.firstGiftCoins = 500;
    game_tuning::setTuning(tuning);
    storeCoins(99);
    GameScene* game = openMenu();
    NewItemsLayer* bag = openBagFromTheRoom(game);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getWin_item_price(), 100);
    const size_t ownedBefore = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size();
    press(bag->getBuyButton());
    EXPECT_NE(game->getCoinsShopLayer(), nullptr) << "99 coins are too few";
    EXPECT_EQ(Game::getCoins(), 99);
    pressBackKey();
    storeCoins(100);
    press(bag->getBuyButton());
    EXPECT_EQ(Game::getCoins(), 0);
    EXPECT_EQ(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size(), ownedBefore + 1);
    pressBackKey();
    pressBackKey();

    Progress::getInstance().setGiftTimerStart(VXTimers::getTime());
    now += 29;
    game->didSelect_gift();
    EXPECT_EQ(game->getGiftReceiveLayer(), nullptr);
    now += 2;
    game->didSelect_gift();
    GiftReceiveLayer* gift = game->getGiftReceiveLayer();
    ASSERT_NE(gift, nullptr);
    stepSeconds(1.0f);
    press(gift->getOpenButton());
    EXPECT_GE(Game::getCoins(), 500);
    EXPECT_LE(Game::getCoins(), 525);
}

// With every item owned the bag button shows the all-unlocked message, which the back
// key closes; a second quick press opens no second bag or message.
TEST_F(SceneScreensTest, WithEverythingOwnedTheBagButtonSaysSoAndTheBackKeyClosesIt) {
    auto shop = ShopManager::getInstance();
    for (SHOP_ITEM item : shop->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1)) shop->set_item_purchase(item);
    GameScene* game = openMenu();
    game->didSelect_menu_shop();
    game->didSelect_shop_bag();
    game->didSelect_shop_bag();
    const engine::RefPtr<AllItemsUnlockedLayer> message(game->getAllItemsUnlockedLayer());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(game->getNewItemsLayer(), nullptr);
    pressBackKey();
    EXPECT_EQ(game->getAllItemsUnlockedLayer(), nullptr);
    EXPECT_NE(game->getShopLayer(), nullptr) << "one press closes one screen";
    stepSeconds(1.2f);
    EXPECT_EQ(message->getParent(), nullptr) << "the message has left by itself";
}

// The first gift is ready two minutes after the first launch: at 100 s the gift button
// does nothing, at 121 s the gift screen opens; the opened box pays, counts the gift
// and starts the wait for the next one.
TEST_F(SceneScreensTest, TheFirstGiftOpensTwoMinutesAfterTheFirstLaunch) {
    Progress::getInstance().setGiftTimerStart(VXTimers::getTime());
    GameScene* game = openMenu();
    now += 100;
    game->didSelect_gift();
    EXPECT_EQ(game->getGiftReceiveLayer(), nullptr);
    now += 21;
    game->didSelect_gift();
    GiftReceiveLayer* gift = game->getGiftReceiveLayer();
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(game->getMainMenu()->isVisible());

    stepSeconds(1.0f);
    press(gift->getOpenButton());
    press(gift->getGifButton());  // the box answers too, but one gift opens once
    const int coins = Game::getCoins();
    EXPECT_GE(coins, 150);
    EXPECT_LE(coins, 175);
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::GIFTS_OPENED), 1);
    EXPECT_EQ(Progress::getInstance().giftTimerStart(), now);
    EXPECT_TRUE(analyticsSent("GAME_EVENTS", "GIFTS_COLLECTED", "1"));
    EXPECT_FALSE(gift->getCanGetOneMoreGift()) << "the first gift offers no second one";

    ASSERT_GT(stepUntil([gift] { return gift->getState() == 4; }, 600), 0);
    stepSeconds(0.6f);
    press(gift->getPlayButton());
    EXPECT_EQ(game->getGiftReceiveLayer(), nullptr);
    EXPECT_TRUE(game->getMainMenu()->isVisible());
    EXPECT_FALSE(analyticsSent("AD_STATS", "AD_ONEMORE", "Ignored"));
}

// From the third gift on, with a video ready, a watched video pays a second gift.
TEST_F(SceneScreensTest, AWatchedVideoPaysTheSecondGiftOnce) {
    Progress::getInstance().setCount(Progress::Count::GIFTS_OPENED, 2);
    GameScene* game = openMenu();
    game->didSelect_gift();  // never started: ready
    GiftReceiveLayer* gift = game->getGiftReceiveLayer();
    ASSERT_NE(gift, nullptr);
    stepSeconds(1.0f);
    press(gift->getOpenButton());
    ASSERT_GT(stepUntil([gift] { return gift->getState() == 4; }, 600), 0);
    ASSERT_TRUE(gift->getAdAvailable());
    stepSeconds(0.6f);
    press(gift->getMore_gift_button());
    EXPECT_TRUE(analyticsSent("AD_STATS", "AD_ONEMORE", "Pressed"));
    const int afterFirst = Game::getCoins();

    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_COMPLETED);
    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_COMPLETED);
    const int second = Game::getCoins() - afterFirst;
    EXPECT_GE(second, 75);
    EXPECT_LE(second, 125);
    EXPECT_EQ(gift->getState(), 5);
}

// The coins shop's video: the loading overlay, under which the back key does nothing,
// until the video is watched; then 15 coins fly to the counter and the overlay goes.
// Offline the cell only says so.
TEST_F(SceneScreensTest, TheCoinsShopVideoPaysFifteenCoinsBehindTheLoadingOverlay) {
    storeCoins(10);
    GameScene* game = openMenu();
    press(game->getHudLayer()->getCoins());
    ShopStarsLayer* coinsShop = game->getCoinsShopLayer();
    ASSERT_NE(coinsShop, nullptr);
    stepSeconds(0.6f);
    ShopStarsCell* cell = coinsShop->getFreeCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->showsVideoReady());

    coinsShop->didSelectCell(coinsShop->getCollectionView(), cell);
    LoadingLayer* loading = game->getLoadingLayer();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), 999);
    EXPECT_EQ(loading->getLabel()->getString(), "PREPARING GIFT...");
    EXPECT_TRUE(analyticsSent("AD_STATS", "AD_SHOP", "Pressed"));
    game->set_loading(true, LOADING_PROCESSING);
    EXPECT_EQ(game->getLoadingLayer(), loading) << "a second overlay keeps the first";
    pressBackKey();
    EXPECT_EQ(game->getCoinsShopLayer(), coinsShop) << "no back key under the overlay";
    EXPECT_EQ(game->getExitLayer(), nullptr);

    AdManager::getInstance()->interstitialCounter = 3;
    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_COMPLETED);
    EXPECT_EQ(game->getLoadingLayer(), nullptr);
    EXPECT_EQ(Game::getCoins(), 25);
    EXPECT_EQ(AdManager::getInstance()->interstitialCounter, 0);
    stepSeconds(1.6f);
    EXPECT_EQ(game->getHudLayer()->getCoins()->getCoinsLabel()->getString(), "25");

    host->answer(host_methods::kCheckForInternetConnection, HostSignature::ReturnsBoolean, false);
    coinsShop->didSelectCell(coinsShop->getCollectionView(), cell);
    EXPECT_EQ(game->getLoadingLayer(), nullptr);
    EXPECT_EQ(Game::getCoins(), 25);
}

// Looking at the results stores that the player did, and that a beaten record was seen;
// the results button calms. Back shows the menu and the HUD's coins again.
TEST_F(SceneScreensTest, TheResultsFromTheMenuRecordWhatWasSeen) {
    Progress::getInstance().setHighScore(12);
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 957);
    GameScene* game = openMenu();
    BottomButtons* bar = game->getMainMenu()->getBottomButtons();
    press(bar->getResultsButton());
    ASSERT_NE(game->getResultsLayer(), nullptr);
    EXPECT_FALSE(game->getHudLayer()->getCoins()->isVisible());
    EXPECT_TRUE(Game::get_did_see_world_record_beat(DISCIPLINE_RUNNING));
    EXPECT_FALSE(Game::get_did_see_world_record_beat(DISCIPLINE_HURDLES));
    EXPECT_TRUE(Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED));
    EXPECT_FALSE(Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED_ALL_DISCIPLINES));
    EXPECT_FALSE(game->getMainMenu()->isVisible());

    pressBackKey();
    EXPECT_EQ(game->getResultsLayer(), nullptr);
    EXPECT_TRUE(game->getHudLayer()->getCoins()->isVisible());
    EXPECT_TRUE(game->getMainMenu()->isVisible());
}

// The back key closes one screen a press, in its order, then asks whether to quit.
TEST_F(SceneScreensTest, TheBackKeyClosesTheOpenScreensInItsOrder) {
    storeCoins(100);
    GameScene* game = openMenu();
    game->didSelect_menu_results();
    game->didSelect_menu_shop();
    game->didSelect_shop_bag();
    game->didSelect_hud_stars_shop();
    ASSERT_TRUE(game->getResultsLayer() && game->getShopLayer() && game->getNewItemsLayer() &&
                game->getCoinsShopLayer());

    pressBackKey();
    EXPECT_EQ(game->getCoinsShopLayer(), nullptr);
    pressBackKey();
    EXPECT_EQ(game->getNewItemsLayer(), nullptr);
    pressBackKey();
    EXPECT_EQ(game->getShopLayer(), nullptr);
    ASSERT_NE(game->getResultsLayer(), nullptr);
    pressBackKey();
    EXPECT_EQ(game->getResultsLayer(), nullptr);
    EXPECT_EQ(game->getExitLayer(), nullptr);
    pressBackKey();
    EXPECT_NE(game->getExitLayer(), nullptr);
    pressBackKey();
    EXPECT_EQ(game->getExitLayer(), nullptr);
}

}  // namespace
