// The desktop's ads as the game meets them through the ad manager: videos that load,
// play as a countdown and report once; the banner and interstitial stand-ins of
// --ad-stand-ins, and none without it.
#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "game/core/AdManager.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "hosts/desktop/bridge/DesktopHost.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/ScriptedHost.h"

namespace {

using desktop::DesktopAds;
using desktop::DesktopHost;

// Each test installs its own host, drives the ad manager as the game does, and reads the outcome
// from three places: the host's ad state, the reports the delegate recorded and the count of taps
// that got through to the scene.
class DesktopAdsTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The skip returns from SetUp at once, so neither the listener nor the delegate is set,
        // and the test body does not run.
        if (!haveAssets()) GTEST_SKIP() << "assets not built";
        // Taps that reach the game's scene are counted here.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++tapsHeardByTheGame;
            return true;
        };
        // Tied to the fixture's first scene, so whatever an ad lays over that scene can take a
        // touch before this listener counts it.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        AdManager::getInstance()->setDelegate(&delegate);
    }

    // The phone's ad surfaces are drawn as stand-ins (--ad-stand-ins) unless told otherwise.
    DesktopHost& install(bool online, bool adStandIns = true) {
        desktop::DesktopHostSettings settings;
        settings.online = online;
        settings.adStandIns = adStandIns;
        settings.dataFolder = data->dir().path();
        settings.picturesFolder = data->dir().file("Pictures");
        auto host = std::make_unique<DesktopHost>(settings);
        // The reference is taken before the move, which leaves the pointer empty. It stays good
        // until another host is installed in this one's place.
        DesktopHost& installed = *host;
        HostBridge::install(std::move(host));
        return installed;
    }

    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame: 2.1f
    // is stored slightly below 2.1, so its product falls just under 126 and would otherwise be cut
    // to 125.
    void seconds(float s) { stepFrames(static_cast<int>(s * 60 + 0.5f)); }

    testing_support::RecordingAdDelegate delegate;
    int tapsHeardByTheGame = 0;
};

// Follows one video from fetch to replacement. The steps build on each other: the pause calls, the
// swallowed tap and the single report each belong to a certain moment of the countdown.
TEST_F(DesktopAdsTest, AFetchedVideoPlaysAsACountdownThatTakesTouchesAndRewardsOnce) {
    DesktopHost& host = install(true);
    auto ads = AdManager::getInstance();
    ads->fetch_VideoAd(WATCH_VIDEO_COINS_SHOP);
    // Loading takes time, so right after the fetch there is nothing to show; 1.1 seconds are
    // enough for it.
    EXPECT_FALSE(ads->is_available_VideoAd());
    seconds(1.1f);
    EXPECT_TRUE(ads->is_available_VideoAd());
    EXPECT_EQ(delegate.heard, (std::vector<std::pair<int, int>>{{WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_FETCHED}}));

    // Cleared so that the first entry after this point can only come from the playing.
    delegate.heard.clear();
    ads->show_VideoAd(WATCH_VIDEO_COINS_SHOP);
    seconds(1);
    ASSERT_TRUE(host.ads().isVideoPlaying());
    // Music and effects are both paused while the video plays, and nothing else has been asked of
    // the audio so far.
    EXPECT_EQ(audio->describeCalls(), (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects"}));
    tap(100, 100);
    // The tap was taken by the countdown and did not reach the scene underneath.
    EXPECT_EQ(tapsHeardByTheGame, 0);
    saveScreenshot("desktop_rewarded_video");

    // With the second above this makes 3.1 seconds since the show, enough for the countdown to
    // end.
    seconds(2.1f);
    EXPECT_FALSE(host.ads().isVideoPlaying());
    EXPECT_EQ(delegate.heard.front(), (std::pair<int, int>{WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_COMPLETED}));
    // Waits well past the end, which gives a second report time to turn up and the next video time
    // to load.
    seconds(5);
    const auto completed = std::count(delegate.heard.begin(), delegate.heard.end(),
                                      std::pair<int, int>{WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_COMPLETED});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(audio->describeCalls().back(), "resumeAllEffects");
    // The spent video was replaced by the next one.
    EXPECT_TRUE(ads->is_available_VideoAd());
    // The same tap as before now reaches the scene, so nothing of the countdown is left in its
    // way.
    tap(100, 100);
    EXPECT_EQ(tapsHeardByTheGame, 1);
}

// A desktop has no ads: the banner and the interstitial asked for show nothing, and the
// rewarded video is a short bonus screen, not a stand-in advert.
TEST_F(DesktopAdsTest, WithoutStandInsThereIsNoBannerNorInterstitialAndTheVideoIsABonusScreen) {
    DesktopHost& host = install(true, false);
    // With the flag set, an unfinished tutorial cannot be what keeps the banner and the
    // interstitial away.
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    auto ads = AdManager::getInstance();
    ads->show_BannerAd();
    ads->show_InterstitialAd();
    stepFrames(1);
    EXPECT_FALSE(host.ads().isBannerShown());
    EXPECT_FALSE(host.ads().isInterstitialShown());
    // The host's answers are not taken alone: nothing may have been added to the scene either.
    EXPECT_TRUE(scene->getChildren().empty());

    ads->fetch_VideoAd(WATCH_VIDEO_COINS_SHOP);
    seconds(1.1f);
    ads->show_VideoAd(WATCH_VIDEO_COINS_SHOP);
    seconds(0.5f);
    ASSERT_TRUE(host.ads().isVideoPlaying());
    const desktop::VideoCountdown* bonus = nullptr;
    // The bonus screen is a child of the running scene and is found by its type, as no accessor
    // for it is used here.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<desktop::VideoCountdown*>(child)) bonus = found;
    }
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getCountdownText(), "ready in 3 s");
    saveScreenshot("desktop_bonus_screen");
    seconds(3);
    // The list was not cleared, so it starts with the first fetch. The last entry is the fetch of
    // the replacement, and the completion must occur once in between.
    EXPECT_EQ(delegate.heard.back(), (std::pair<int, int>{WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_FETCHED}));
    EXPECT_EQ(std::count(delegate.heard.begin(), delegate.heard.end(),
                         std::pair<int, int>{WATCH_VIDEO_COINS_SHOP, WATCH_VIDEO_COMPLETED}),
              1);
}

