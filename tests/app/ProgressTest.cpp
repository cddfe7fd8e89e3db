// The owner of the player's progress: every rule of the economy with its numbers, in
// one table, and the times and counters past their old limits.
#include "game/core/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/core/Random.h"
#include "game/core/Economy.h"
#include "game/toolkit/VXTimers.h"
#include "tests/fixtures/DataDirScope.h"

namespace {

// Gives each test reset progress, a clock moved by hand and a fixed random seed. Members are built
// in the order declared and before the constructor's body, so the data folder is in place when
// Progress is first asked for and reset.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        Progress::resetForTests();
        // The clock reads now at each call, so changing the member moves time for the game. The
        // lambda holds this, which is why the destructor takes it out again before the fixture is
        // gone.
        VXTimers::setClockForTests([this] { return now; });
        engine::Random::seed(11);
    }
    ~ProgressTest() override {
        VXTimers::setClockForTests(nullptr);
        Progress::resetForTests();
    }
    // Opens the data folder afresh, as the next launch does.
    void relaunch() {
        // With the store closed and Progress reset, later checks see what reached the data folder,
        // not what memory still held.
        engine::KeyValueStore::closeInstance();
        Progress::resetForTests();
    }

    testing_support::DataDirScope data;
    int64_t now = 1'704'067'200;  // 1 January 2024
    // Bound once and used again after every reset, so resetForTests() has to keep the same object.
    Progress& progress = Progress::getInstance();
};

// Asks for an exact entry of the list; an amount that merely lies between the smallest and the
// largest one fails.
bool oneOf(std::span<const int> amounts, int amount) {
    return std::find(amounts.begin(), amounts.end(), amount) != amounts.end();
}

