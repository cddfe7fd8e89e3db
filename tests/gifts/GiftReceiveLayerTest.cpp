// The gift screen driven as the game scene drives it: made when the gift is ready,
// its buttons wired, opened through the gift opening, a video answered (or not)
// and the second gift granted after it.
#include "game/core/Progress.h"
#include "game/gifts/GiftReceiveLayer.h"

#include <gtest/gtest.h>

#include "game/core/Game.h"
#include "game/gifts/Gift.h"
#include "game/gifts/GiftOpening.h"
#include "game/hud/HudLayer.h"
#include "tests/gifts/PrizeScreenFixture.h"

namespace {

class GiftReceiveLayerTest : public giftstest::PrizeScreenFixture {
protected:
    // The menu below the screen: one button over the whole of it.
    void addMenuBelow() {
        menuButton = VXButton::createWithSize({static_cast<float>(frameWidth), static_cast<float>(frameHeight)});
        menuButton->setPosition(0.5f * frameWidth, 0.5f * frameHeight);
        menuButton->setVoidTouchDownCallback([this] { ++menuTaps; });
        scene->addChild(menuButton);
    }

    // `collected` gifts are in and the next one is ready; the player taps the gift button.
    void showGift(int collected, bool video) {
        giftTimerStarted(Gift::get_gift_interval(collected) + 1, collected);
        videoReady(video);
        gift = GiftReceiveLayer::create();
        gift->getGifButton()->setVoidTouchDownCallback([this] { openGift(); });
        gift->getOpenButton()->setVoidTouchDownCallback([this] { openGift(); });
        gift->getPlayButton()->setVoidTouchDownCallback([this] { ++playTaps; });
        gift->getMore_gift_button()->setVoidTouchDownCallback([this] { ++videoAsks; });
        gift->setCoinArrivedCallback([this] { ++coinsArrived; });
        gift->setState(0);
        scene->addChild(gift);
        ASSERT_TRUE(stepUntil([this] { return gift->getState() == 1 && gift->getGifButton()->isActive(); }));
        stepSeconds(0.2f);
    }

    void openGift() {
        ++opens;
        firstReward = gift_opening::open_gift(gift, coinTarget);
    }

    // From a tap on the box to the choice after the reward.
    void openAndWaitForTheChoice() {
        tapOn(gift->getGifButton());
        ASSERT_TRUE(stepUntil([this] { return gift->getState() == 4; }));
        stepSeconds(0.6f);
    }

    engine::Vec2 coinTarget{500, 900};
    GiftReceiveLayer* gift = nullptr;
    VXButton* menuButton = nullptr;
    int menuTaps = 0, opens = 0, playTaps = 0, videoAsks = 0, coinsArrived = 0;
    int firstReward = 0;
};

// Which gifts offer a second one for a video: only from the third on, and only
// when a video is ready. Either way one reward is paid with fifty coins.
struct OfferCase {
    int collected;
    bool video;
    bool offered;
};

class GiftOfferTest : public GiftReceiveLayerTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(GiftOfferTest, TheSecondGiftIsOfferedFromTheThirdGiftWithAVideo) {
    const OfferCase c = GetParam();
    showGift(c.collected, c.video);
    openAndWaitForTheChoice();

    EXPECT_EQ(opens, 1);
    EXPECT_EQ(coinsArrived, GiftReceiveLayer::kCoinCount);
    EXPECT_EQ(Game::getCoins(), firstReward);
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::GIFTS_OPENED), c.collected + 1);
    EXPECT_EQ(Gift::get_time_left(), Gift::get_gift_interval(c.collected + 1)) << "the timer starts again";
    EXPECT_EQ(gift->getAdAvailable(), c.offered);
    EXPECT_TRUE(gift->getPlayButton()->isVisible());
    EXPECT_EQ(gift->getMore_gift_button()->isVisible(), c.offered);
    if (c.offered) {
        EXPECT_EQ(gift->getMore_gift_button()->getCollectLabel()->getString(), "GET ONE MORE!");
        EXPECT_TRUE(gift->getGiftSkeleton()->isVisible()) << "a second box waits";
        EXPECT_EQ(gift->getBackToGameLabel(), nullptr);
    } else {
        ASSERT_NE(gift->getBackToGameLabel(), nullptr);
        EXPECT_EQ(gift->getBackToGameLabel()->getString(), "BACK TO THE GAME!");
        EXPECT_FALSE(gift->getGiftSkeleton()->isVisible()) << "the opened box does not come back closed";
    }
    tapOn(gift->getPlayButton());
    EXPECT_EQ(playTaps, 1);
}

