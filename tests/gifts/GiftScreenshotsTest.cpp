// Both screens state by state over a stand-in for the game below and under the real
// HUD, saved as screenshots for review at the three size classes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LayerColor.h"
#include "game/core/Progress.h"
#include "game/gifts/BagPurchase.h"
#include "game/gifts/Gift.h"
#include "game/gifts/GiftOpening.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/HudLayer.h"
#include "tests/fixtures/SizeClasses.h"
#include "tests/gifts/PrizeScreenFixture.h"

namespace {

// Runs each test once per size class. The two using lines make onScreen and scene public because
// GiftScreenRun, which is not derived from the fixture, needs both.
class GiftScreenshotsTest : public testing_support::AtSizeClass<giftstest::PrizeScreenFixture> {
public:
    using PrizeScreenFixture::onScreen;
    using PrizeScreenFixture::scene;

protected:
    void SetUp() override {
        PrizeScreenFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would go on to use a scene that may not be ready.
        if (IsSkipped()) return;
        // The menu's sky and grass stand for the game the screens cover.
        scene->addChild(engine::LayerColor::create({126, 196, 238, 255}));
        // Added after the sky at the same depth, so it draws over the lower 42 percent of it.
        scene->addChild(
            engine::LayerColor::create({96, 170, 72, 255}, static_cast<float>(frameWidth), 0.42f * frameHeight));
    }

    // The HUD above the screens, its coin counter white as over every screen.
    HudLayer* addHud(int coins) {
        // The coins are stored before the HUD is refreshed, so the counter starts from this
        // amount.
        Progress::getInstance().setCoins(coins);
        HudLayer* hud = HudLayer::create();
        // Depth 10 keeps the HUD above the screens, which the tests add later at the default
        // depth.
        scene->addChild(hud, 10);
        hud->refreshCoins(0);
        hud->setCoinsColorWhite();
        return hud;
    }

