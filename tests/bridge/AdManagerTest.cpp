// The ad rules and the rewarded-video bookkeeping, over a scripted host.
#include <gtest/gtest.h>

#include "game/core/AdManager.h"
#include "game/core/NativeHelper.h"
#include "game/core/Progress.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/ScriptedHost.h"

namespace {

using testing_support::HostCall;

// Gives each test an ad manager wired to a scripted host on one side and a recording delegate on
// the other, so a test can compare what the host was asked, what the delegate heard and what
// happened to the sound. The audio record comes from the base fixture.
class AdManagerTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        host = &testing_support::installScriptedHost();
        ads = AdManager::getInstance();
        ads->setDelegate(&delegate);
    }

    // Scripts the host's answer from here on; a test calls it again to change the answer halfway.
    void videoReady(bool ready) { host->answer("isHeyzapAvailable", HostSignature::ReturnsBoolean, ready); }
    // Gives the names in call order without the arguments. The record runs through the whole test,
    // so later checks often look at the last name only.
    std::vector<std::string> hostMethodsCalled() const {
        std::vector<std::string> names;
        for (const HostCall& call : host->calls) names.push_back(call.name);
        return names;
    }

    testing_support::ScriptedHost* host = nullptr;
    std::shared_ptr<AdManager> ads;
    testing_support::RecordingAdDelegate delegate;
};

TEST_F(AdManagerTest, AVideoWatchedForTheCoinsShopPausesTheSoundThenRewardsAndResumes) {
    videoReady(true);
    ads->show_VideoAd(WATCH_VIDEO_COINS_SHOP);
    // The manager asks whether a video is ready before it shows one, and that answer decides
    // whether the sound is paused.
    EXPECT_EQ(hostMethodsCalled(), (std::vector<std::string>{"isHeyzapAvailable", "showHeyzapVideoAdWithCallBack"}));
    EXPECT_EQ(audio->describeCalls(), (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects"}));
    EXPECT_TRUE(delegate.heard.empty());

    // Emptied so that the second comparison sees only what the completion report causes.
    audio->clearCalls();
    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_COMPLETED);
    // Each pair holds the purpose the video was shown for and the state reported. The report
    // itself carries no purpose, so the manager has to remember it.
    EXPECT_EQ(delegate.heard, (std::vector<std::pair<int, int>>{{WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_COMPLETED}}));
    EXPECT_EQ(audio->describeCalls(), (std::vector<std::string>{"resumeBackgroundMusic", "resumeAllEffects"}));
}

// The host is still asked to show a video and the purpose is still noted, but the sound is not
// paused, since it is not certain that a video follows whose end would resume it.
TEST_F(AdManagerTest, WithoutAVideoReadyTheSoundKeepsPlayingWhileTheHostIsAsked) {
    videoReady(false);
    ads->show_VideoAd(WATCH_VIDEO_GIFT_MORE);
    EXPECT_EQ(ads->currentVideoType, WATCH_VIDEO_GIFT_MORE);
    EXPECT_TRUE(audio->describeCalls().empty());
    EXPECT_EQ(hostMethodsCalled().back(), "showHeyzapVideoAdWithCallBack");
}

TEST_F(AdManagerTest, OnlyCompletedAndFetchedReportsReachTheDelegate) {
    ads->currentVideoType = WATCH_VIDEO_GAMEOVER_COINS;
    // None of these states is passed on, and none touches the sound.
    for (int state : {3, 1, -1, 6}) NativeHelper::heyzapVideoCompleted("video", state);
    EXPECT_TRUE(delegate.heard.empty());
    EXPECT_TRUE(audio->describeCalls().empty());

    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_FETCHED);
    EXPECT_EQ(delegate.heard, (std::vector<std::pair<int, int>>{{WATCH_VIDEO_GAMEOVER_COINS, WATCH_VIDEO_FETCHED}}));
    // A fetched video has not been played, so there is no paused sound to resume.
    EXPECT_TRUE(audio->describeCalls().empty());

    ads->setDelegate(nullptr);
    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_COMPLETED);  // no delegate: skipped
    // The count stays at the one report heard before the delegate was removed.
    EXPECT_EQ(delegate.heard.size(), 1u);
}