// Asks for all three kinds of ad without a network and waits two seconds, longer than a video
// needed to load online. Not even a failure is reported to the delegate.
TEST_F(DesktopAdsTest, OfflineThereIsNoNetworkAndNoAd) {
    DesktopHost& host = install(false);
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    EXPECT_FALSE(PlatformManager::isInternetConnection());
    auto ads = AdManager::getInstance();
    ads->fetch_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    ads->show_BannerAd();
    ads->show_InterstitialAd();
    seconds(2);
    EXPECT_FALSE(ads->is_available_VideoAd());
    EXPECT_FALSE(host.ads().isBannerShown());
    EXPECT_FALSE(host.ads().isInterstitialShown());
    EXPECT_TRUE(delegate.heard.empty());

    // A new host takes the old one's place, and the connection check answers for the one installed
    // last.
    install(true);
    EXPECT_TRUE(PlatformManager::isInternetConnection());
}

// The banner belongs to the host, not to a scene, so it has to move along when the scene changes,
// and to disappear from the new scene when hidden.
TEST_F(DesktopAdsTest, TheBannerStaysOverTheGameAcrossScenesAndLetsTouchesThrough) {
    DesktopHost& host = install(true);
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    AdManager::getInstance()->show_BannerAd();
    stepFrames(1);
    ASSERT_TRUE(host.ads().isBannerShown());
    saveScreenshot("desktop_banner");

    // It sits on the bottom of the screen and takes no touch.
    tap(270, 20);
    EXPECT_EQ(tapsHeardByTheGame, 1);

    auto* next = engine::Scene::create();
    director->replaceScene(next);
    // Gives the director time to make the new scene the running one and the banner time to follow
    // it.
    stepFrames(2);
    ASSERT_EQ(director->getRunningScene(), next);
    const auto& children = next->getChildren();
    // Counts the children the overlays recognise as theirs. One means the banner arrived and was
    // not added twice.
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [&](engine::Node* child) { return host.ads().overlays().isShown(child); }),
              1);

    AdManager::getInstance()->hide_BannerAd();
    EXPECT_FALSE(host.ads().isBannerShown());
    // No frame is stepped after the hide, so the banner has to leave the scene within the call.
    EXPECT_TRUE(next->getChildren().empty());
}

TEST_F(DesktopAdsTest, TheInterstitialCardGoesAwayByItself) {
    DesktopHost& host = install(true);
    auto ads = AdManager::getInstance();
    ads->fetch_InterstitialAd();
    ads->show_InterstitialAd();
    stepFrames(1);
    EXPECT_TRUE(host.ads().isInterstitialShown());
    saveScreenshot("desktop_interstitial");
    // The middle of the card does not take the touch: the tap is still counted by the scene.
    tap(270, 480);
    EXPECT_EQ(tapsHeardByTheGame, 1);
    seconds(2.6f);
    EXPECT_FALSE(host.ads().isInterstitialShown());
}

// Nothing was fetched first. The show must then leave the sound alone as well, for without a video
// there is no end at which it would be resumed.
TEST_F(DesktopAdsTest, NoVideoReadyPlaysNothingAndReportsNothing) {
    DesktopHost& host = install(true);
    AdManager::getInstance()->show_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    seconds(4);
    EXPECT_FALSE(host.ads().isVideoPlaying());
    EXPECT_TRUE(delegate.heard.empty());
    EXPECT_TRUE(audio->describeCalls().empty());
}

}  // namespace