    // The size name goes into the file name, so one size class does not overwrite the pictures of
    // another.
    void shoot(const std::string& name) { saveScreenshot(name + "-" + sizeName()); }
};

TEST_P(GiftScreenshotsTest, BagScreen) {
    // 180 coins cover the price of 150 set below and leave 30 for the counter to show after the
    // purchase.
    HudLayer* hud = addHud(180);
    NewItemsLayer* bag = NewItemsLayer::create();
    scene->addChild(bag);
    bag->setBuyCallback([&] {
        bag_purchase::buy(bag);
        hud->refreshCoins(0);
    });
    bag->setState(0);
    bag->setWin_item_price(150);
    // The first three shots fall 0.1, 0.25 and 0.55 seconds after the start. They follow fixed
    // times, not states, so a change to the entrance's timing changes what they show.
    stepSeconds(0.1f);
    shoot("bag-0-dim");
    stepSeconds(0.15f);
    shoot("bag-1-field");
    stepSeconds(0.3f);
    shoot("bag-2-arriving");
    ASSERT_TRUE(stepUntil([&] { return bag->getState() == 4; }));
    stepSeconds(1.2f);
    shoot("bag-4-ready");
    tapOn(bag->getBuyButton());
    // The purchase runs inside the tap, so the state has changed already; stopping here avoids
    // saving pictures of a bag that was never opened.
    ASSERT_EQ(bag->getState(), 5);
    stepSeconds(0.45f);
    shoot("bag-5-opening");
    // Accepts a later state too, in case the opening has already moved past 6.
    ASSERT_TRUE(stepUntil([&] { return bag->getState() >= 6; }));
    stepSeconds(0.25f);
    shoot("bag-6-item");
    stepSeconds(2);
    shoot("bag-7-share-and-play");
}

// The gift screen as the scene shows it over the menu: the box is opened and the
// coins fly into the HUD's counter.
class GiftScreenRun {
public:
    // The callbacks capture this, so the object must stay in place and outlive every tap and every
    // coin in flight. Each test keeps it as a local until its end.
    GiftScreenRun(GiftScreenshotsTest& test, HudLayer* hud) : test_(test), hud_(hud) {
        gift = GiftReceiveLayer::create();
        const auto open = [this] {
            // The target is looked up at the moment of opening, so the coins fly to where the
            // counter's icon stands then.
            gift_opening::open_gift(gift, GiftScreenshotsTest::onScreen(hud_->getCoins()->getCoinSprite()));
            hud_->refreshCoins(2);
        };
        // The box and the open button share one action, so a test may tap either.
        gift->getGifButton()->setVoidTouchDownCallback(open);
        gift->getOpenButton()->setVoidTouchDownCallback(open);
        gift->setCoinArrivedCallback([this] { hud_->getCoins()->animateCoinsCollect(); });
        gift->setState(0);
        test_.scene->addChild(gift);
    }
    GiftReceiveLayer* gift = nullptr;

private:
    GiftScreenshotsTest& test_;
    HudLayer* hud_;
};

TEST_P(GiftScreenshotsTest, GiftScreenWithASecondGift) {
    // The wait after two gifts is 1800 seconds; a start 1801 seconds ago makes the third gift one
    // second overdue. Together with a ready video, that brings the offer of a second gift.
    giftTimerStarted(Gift::get_gift_interval(2) + 1, 2);
    videoReady(true);
    HudLayer* hud = addHud(40);
    GiftScreenRun run(*this, hud);
    GiftReceiveLayer* gift = run.gift;
    stepSeconds(0.1f);
    shoot("gift-0-dim");
    ASSERT_TRUE(stepUntil([&] { return gift->getGifButton()->isActive(); }));
    stepSeconds(0.5f);
    shoot("gift-1-box");
    tapOn(gift->getOpenButton());
    stepSeconds(0.3f);
    shoot("gift-2-opening");
    // Waiting for a state and then stepping a short fixed time keeps each shot tied to its own
    // phase, even when an earlier phase changes length.
    ASSERT_TRUE(stepUntil([&] { return gift->getState() == 3; }));
    stepSeconds(0.35f);
    shoot("gift-3-reward-coins-flying");
    stepSeconds(0.75f);
    shoot("gift-3-coins-arriving");
    ASSERT_TRUE(stepUntil([&] { return gift->getState() == 4; }));
    stepSeconds(0.8f);
    shoot("gift-4-get-one-more");
    // Called directly in place of a watched video; the screen then goes on through the second box
    // to state 8.
    gift_opening::grant_second_gift(gift);
    hud->refreshCoins(2);
    stepSeconds(0.2f);
    shoot("gift-5-second-box-comes-down");
    ASSERT_TRUE(stepUntil([&] { return gift->getState() == 6; }));
    stepSeconds(0.35f);
    shoot("gift-6-second-box-opening");
    ASSERT_TRUE(stepUntil([&] { return gift->getState() == 7; }));
    stepSeconds(0.5f);
    shoot("gift-7-second-reward");
    ASSERT_TRUE(stepUntil([&] { return gift->getState() == 8; }));
    stepSeconds(0.8f);
    shoot("gift-8-done");
}

TEST_P(GiftScreenshotsTest, GiftScreenWithoutAVideo) {
    // The first gift's wait is 120 seconds, so this start is 121 seconds back. With no video
    // ready, the choice in state 4 is only the way back to the game.
    giftTimerStarted(Gift::get_gift_interval(0) + 1, 0);
    videoReady(false);
    HudLayer* hud = addHud(0);
    GiftScreenRun run(*this, hud);
    ASSERT_TRUE(stepUntil([&] { return run.gift->getGifButton()->isActive(); }));
    tapOn(run.gift->getGifButton());
    ASSERT_TRUE(stepUntil([&] { return run.gift->getState() == 4; }));
    stepSeconds(2.5f);
    shoot("gift-4-back-to-the-game");
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, GiftScreenshotsTest, testing_support::screenSizes(),
                         testing_support::SizeClassName());

}  // namespace