INSTANTIATE_TEST_SUITE_P(Gifts, GiftOfferTest,
                         ::testing::Values(OfferCase{0, true, false}, OfferCase{1, true, false},
                                           OfferCase{2, true, true}, OfferCase{2, false, false},
                                           OfferCase{6, true, true}));

TEST_F(GiftReceiveLayerTest, TheFirstGiftPaysMoreAndOpensOnlyOnce) {
    showGift(0, false);
    tapOn(gift->getGifButton());
    tapOn(gift->getOpenButton());
    tapOn(gift->getGifButton());
    EXPECT_EQ(opens, 1);
    EXPECT_GE(firstReward, 150);
    EXPECT_LE(firstReward, 175);
}

TEST_F(GiftReceiveLayerTest, AWatchedVideoPaysASecondRewardAndEndsTheScreen) {
    showGift(3, true);
    openAndWaitForTheChoice();
    tapOn(gift->getGifButton());  // the second box asks for the video too
    tapOn(gift->getMore_gift_button());
    EXPECT_EQ(videoAsks, 2);

    const int secondReward = gift_opening::grant_second_gift(gift);
    EXPECT_FALSE(gift->getPlayButton()->isVisible()) << "no way out while the second box opens";
    ASSERT_TRUE(stepUntil([this] { return gift->getState() == 8; }));
    stepSeconds(0.6f);

    EXPECT_EQ(Game::getCoins(), firstReward + secondReward);
    EXPECT_EQ(coinsArrived, 2 * GiftReceiveLayer::kCoinCount);
    EXPECT_EQ(gift->getRewardAmmountSprite()->getCoinsLabel()->getString(), std::to_string(secondReward));
    EXPECT_FALSE(gift->getGiftSkeleton()->isVisible());
    ASSERT_NE(gift->getBackToGameLabel(), nullptr);
    EXPECT_EQ(gift->getBackToGameLabel()->getOpacity(), 255);
    EXPECT_TRUE(gift->getPlayButton()->isVisible());
    tapOn(gift->getPlayButton());
    EXPECT_EQ(playTaps, 1);
}

TEST_F(GiftReceiveLayerTest, TouchesNeverReachTheMenuBelow) {
    addMenuBelow();
    showGift(2, true);
    const auto tapCorners = [this] {
        tap(5, 5);
        tap(frameWidth - 5.0f, 5);
        tap(5, frameHeight - 5.0f);
    };
    tapCorners();
    tapOn(gift->getGifButton());
    stepSeconds(0.8f);  // coins in flight
    tapCorners();
    ASSERT_TRUE(stepUntil([this] { return gift->getState() == 4; }));
    tapCorners();
    EXPECT_EQ(menuTaps, 0);
}

// Every coin lands on the HUD's coin icon, where the scene points the screen.
TEST_F(GiftReceiveLayerTest, EveryCoinLandsOnTheHudCounter) {
    HudLayer* hud = HudLayer::create();
    scene->addChild(hud, 10);
    hud->refreshCoins(0);
    engine::Sprite* icon = hud->getCoins()->getCoinSprite();
    coinTarget = onScreen(icon);
    showGift(1, false);
    int onTheIcon = 0;
    gift->setCoinArrivedCallback([&] {
        ++coinsArrived;
        for (engine::Node* child : gift->getChildren()) {
            if (child != gift->getPanel() && onScreen(child).distance(coinTarget) < 0.5f) ++onTheIcon;
        }
    });
    tapOn(gift->getGifButton());
    ASSERT_TRUE(stepUntil([this] { return gift->getState() == 4; }));
    EXPECT_EQ(coinsArrived, GiftReceiveLayer::kCoinCount);
    EXPECT_GE(onTheIcon, GiftReceiveLayer::kCoinCount);
    EXPECT_EQ(gift->getChildrenCount(), 1u) << "only the panel is left: every coin went";
}

}  // namespace
