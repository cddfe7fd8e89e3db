/*
 * Checks the rules that Game applies to stored progress: world records, coins, the high score, and
 * the names it builds or looks up. The fixture tests write values straight into the settings or
 * through Game, then ask Game's static functions for the outcome. Boundary values sit on both
 * sides of each limit, so a changed comparison shows up at once.
 */
#include "game/core/Game.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/core/GameKeys.h"
#include "game/toolkit/VXUserDefault.h"
#include "tests/fixtures/DataDirScope.h"

namespace {

class GameTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the data directory scope is in place
    // before the settings are first fetched. Keep this one first.
    testing_support::DataDirScope data;
    VXUserDefault& settings = *VXUserDefault::getInstance();
};

TEST_F(GameTest, WorldRecordsAtAndAroundEachLimit) {
    struct Case {
        TRACK_BY_SPORT_DISCIPLINE discipline;
        const char* key;
        // One float serves both kinds of case. The times are small whole numbers, which a float
        // holds exactly, so the cast back to int below loses nothing.
        float stored;
        bool beaten;
    };
    // Times beat the record from below and distances from above, and matching the limit is not
    // enough: 957 wins where 958 does not, 104.81 where 104.8 does not. A stored 0 means no
    // result, so it never counts as a very fast time.
    const Case cases[] = {
        {DISCIPLINE_RUNNING, game_keys::kRunBestTime, 0, false},
        {DISCIPLINE_RUNNING, game_keys::kRunBestTime, 957, true},
        {DISCIPLINE_RUNNING, game_keys::kRunBestTime, 958, false},
        {DISCIPLINE_HURDLES, game_keys::kHurdlesBestTime, 0, false},
        {DISCIPLINE_HURDLES, game_keys::kHurdlesBestTime, 1219, true},
        {DISCIPLINE_HURDLES, game_keys::kHurdlesBestTime, 1220, false},
        {DISCIPLINE_JAVELIN, game_keys::kJavelinThrowBestDistance, 104.8f, false},
        {DISCIPLINE_JAVELIN, game_keys::kJavelinThrowBestDistance, 104.81f, true},
        {DISCIPLINE_LONG_JUMP, game_keys::kLongJumpBestDistance, 8.95f, false},
        {DISCIPLINE_LONG_JUMP, game_keys::kLongJumpBestDistance, 8.96f, true},
        {DISCIPLINE_LONG_JUMP, game_keys::kLongJumpBestDistance, 0, false},
    };
    for (const Case& c : cases) {
        if (c.discipline == DISCIPLINE_RUNNING || c.discipline == DISCIPLINE_HURDLES) {
            settings.setIntegerForKey(c.key, static_cast<int>(c.stored));
        } else {
            settings.setFloatForKey(c.key, c.stored);
        }
        EXPECT_EQ(Game::beat_world_record(c.discipline), c.beaten) << c.key << " " << c.stored;
    }
    // A time of 1 would beat the running record, so a discipline that wrongly fell back to the
    // running key would return true here.
    settings.setIntegerForKey(game_keys::kRunBestTime, 1);
    for (auto other : {DISCIPLINE_OVERALL, DISCIPLINE_TUTORIAL, DISCIPLINE_JAVELIN_FIELD, DISCIPLINE_GOLD_RUSH}) {
        EXPECT_FALSE(Game::beat_world_record(other));
    }
}

TEST_F(GameTest, CoinsNeverGoBelowZeroNorWrapAround) {
    Game::addCoins(200);
    // 200 - 500 would be -300 and is held at 0. The next 150 then gives 150, which shows that no
    // debt was carried over.
    Game::addCoins(-500);
    EXPECT_EQ(Game::getCoins(), 0);
    Game::addCoins(150);
    EXPECT_EQ(Game::getCoins(), 150);
    // 150 more than the largest 32-bit value does not fit, so the total must stop at that maximum.
    Game::addCoins(INT32_MAX);
    EXPECT_EQ(Game::getCoins(), INT32_MAX);
}

TEST_F(GameTest, HighScoreOnlyRises) {
    EXPECT_TRUE(Game::setHighScore(10));
    // An equal score is refused like a lower one, so true means a new best was stored.
    EXPECT_FALSE(Game::setHighScore(10));
    EXPECT_FALSE(Game::setHighScore(9));
    EXPECT_EQ(Game::getHighScore(), 10);
    EXPECT_TRUE(Game::setHighScore(11));
    EXPECT_EQ(Game::getHighScore(), 11);
}

TEST_F(GameTest, AFreshInstallReadsEveryKeyAtItsDefault) {
    // Going through allKeys() covers newly listed keys without editing the test. The fallback
    // equals the expected value, so a failure means something was already stored.
    for (const game_keys::KeyInfo& key : game_keys::allKeys()) {
        switch (key.type) {
            case game_keys::KeyType::Bool: EXPECT_FALSE(settings.getBoolForKey(key.name.c_str(), false)); break;
            case game_keys::KeyType::Int: EXPECT_EQ(settings.getIntegerForKey(key.name.c_str(), 0), 0); break;
            case game_keys::KeyType::Float: EXPECT_EQ(settings.getFloatForKey(key.name.c_str(), 0), 0); break;
        }
    }
    EXPECT_EQ(Game::getSessionCount(), 0);
    EXPECT_FALSE(Game::get_did_see_world_record_beat(DISCIPLINE_RUNNING));
}

TEST_F(GameTest, FormattedKeysAndTheJavelinFieldCounter) {
    // These strings are the names values are saved under; changing the format would leave earlier
    // progress unread. Only the first has an underscore before its number.
    EXPECT_EQ(game_keys::seenWorldRecordBeat(DISCIPLINE_LONG_JUMP), "seenbeatworld_record_7");
    EXPECT_EQ(game_keys::gameOverCount(DISCIPLINE_HURDLES), "gameover_count5");
    EXPECT_EQ(game_keys::gameOverCount(DISCIPLINE_JAVELIN_FIELD), "gameover_count6");
}

TEST_F(GameTest, HashTagsComeFromTheFixedListAndAllAppear) {
    // The fixed seed makes the 200 draws repeatable. Comparing whole sets catches both a tag
    // outside the list and one that never comes up.
    engine::Random::seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(Game::getRandomGameHashTag());
    EXPECT_EQ(seen, (std::set<std::string>{"#HalvernRun", "#Rio2016", "#Olympics2016", "#Olympics", "#OlympicGames"}));
}

TEST_F(GameTest, AnimationNamesByType) {
    EXPECT_EQ(Game::get_player_animation_name_by_Type(1), "00_idle_default");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(15), "03_run");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(36), "06_jup_over_hurdle");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(48), "08_run_javelin_throw_no_stop");
    // 0 and 49 lie just outside the lowest and highest types tested above, and give an empty name.
    EXPECT_EQ(Game::get_player_animation_name_by_Type(0), "");
    EXPECT_EQ(Game::get_player_animation_name_by_Type(49), "");
}

TEST(GameState, LaunchFieldsStartAsDocumented) {
    auto game = Game::getInstance();
    EXPECT_FALSE(game->getIsGoldRush());
    EXPECT_FALSE(game->getIsTutorial());
    EXPECT_EQ(game->getGoldRushCoins(), 0);
    // The tutorial step starts at 1, unlike the coins, which start at 0.
    EXPECT_EQ(game->getTutorialStep(), 1);
    EXPECT_FALSE(game->getTutorialActionPressed());
}

}  // namespace