TEST_F(ProgressTest, EveryRuleOfTheEconomyWithItsNumbers) {
    using Act = std::function<void(Progress&)>;
    using Holds = std::function<bool(Progress&, int coinsBefore)>;
    // Each row runs act once and holds twice, the second time after a relaunch, so holds must not
    // change what it checks.
    const struct Rule {
        const char* rule;
        int coins;  // before
        Act act;
        Holds holds;
    } rules[] = {
        {"a coin picked up pays 1", 10, [](Progress& p) { p.creditTrackCoin(); },
         [](Progress& p, int) { return p.coins() == 11; }},
        {"a rewarded video pays 15", 10, [](Progress& p) { p.payVideoReward(); },
         [](Progress& p, int) { return p.coins() == 25; }},
        {"a bag costs 150 and gives its item, new", 150, [](Progress& p) { EXPECT_TRUE(p.buyBag(2007)); },
         [](Progress& p, int) { return p.coins() == 0 && p.owns(2007) && !p.isItemSeen(2007); }},
        {"149 coins buy no bag", 149, [](Progress& p) { EXPECT_FALSE(p.buyBag(2007)); },
         [](Progress& p, int) { return p.coins() == 149 && !p.owns(2007); }},
        {"the first gift pays 150 to 175 and the next comes after 5 minutes", 0, [](Progress& p) { p.openGift(); },
         [](Progress& p, int) {
             // The clock stands still while the table runs, so the whole wait is left: 5 * 60 =
             // 300 seconds.
             return oneOf(economy::kFirstGiftCoins, p.coins()) && p.count(Progress::Count::GIFTS_OPENED) == 1 &&
                    p.giftSecondsLeft() == 300;
         }},
        {"the second gift: the third comes after 30 minutes", 0,
         [](Progress& p) {
             // With one gift already opened, this one is the second: it pays from the later list
             // and sets 30 * 60 = 1800 seconds.
             p.setCount(Progress::Count::GIFTS_OPENED, 1);
             p.openGift();
         },
         [](Progress& p, int) { return oneOf(economy::kLaterGiftCoins, p.coins()) && p.giftSecondsLeft() == 1800; }},
        {"every later gift pays 75 to 125 and the next comes after 4 hours", 0,
         [](Progress& p) {
             p.setCount(Progress::Count::GIFTS_OPENED, 3);
             p.openGift();
         },
         [](Progress& p, int) { return oneOf(economy::kLaterGiftCoins, p.coins()) && p.giftSecondsLeft() == 14400; }},
        {"a second gift for a video pays a later gift's coins", 0,
         [](Progress& p) {
             p.setCount(Progress::Count::GIFTS_OPENED, 3);
             p.paySecondGift();
         },
         [](Progress& p, int) {
             // The count stays at 3: a gift paid for by a video is not an opened gift and does not
             // move the schedule on.
             return oneOf(economy::kLaterGiftCoins, p.coins()) && p.count(Progress::Count::GIFTS_OPENED) == 3;
         }},
        {"the first launch starts the 2 minutes to the first gift", 0, [](Progress& p) { p.countLaunch(); },
         [](Progress& p, int) { return p.count(Progress::Count::LAUNCHES) == 1 && p.giftSecondsLeft() == 120; }},
        {"coins never go below 0", 200, [](Progress& p) { p.addCoins(-500); },
         [](Progress& p, int) { return p.coins() == 0; }},
        {"coins stop at the largest int", INT_MAX - 1,
         [](Progress& p) {
             // The first coin lands exactly on INT_MAX; the 15 that follow would overflow and must
             // leave the balance there.
             p.creditTrackCoin();
             p.payVideoReward();
         },
         [](Progress& p, int) { return p.coins() == INT_MAX; }},
        {"the starting outfit is owned, seen and worn; the social items owned", 0, [](Progress& p) { p.ownedItems(); },
         [](Progress& p, int) {
             // The list is compared in order. && works from left to right, so ownedItems() runs
             // before the worn items are read, after the relaunch as well.
             return p.ownedItems() == std::vector<int>{1000, 2000, 3000, 1025, 1026} && p.wornItem(0) == 1000 &&
                    p.wornItem(1) == 2000 && p.wornItem(2) == 3000 && p.isItemSeen(2000) && p.isItemSeen(1026);
         }},
        {"a high score only rises", 0,
         [](Progress& p) {
             EXPECT_TRUE(p.offerHighScore(10));
             EXPECT_FALSE(p.offerHighScore(10));
             EXPECT_FALSE(p.offerHighScore(9));
         },
         [](Progress& p, int) { return p.highScore() == 10; }},
        {"a best time is the first one above 0, then only a lower one", 0,
         [](Progress& p) {
             // 0 stands for no result and is refused although no best is stored yet. An equal time
             // is no improvement, and gold rush takes no time at all.
             EXPECT_FALSE(p.offerTime(DISCIPLINE_RUNNING, 0));
             EXPECT_TRUE(p.offerTime(DISCIPLINE_RUNNING, 1100));
             EXPECT_FALSE(p.offerTime(DISCIPLINE_RUNNING, 1100));
             EXPECT_TRUE(p.offerTime(DISCIPLINE_RUNNING, 1099));
             EXPECT_FALSE(p.offerTime(DISCIPLINE_GOLD_RUSH, 5));
         },
         [](Progress& p, int) {
             return p.bestTime(DISCIPLINE_RUNNING) == 1099 && p.bestTime(DISCIPLINE_HURDLES) == 0;
         }},
        {"a best distance only grows; the extra javelin field counts as javelin", 0,
         [](Progress& p) {
             EXPECT_TRUE(p.offerDistance(DISCIPLINE_JAVELIN_FIELD, 61.5f));
             // The same 61.5 is refused because the extra field has already stored it as the
             // javelin best.
             EXPECT_FALSE(p.offerDistance(DISCIPLINE_JAVELIN, 61.5f));
             EXPECT_TRUE(p.offerDistance(DISCIPLINE_LONG_JUMP, 6.2f));
         },
         [](Progress& p, int) {
             // 6.2 has no exact binary form, so == holds only if the store gives back the very
             // same float.
             return p.bestDistance(DISCIPLINE_JAVELIN) == 61.5f && p.bestDistance(DISCIPLINE_LONG_JUMP) == 6.2f;
         }},
        {"a full checkpoint line starts the next one with nothing gathered", 0,
         [](Progress& p) {
             // The call returns the new total: 40, then 40 - 100 held at 0. The 55 gathered next
             // must be gone once the checkpoint is complete.
             EXPECT_EQ(p.gatherCheckpointScore(40), 40);
             EXPECT_EQ(p.gatherCheckpointScore(-100), 0);
             p.gatherCheckpointScore(55);
             p.completeCheckpoint();
         },
         [](Progress& p, int) { return p.count(Progress::Count::CHECKPOINT_INDEX) == 1 && p.checkpointScore() == 0; }},
        {"a fall counts in all and in its discipline", 0, [](Progress& p) { p.countFall(DISCIPLINE_JAVELIN_FIELD); },
         [](Progress& p, int) {
             return p.count(Progress::Count::GAME_OVERS) == 1 && p.gameOvers(DISCIPLINE_JAVELIN) == 1;
         }},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.rule);
        // The folder comes first, then the reset, then the coins; otherwise the coins would go to
        // the previous rule's player. The scope lasts to the end of the loop body, so the relaunch
        // finds the same folder.
        testing_support::DataDirScope player;  // each rule on a fresh install
        Progress::resetForTests();
        progress.setCoins(r.coins);
        r.act(progress);
        EXPECT_TRUE(r.holds(progress, r.coins)) << r.rule;
        relaunch();
        EXPECT_TRUE(r.holds(progress, r.coins)) << r.rule << ", after a relaunch";
    }
}

