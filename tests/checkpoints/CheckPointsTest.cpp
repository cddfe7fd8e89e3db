/*
 * Checks the table of checkpoint targets and the record built from it and the stored progress. An
 * index picks a target from the table, with indices beyond either end held to the nearest entry.
 * The record combines that target with the score and index read from Progress at the time of the
 * call, so tests store values first and then ask for it.
 */
#include "game/checkpoints/CheckPoints.h"

#include <gtest/gtest.h>

#include "game/core/Progress.h"
#include "game/tuning/Tuning.h"
#include "tests/fixtures/GameFixture.h"

namespace {

class CheckPointsTest : public testing_support::GameFixture {
protected:
    static void store(int score, int index) {
        Progress::getInstance().setCheckpointScore(score);
        Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, index);
    }
};

TEST_F(CheckPointsTest, TargetsGrowByTwentyFiveAndStayAtFiveHundredPastTheTable) {
    const std::vector<int>& ranges = CheckPoints::get_checkpoint_ranges();
    ASSERT_EQ(ranges.size(), 18u);
    EXPECT_EQ(&ranges, &CheckPoints::get_checkpoint_ranges());  // built once
    struct Case {
        int index, target;
    };
    // Indices 0 to 16 follow 50 + 25 × index, so 16 gives 450. Entry 17 is the separate last
    // target, 500, which also serves every higher index tested, and -3 falls back to the first
    // entry.
    for (Case c :
         {Case{0, 50}, Case{1, 75}, Case{16, 450}, Case{17, 500}, Case{18, 500}, Case{40, 500}, Case{-3, 50}}) {
        EXPECT_EQ(CheckPoints::target_for_index(c.index), c.target) << c.index;
    }
}

TEST_F(CheckPointsTest, ATuningSetsTheTargetsTheGoldRushAsksFor) {
    game_tuning::Tuning tuning;
    // Two steps of 10 after the first target give 20, 30 and 40, and the last target is then
    // appended as it is, making four entries.
    tuning.checkpointFirstTarget = 20;
    tuning.checkpointTargetStep = 10;
    tuning.checkpointSteps = 2;
    tuning.checkpointLastTarget = 100;
    game_tuning::setTuning(tuning);
    EXPECT_EQ(CheckPoints::get_checkpoint_ranges(), (std::vector<int>{20, 30, 40, 100}));
    EXPECT_EQ(CheckPoints::target_for_index(9), 100);
    store(25, 1);
    EXPECT_EQ(CheckPoints::getCheckPointsData()->targetScore, 30);
}

TEST_F(CheckPointsTest, TheRecordReadsTheStoredProgressEachTimeItIsAsked) {
    auto fresh = CheckPoints::getCheckPointsData();
    EXPECT_EQ(fresh->checkpointScore, 0);
    EXPECT_EQ(fresh->checkpointIndex, 0);
    EXPECT_EQ(fresh->nextCheckpointIndex, 1);
    EXPECT_EQ(fresh->targetScore, 50);
    EXPECT_EQ(fresh->lastScore, 0);
    EXPECT_FALSE(fresh->completed);

    // 17 is the last entry in the table. The next index still moves on to 18, because only the
    // target lookup is clamped, not the index.
    store(480, 17);
    auto later = CheckPoints::getCheckPointsData();
    EXPECT_EQ(later->checkpointScore, 480);
    EXPECT_EQ(later->checkpointIndex, 17);
    EXPECT_EQ(later->nextCheckpointIndex, 18);
    EXPECT_EQ(later->targetScore, 500);
    EXPECT_EQ(CheckPoints::get_checkpoint_index(), 17);
}

}  // namespace
