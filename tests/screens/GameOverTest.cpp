// The game-over screen: which offer it makes, the first game over, the new best and
// its cancelled celebration, the way out, the gold rush form, and how it looks.
#include "game/core/Progress.h"
#include "game/screens/GameOver.h"

#include <gtest/gtest.h>

#include "engine/core/LayerColor.h"
#include "game/core/PlatformManager.h"
#include "game/shop/ShopManager.h"
#include "game/toolkit/VXTimers.h"
#include "tests/fixtures/ScriptedHost.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Checks the game-over screen from its offer rule up to its pictures. The rule is a plain function
// of four inputs and is tested from a table; the other tests put the Progress singleton and the
// scripted host into a known state, then bring up a real screen and step simulated time. That
// state has to be set before the screen is shown, because the offers are already settled when
// show() returns. GameOverOffers reads in the order gift, bag, video throughout.
TEST(GameOverOffersTest, TheOfferFollowsTheCoinsTheLockedItemsTheVideoAndTheGift) {
    struct Case {
        int coins;
        bool locked, video, giftReady;
        GameOverOffers expected;
    };
    // Each row gives coins, locked, video and gift ready. The bag needs both 150 coins and
    // something still locked: 149 with locked items gives the gift, 150 gives the bag, and 150
    // with nothing locked falls back to the gift. A video only ever joins a gift that is still
    // counting down.
    const Case cases[] = {
        {149, true, false, false, {true, false, false}},  // gift
        {149, true, true, false, {true, false, true}},    // gift and video
        {150, true, true, false, {false, true, false}},   // a bag can be bought: no video
        {150, false, true, false, {true, false, false}},  // nothing left to win: the gift
        {149, false, true, false, {true, false, true}},
        {150, true, true, true, {true, false, false}},  // a gift ready beats everything
        {0, true, true, true, {true, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameOver::offersFor(c.coins, c.locked, c.video, c.giftReady), c.expected)
            << c.coins << " coins, locked " << c.locked << ", video " << c.video << ", gift ready " << c.giftReady;
    }
}

class GameOverTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the code
        // below would run on a fixture that was never finished.
        if (IsSkipped()) return;
        Progress::getInstance().setGiftTimerStart(
            VXTimers::getTime());  // the gift counts down, as after the first launch
        // True means the first game over is already behind the player. Left false, the screen
        // would offer nothing but the replay and the other tests would see no offers.
        Progress::getInstance().setFlag(Progress::Flag::FIRST_GAME_OVER, true);
    }
    // A host with a rewarded video ready to show.
    static void videoReady() {
        testing_support::installScriptedHost().answer(host_methods::kIsHeyzapAvailable, HostSignature::ReturnsBoolean,
                                                      true);
    }
    // Follows the order the screen is used in: into the scene, then the score, then the entrance.
    // No time passes here, so a caller can look at the state before the animations have run.
    GameOver* show(int score = 10) {
        GameOver* made = GameOver::create();
        scene->addChild(made);
        made->configTopLabelsByLastScore(score);
        made->animateOnEnter();
        return made;
    }
};

TEST_F(GameOverTest, TheVeryFirstGameOverOffersOnlyTheReplay) {
    Progress::getInstance().setFlag(Progress::Flag::FIRST_GAME_OVER, false);
    // A video is made available on purpose, to show that the first game over holds back even an
    // offer that could be made.
    videoReady();
    GameOver* screen = show();
    EXPECT_EQ(screen->getShownOffers(), (GameOverOffers{false, false, false}));
    // Compares each button's visibility with whether it is the replay button, so a hidden replay
    // fails just as a visible neighbour does.
    for (VXButton* button : screen->getBottomButtons()->getButtons()) {
        EXPECT_EQ(button->isVisible(), button == screen->getBottomButtons()->getReplayButton());
    }
    // Showing the screen sets the flag itself, so the next game over gets the normal offers.
    EXPECT_TRUE(Progress::getInstance().flag(Progress::Flag::FIRST_GAME_OVER));
    stepSeconds(1);
    saveScreenshot("game_over_first_540x960");
}

TEST_F(GameOverTest, EnoughCoinsForABagOfferTheBagAloneInTheMiddle) {
    // Exactly the price in the table above. The bag also depends on items still being locked; with
    // none left, 150 coins would bring the gift.
    Progress::getInstance().setCoins(150);
    videoReady();
    GameOver* screen = show();
    EXPECT_EQ(screen->getShownOffers(), (GameOverOffers{false, true, false}));
    stepSeconds(1);
    // Alone, the bag button moves to the middle of the frame, at the height the gift button
    // normally has. The position is read after a second, once the entrance is over.
    EXPECT_NEAR(screen->getNewItemsButton()->getPosition().x, 0.5f * screen->getFrame()->getContentSize().width, 0.5f);
    EXPECT_NEAR(screen->getNewItemsButton()->getPosition().y, screen->getGiftButtonDefaultPos().y, 0.5f);
}

TEST_F(GameOverTest, AReadyGiftIsOfferedAloneEvenWithAVideo) {
    Progress::getInstance().setGiftTimerStart(0);  // no countdown running: the gift is there to take
    videoReady();
    GameOver* screen = show();
    EXPECT_EQ(screen->getShownOffers(), (GameOverOffers{true, false, false}));
    stepSeconds(1);
    EXPECT_NEAR(screen->getGiftButton()->getPosition().x, 0.5f * screen->getFrame()->getContentSize().width, 0.5f);
}