TEST_F(ProgressTest, CountersStopAtTheLargestIntInsteadOfWrapping) {
    progress.setCount(Progress::Count::LAUNCHES, INT_MAX);
    progress.setCount(Progress::Count::GAME_OVERS, INT_MAX);
    progress.setCount(Progress::Count::CHECKPOINT_INDEX, INT_MAX);
    progress.setGameOvers(DISCIPLINE_RUNNING, INT_MAX);
    progress.setCount(Progress::Count::LONG_JUMP_FAILED, INT_MAX);
    // Every counter already stands at the limit, so one more step in plain int arithmetic would
    // overflow. countFall() has two to hold, the total and the discipline's own.
    EXPECT_EQ(progress.countLaunch(), INT_MAX);
    progress.countFall(DISCIPLINE_RUNNING);
    progress.completeCheckpoint();
    progress.countOne(Progress::Count::LONG_JUMP_FAILED);
    relaunch();
    for (Progress::Count count : {Progress::Count::LAUNCHES, Progress::Count::GAME_OVERS,
                                  Progress::Count::CHECKPOINT_INDEX, Progress::Count::LONG_JUMP_FAILED}) {
        EXPECT_EQ(progress.count(count), INT_MAX);
    }
    EXPECT_EQ(progress.gameOvers(DISCIPLINE_RUNNING), INT_MAX);
}

TEST_F(ProgressTest, PastJanuary2038TheGiftWaitsItsTimeAndAClockSetBackWaitsNoLonger) {
    // A signed 32-bit count of seconds ends at 2,147,483,647, so this time fits only if each step,
    // the store included, keeps 64 bits.
    now = 2'208'988'800;  // 1 January 2040
    progress.countLaunch();
    relaunch();
    EXPECT_EQ(progress.giftTimerStart(), now);
    EXPECT_EQ(progress.giftSecondsLeft(), 120);
    // A minute of trying: one gift at most, never seven.
    int opened = 0;
    // Seconds 0 to 119 are the wait from the launch and the gift opens at second 120. The clock
    // advances in the loop header, so it also moves on when continue skips the rest.
    for (int second = 0; second < 180; ++second, ++now) {
        if (progress.giftSecondsLeft() > 0) continue;
        progress.openGift();
        ++opened;
    }
    EXPECT_EQ(opened, 1);
    // The loop ends 180 seconds after the launch, 60 of them after the gift, which leaves 240 of
    // its 300.
    EXPECT_EQ(progress.giftSecondsLeft(), 300 - 60);
    // The clock set back a year: the wait is the gift's interval, not a year of it.
    now -= 365 * 86400;
    // The timer's start now lies in the future. A plain difference would give a year plus 240
    // seconds, so the wait is capped at the full interval.
    EXPECT_EQ(progress.giftSecondsLeft(), 300);
}

}  // namespace
