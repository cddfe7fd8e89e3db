/*
 * Pins the rules Game lays over the stored progress: which bests beat a world record, how far
 * coins and the high score may move, which hash tags and animation names come out. The tests write
 * through Progress or Game and read back, so both must work on the same store. The last test uses
 * no fixture and reads the Game singleton, so it holds only while nothing earlier in the process
 * has changed those fields.
 */
#include "game/core/Game.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/core/Progress.h"
#include "tests/fixtures/DataDirScope.h"

namespace {

class GameTest : public ::testing::Test {
protected:
    testing_support::DataDirScope data;
};

TEST_F(GameTest, WorldRecordsAtAndAroundEachLimit) {
    struct Case {
        TRACK_BY_SPORT_DISCIPLINE discipline;
        float stored;
        bool beaten;
    };
    // For times lower is better, so 957 beats the record and 958 does not; for distances it is the
    // reverse, 104.81 beats and 104.8 does not. A stored 0 means no result yet and must not pass
    // as a very fast time.
    const Case cases[] = {
        {DISCIPLINE_RUNNING, 0, false},      {DISCIPLINE_RUNNING, 957, true},     {DISCIPLINE_RUNNING, 958, false},
        {DISCIPLINE_HURDLES, 0, false},      {DISCIPLINE_HURDLES, 1219, true},    {DISCIPLINE_HURDLES, 1220, false},
        {DISCIPLINE_JAVELIN, 104.8f, false}, {DISCIPLINE_JAVELIN, 104.81f, true}, {DISCIPLINE_LONG_JUMP, 8.95f, false},
        {DISCIPLINE_LONG_JUMP, 8.96f, true}, {DISCIPLINE_LONG_JUMP, 0, false},
    };
    for (const Case& c : cases) {
        if (c.discipline == DISCIPLINE_RUNNING || c.discipline == DISCIPLINE_HURDLES) {
            Progress::getInstance().setBestTime(c.discipline, static_cast<int>(c.stored));
        } else {
            Progress::getInstance().setBestDistance(c.discipline, c.stored);
        }
        // The rows share one data folder, so each setter has to overwrite: 958 must replace the
        // better 957 of the row before.
        EXPECT_EQ(Game::beat_world_record(c.discipline), c.beaten) << c.discipline << " " << c.stored;
    }
    // A running best of 1 would beat the record, so a discipline that fell through to the running
    // check would show up here.
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1);
    for (auto other : {DISCIPLINE_OVERALL, DISCIPLINE_TUTORIAL, DISCIPLINE_JAVELIN_FIELD, DISCIPLINE_GOLD_RUSH}) {
        EXPECT_FALSE(Game::beat_world_record(other));
    }
}

TEST_F(GameTest, CoinsNeverGoBelowZeroNorWrapAround) {
    Game::addCoins(200);
    Game::addCoins(-500);
    // 200 - 500 is held at 0 and the missing 300 is not kept as a debt, so the next 150 counts in
    // full.
    EXPECT_EQ(Game::getCoins(), 0);
    Game::addCoins(150);
    EXPECT_EQ(Game::getCoins(), 150);
    // 150 + INT32_MAX does not fit an int, and signed overflow is undefined, so the cap has to
    // come before the sum is narrowed.
    Game::addCoins(INT32_MAX);
    EXPECT_EQ(Game::getCoins(), INT32_MAX);
}

TEST_F(GameTest, HighScoreOnlyRises) {
    EXPECT_TRUE(Game::setHighScore(10));
    EXPECT_FALSE(Game::setHighScore(10));
    EXPECT_FALSE(Game::setHighScore(9));
    EXPECT_EQ(Game::getHighScore(), 10);
    EXPECT_TRUE(Game::setHighScore(11));
    EXPECT_EQ(Game::getHighScore(), 11);
}

TEST_F(GameTest, AFreshInstallReadsEveryKeyAtItsDefault) {
    Progress& progress = Progress::getInstance();
    using enum Progress::Flag;
    for (Progress::Flag flag :
         {TUTORIAL_COMPLETED, TUTORIAL_POPUP_SHOWN, FIRST_GAME_OVER, RESULTS_PRESSED, RESULTS_PRESSED_ALL_DISCIPLINES,
          BUILD_UP_POPUP_SHOWN, LONG_JUMP_POPUP_SHOWN, FACEBOOK_BALL_CLICKED, TWITTER_BALL_CLICKED}) {
        EXPECT_FALSE(progress.flag(flag));
    }
    using enum Progress::Count;
    for (Progress::Count count :
         {LAUNCHES, GAME_OVERS, BUILD_UP_FAILED, LONG_JUMP_FAILED, CHECKPOINT_INDEX, GIFTS_OPENED}) {
        EXPECT_EQ(progress.count(count), 0);
    }
    // Walks the enum by number, so a discipline numbered outside these two ends is not checked.
    for (int d = DISCIPLINE_OVERALL; d <= DISCIPLINE_LONG_JUMP; ++d) {
        const auto discipline = static_cast<TRACK_BY_SPORT_DISCIPLINE>(d);
        EXPECT_EQ(progress.bestTime(discipline), 0);
        EXPECT_EQ(progress.bestDistance(discipline), 0);
        EXPECT_EQ(progress.gameOvers(discipline), 0);
        EXPECT_FALSE(progress.sawWorldRecordBeat(discipline));
    }
    EXPECT_EQ(progress.coins(), 0);
    EXPECT_EQ(progress.highScore(), 0);
    EXPECT_EQ(progress.checkpointScore(), 0);
    EXPECT_EQ(progress.lastPlayedDiscipline(), 0);
    EXPECT_EQ(progress.lastTheme(), 0);
    EXPECT_EQ(progress.giftTimerStart(), 0);
    for (int category : {0, 1, 2}) EXPECT_EQ(progress.wornItem(category), 0);
}

TEST_F(GameTest, HashTagsComeFromTheFixedListAndAllAppear) {
    engine::Random::seed(7);
    std::set<std::string> seen;
    // With even draws, the chance that 200 of them miss a given one of five tags is 0.8^200, about
    // 4e-20.
    for (int i = 0; i < 200; ++i) seen.insert(Game::getRandomGameHashTag());
    EXPECT_EQ(seen, (std::set<std::string>{"#HalvernRun", "#Rio2016", "#Olympics2016", "#Olympics", "#OlympicGames"}));
}

TEST_F(GameTest, AnimationNamesByType) {
    EXPECT_EQ(Game::get_player_animation_name_by_Type(1), "00_idle_default");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(15), "03_run");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(36), "06_jup_over_hurdle");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(48), "08_run_javelin_throw_no_stop");
    // 0 and 49 lie just outside the named types and give an empty name.
    EXPECT_EQ(Game::get_player_animation_name_by_Type(0), "");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(49), "");
}

TEST(GameState, LaunchFieldsStartAsDocumented) {
    auto game = Game::getInstance();
    EXPECT_FALSE(game->getIsGoldRush());
    EXPECT_FALSE(game->getIsTutorial());
    EXPECT_EQ(game->getGoldRushCoins(), 0);
    EXPECT_EQ(game->getTutorialStep(), 1);
    EXPECT_FALSE(game->getTutorialActionPressed());
}

}  // namespace
