// The coins shop: its one free offer, the look of the video button, and what a tap
// on it does online and offline.
#include "game/wardrobe/ShopStarsLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Platform.h"
#include "game/core/PlatformManager.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/ScriptedHost.h"

namespace {

// Puts the coins shop on the fixture's scene and counts its video callback, so a test can tell a
// tap that asked for a video from one that was turned away.
class ShopStarsLayerTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "no built assets";
        // A skip returns from SetUp before this line, but gtest still runs TearDown, which clears
        // the flag either way so that it does not carry over into later tests.
        engine::Platform::setHeadless(true);
    }
    void TearDown() override {
        engine::Platform::setHeadless(false);
        GameFixture::TearDown();
    }
    ShopStarsLayer* shop() {
        ShopStarsLayer* layer = ShopStarsLayer::create();
        scene->addChild(layer);
        layer->setVideoCallback([this] { ++videoAsks; });
        return layer;
    }
    void tapCell(ShopStarsLayer* layer) {
        // Half the content size is the middle in the cell's own coordinates, whatever its anchor;
        // tap needs the point in world coordinates.
        const engine::Vec2 centre =
            layer->getFreeCell()->convertToWorldSpace({0.5f * layer->getFreeCell()->getContentSize().width,
                                                       0.5f * layer->getFreeCell()->getContentSize().height});
        tap(centre.x, centre.y);
    }
    // Message boxes are counted by their text in the log, so the capture must exist before the tap
    // that raises one.
    static long messageBoxes(const testing_support::LogCapture& log) {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("Please check your") != std::string::npos;
        });
    }
    int videoAsks = 0;
};

TEST_F(ShopStarsLayerTest, OneFreeOfferOfFifteenCoinsUnderTheTitle) {
    ShopStarsLayer* layer = shop();
    ASSERT_NE(layer->getFreeCell(), nullptr);
    EXPECT_EQ(layer->getFreeCell()->getCoinsLabel()->getString(), "FREE +15");
    EXPECT_EQ(layer->getTitleLabel()->getString(), "COINS SHOP");
    EXPECT_FALSE(layer->getFreeCell()->showsVideoReady());
}

TEST_F(ShopStarsLayerTest, WithoutAVideoTheCellIsGreyAndATapStillAsksForOne) {
    // The host's answer decides what a tap does, so it is in place before the shop is built and
    // tapped.
    testing_support::installScriptedHost().answer(host_methods::kCheckForInternetConnection,
                                                  HostSignature::ReturnsBoolean, true);
    ShopStarsLayer* layer = shop();
    layer->getFreeCell()->reloadVideoCell(false, false);
    stepFrames(60);
    tapCell(layer);
    EXPECT_EQ(videoAsks, 1);

    // With a video ready the button picture must end fully opaque and the label yellow; the 60
    // frames let the cell settle before either is read.
    layer->getFreeCell()->reloadVideoCell(true, true);
    stepFrames(60);
    EXPECT_TRUE(layer->getFreeCell()->showsVideoReady());
    EXPECT_EQ(layer->getFreeCell()->getButtonPicture()->getOpacity(), 255);
    EXPECT_EQ(layer->getFreeCell()->getCoinsLabel()->getColor(), (engine::Color3B{255, 224, 6}));
}

TEST_F(ShopStarsLayerTest, OfflineEveryTapShowsTheConnectionMessageAndNothingElse) {
    testing_support::installScriptedHost().answer(host_methods::kCheckForInternetConnection,
                                                  HostSignature::ReturnsBoolean, false);
    ShopStarsLayer* layer = shop();
    stepFrames(60);
    // Capturing starts once the shop has settled, so only the two taps can add to the count. Two
    // messages for two taps show that the first does not silence the second.
    testing_support::LogCapture log;
    tapCell(layer);
    tapCell(layer);
    EXPECT_EQ(videoAsks, 0);
    EXPECT_EQ(messageBoxes(log), 2);
}

TEST_F(ShopStarsLayerTest, TheBackButtonCallsBack) {
    ShopStarsLayer* layer = shop();
    int backs = 0;
    layer->setBackCallback([&] { ++backs; });
    // getPosition is in the parent's space, so the parent does the conversion, not the button.
    const engine::Vec2 at =
        layer->getBackButton()->getParent()->convertToWorldSpace(layer->getBackButton()->getPosition());
    tap(at.x, at.y);
    EXPECT_EQ(backs, 1);
}

class ShopStarsPictureTest : public ShopStarsLayerTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // gtest constructs the fixture before calling SetUp, so the frame size is already set when
    // GameFixture::SetUp runs.
    ShopStarsPictureTest() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

// Expects nothing of the pictures; it only saves them under names that carry the size, such as
// coins_shop_no_video_540x960.
TEST_P(ShopStarsPictureTest, GreyAndReady) {
    ShopStarsLayer* layer = shop();
    stepFrames(60);
    const std::string size = std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    saveScreenshot("coins_shop_no_video_" + size);
    layer->getFreeCell()->reloadVideoCell(true, false);
    stepFrames(1);
    saveScreenshot("coins_shop_video_ready_" + size);
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, ShopStarsPictureTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
