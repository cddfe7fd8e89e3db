/*
 * Checks how results are turned into text and how the desktop leaderboards overlay shows them. The
 * overlay test installs the desktop services, writes three rounds of improving bests and submits
 * each, then finds the overlay among the running scene's children and reads its rows before a tap
 * closes it. The services are process-wide, so the fixture uninstalls them after each test.
 */
#include <gtest/gtest.h>

#include "game/core/Game.h"
#include "game/core/GameServices.h"
#include "game/core/Leaderboards.h"
#include "game/core/Progress.h"
#include "game/core/ResultFormat.h"
#include "hosts/desktop/services/DesktopServices.h"
#include "hosts/desktop/services/LeaderboardsOverlay.h"
#include "tests/fixtures/GameFixture.h"

namespace {

TEST(ResultFormat, TimesAndDistances) {
    // Times are whole hundredths of a second: 1234 is 12 s and 34 hundredths, and 958 is padded to
    // 09.58s.
    EXPECT_EQ(formatBestTime(1234), "12.34s");
    EXPECT_EQ(formatBestTime(0), "00.00s");
    EXPECT_EQ(formatBestTime(958), "09.58s");
    EXPECT_EQ(formatBestDistance(62.5f), "62.50m");
}

class LeaderboardsOverlayTest : public testing_support::GameFixture {
protected:
    // Clears both process-wide pointers before the base teardown, so the next test starts with no
    // services installed.
    void TearDown() override {
        GameServices::install(nullptr);
        Analytics::install(nullptr);
        GameFixture::TearDown();
    }
};

TEST_F(LeaderboardsOverlayTest, ShowsTheBestOfTheFiveBoardsAfterAFewGameOvers) {
    installDesktopServices();
    GameServices* services = GameServices::get();
    services->initialise();
    // Each round beats the last: scores 10, 17, 24, times 1300, 1260, 1220, distances 55.25,
    // 56.25, 57.25. The rows must show the third round.
    for (int round = 0; round < 3; ++round) {
        Game::setHighScore(10 + round * 7);
        Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1300 - round * 40);
        Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 55.25f + round);
        submitStoredBests();
    }
    services->showAllLeaderboards();
    stepFrames(2);

    LeaderboardsOverlay* overlay = nullptr;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<LeaderboardsOverlay*>(child)) overlay = found;
    }
    ASSERT_TRUE(overlay);
    const auto& rows = overlay->rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].value, "24");
    EXPECT_EQ(rows[1].value, "12.20s");
    EXPECT_EQ(rows[2].value, "-");  // hurdles: only zeros, never run
    EXPECT_EQ(rows[3].value, "57.25m");
    EXPECT_EQ(rows[4].value, "-");  // long jump: only zeros, never jumped
    if (haveAssets()) saveScreenshot("leaderboards-overlay");

    // The tap may destroy the overlay, so neither `overlay` nor `rows` is used after it.
    tap(100, 100);
    bool stillShown = false;
    for (engine::Node* child : director->getRunningScene()->getChildren()) {
        stillShown |= dynamic_cast<LeaderboardsOverlay*>(child) != nullptr;
    }
    EXPECT_FALSE(stillShown);
}

}  // namespace