TEST_F(GameOverTest, AnEqualledBestIsCelebratedAfterAMomentUnlessTheScreenLeaves) {
    // Stored best and score are both 42: equalling the best is enough for the celebration, and the
    // separate best labels are hidden because they would repeat the score.
    Progress::getInstance().setHighScore(42);
    GameOver* screen = show(42);
    EXPECT_FALSE(screen->getTopLabels()->getBestLabel()->isVisible());
    EXPECT_FALSE(screen->getTopLabels()->getBestTitleLabel()->isVisible());
    // The badge does not exist until its delay has run out. It is still null after 0.7 seconds and
    // there by 0.9, so the delay ends between the two.
    stepSeconds(0.7f);
    EXPECT_EQ(screen->getNewBestBadge(), nullptr);
    stepSeconds(0.2f);
    ASSERT_NE(screen->getNewBestBadge(), nullptr);
    stepSeconds(1);
    saveScreenshot("game_over_new_best_540x960");

    GameOver* second = show(42);
    // Leaves at 0.5 seconds, before the badge is due, then steps to 1.5, well past that moment. A
    // delayed celebration that outlived the exit would show up as a badge here.
    stepSeconds(0.5f);
    int done = 0;
    second->animateOnExit([&] { ++done; });
    stepSeconds(1);
    EXPECT_EQ(second->getNewBestBadge(), nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(GameOverTest, ABestNotReachedShowsTheBestAndLeavingCallsBackOnce) {
    Progress::getInstance().setHighScore(300);
    GameOver* screen = show(25);
    EXPECT_EQ(screen->getTopLabels()->getScoreLabel()->getString(), "25");
    EXPECT_EQ(screen->getTopLabels()->getBestLabel()->getString(), "300");
    EXPECT_TRUE(screen->getTopLabels()->getBestLabel()->isVisible());
    stepSeconds(1);
    int done = 0;
    screen->animateOnExit([&] { ++done; });
    // The exit callback has to come between 0.2 and 0.4 seconds after leaving, so the caller is
    // told neither at once nor twice.
    stepSeconds(0.2f);
    EXPECT_EQ(done, 0);
    stepSeconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screen->getCheckPointsLine()->getOpacity(), 0);
    EXPECT_EQ(screen->getNewBestBadge(), nullptr);
}

TEST_F(GameOverTest, TheGoldRushFormShowsTheRibbonAndTheBigPlayButtonOnly) {
    GameOver* screen = GameOver::create();
    scene->addChild(screen);
    // Set before the score and the animations, which both take the gold rush form into account in
    // what follows.
    screen->setShowGoldRush(true);
    screen->configTopLabelsByLastScore(60);
    screen->animateTopOnly();
    stepSeconds(1);
    screen->animateOnEnter();
    EXPECT_EQ(screen->getShownOffers(), (GameOverOffers{false, false, false}));
    // No step separates this from animateOnEnter(), so the header is caught in its opening state.
    EXPECT_EQ(screen->getGoldRushHeader()->getState(), GoldRushHeader::GOLD_RUSH_HEADER_OPENING);
    stepSeconds(1.5f);
    EXPECT_NEAR(screen->getGoldRushButton()->getPosition().y, screen->getGoldRushDefaultPos().y, 0.5f);
    // The bottom bar stays below the frame.
    EXPECT_LT(screen->getBottomButtons()->getPosition().y, 0);
}

// The screen at each size class: normal, with a new best, and in its gold rush form.
class GameOverPictureTest : public GameOverTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Google Test runs the constructor before SetUp, so the size is in place before any of the
    // fixtures set themselves up.
    GameOverPictureTest() { std::tie(frameWidth, frameHeight) = GetParam(); }
    std::string sized(const std::string& name) const {
        return name + "_" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    }
};

TEST_P(GameOverPictureTest, NormalNewBestAndGoldRush) {
    // The sky the screen stands over in the game.
    scene->addChild(engine::LayerColor::create({120, 200, 240, 255}), -1);
    videoReady();
    Progress::getInstance().setHighScore(120);
    Progress::getInstance().setCheckpointScore(30);
    Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, 2);
    GameOver* normal = show(37);
    stepSeconds(1.5f);
    // Few coins, a gift still counting down and a ready video: the fullest pair of offers, which
    // makes it the hardest case for the overlap check below.
    EXPECT_EQ(normal->getShownOffers(), (GameOverOffers{true, false, true}));
    screens_testing::expectApart({{"top labels", normal->getTopLabels()},
                                  {"gift", normal->getGiftButton()},
                                  {"video", normal->getVideoButton()},
                                  {"bottom bar", normal->getBottomButtons()}});
    saveScreenshot(sized("game_over_normal"));
    normal->removeFromParent();

    // One point over the stored 120. The 1.8 seconds cover the delay before the badge and leave
    // time for it to settle.
    GameOver* best = show(121);
    stepSeconds(1.8f);
    saveScreenshot(sized("game_over_new_best"));
    best->removeFromParent();

    GameOver* rush = GameOver::create();
    scene->addChild(rush);
    rush->setShowGoldRush(true);
    rush->configTopLabelsByLastScore(60);
    // Here the top and the rest start together, with no pause between them as in the test above,
    // so one longer wait covers both.
    rush->animateTopOnly();
    rush->animateOnEnter();
    stepSeconds(2.5f);
    saveScreenshot(sized("game_over_gold_rush"));
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, GameOverPictureTest,
                         ::testing::Values(std::pair{320, 480}, std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