TEST_F(AdManagerTest, FetchingWhileAVideoIsReadyKeepsThePurpose) {
    ads->currentVideoType = WATCH_VIDEO_COINS_SHOP;
    videoReady(true);
    ads->fetch_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    EXPECT_EQ(ads->currentVideoType, WATCH_VIDEO_COINS_SHOP);
    // With a video ready, the fetch ends after the question: nothing is requested and the purpose
    // stays as it was.
    EXPECT_EQ(hostMethodsCalled(), std::vector<std::string>{"isHeyzapAvailable"});

    videoReady(false);
    ads->fetch_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    EXPECT_EQ(ads->currentVideoType, WATCH_VIDEO_GAMEOVER_COINS);
    EXPECT_EQ(hostMethodsCalled().back(), "fetchHeyzapVideoAd");
}

TEST_F(AdManagerTest, AFetchWhileAVideoPlaysLeavesItsRewardWhereThePlayerAskedForIt) {
    // The coins shop's video plays; meanwhile a game over asks for the next video.
    videoReady(true);
    ads->show_VideoAd(WATCH_VIDEO_COINS_SHOP);
    // Without this the fetch would stop at the ready video, and the test would never reach the
    // case of a request made during playback.
    videoReady(false);
    ads->fetch_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    EXPECT_EQ(hostMethodsCalled().back(), "fetchHeyzapVideoAd");
    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_COMPLETED);
    // The fetch went out to the host, yet the reward still goes to the shop and not to the game
    // over that asked in between.
    EXPECT_EQ(delegate.heard, (std::vector<std::pair<int, int>>{{WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_COMPLETED}}));

    // Once it ended, however it ended, fetching names the purpose again.
    for (int ended : {0, 3}) {
        // Ready again, so that each round starts with a video that really plays and then ends with
        // the given state. State 3 is not passed on to the delegate, but it must end the playback
        // all the same; otherwise the purpose would stay at WATCH_VIDEO_GIFT_MORE.
        videoReady(true);
        ads->show_VideoAd(WATCH_VIDEO_GIFT_MORE);
        NativeHelper::heyzapVideoCompleted("video", ended);
        videoReady(false);
        ads->fetch_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
        EXPECT_EQ(ads->currentVideoType, WATCH_VIDEO_GAMEOVER_COINS) << "after state " << ended;
    }
}

TEST_F(AdManagerTest, TheBannerWaitsForTheTutorialToBeCompleted) {
    ads->show_BannerAd();
    // Before the tutorial is completed, the request stops in the manager and the host hears
    // nothing.
    EXPECT_TRUE(host->calls.empty());

    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    ads->show_BannerAd();
    ads->hide_BannerAd();
    ads->fetch_BannerAd();
    ads->fetch_InterstitialAd();
    ads->show_InterstitialAd();
    // Five requests give four host calls, because fetching a banner asks nothing of the host.
    EXPECT_EQ(hostMethodsCalled(),
              (std::vector<std::string>{"showAd", "hideAd", "preloadInterstitial", "showInterstitial"}));
}

TEST_F(AdManagerTest, TheManagerStartsWithItsCountersAtZeroAndHearsTheHostFromTheStart) {
    // The fixture's own pointer keeps the earlier manager alive, so the next call returns a
    // different object, without the delegate set in SetUp.
    AdManager::resetForTests();
    auto fresh = AdManager::getInstance();
    EXPECT_EQ(fresh->interstitialCounter, 0);
    EXPECT_EQ(fresh->videoCounter, 0);
    EXPECT_EQ(fresh->currentVideoType, WATCH_VIDEO_NONE);
    EXPECT_FALSE(fresh->getVideoAdAvailable());
    EXPECT_EQ(fresh->getDelegate(), nullptr);
    EXPECT_EQ(fresh, AdManager::getInstance());

    fresh->setDelegate(&delegate);
    NativeHelper::heyzapVideoCompleted("video", WATCH_VIDEO_FETCHED);  // before any show
    // Exactly one report: the new manager listens from its creation, and the earlier one, which
    // still has the same delegate, no longer passes reports on.
    EXPECT_EQ(delegate.heard.size(), 1u);
}

}  // namespace
