// The plans of every discipline by score band, the order the getters hand them out,
// the size factors, the gold rush plan and the start-coin draw.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/track/BonusTrackManager.h"
#include "game/track/TrackConfig.h"
#include "game/track/TrackManager.h"

namespace {

// Marks (or hurdles) per level 0, 1, 2.
struct LevelCounts {
    // The tables below fill these by position, so {4, 3, 1} reads as four of level 0, three of
    // level 1 and one of level 2.
    int easy, medium, hard;
    int total() const { return easy + medium + hard; }
    // The levels a drained plan gives, easiest first: "0000112".
    std::string inOrder() const { return std::string(easy, '0') + std::string(medium, '1') + std::string(hard, '2'); }
};

// The rows of each table follow on without a gap or an overlap (4 then 5, 9 then 10), so every
// score from 0 up falls in exactly one row. The long jump test relies on this when it looks up a
// row.
struct Band {
    int from, to;  // inclusive; `to` -1 means "and above"
};

// Only the two ends of a band are tried, because a limit that is off by one shows there. {5, 9}
// gives 5 and 9; the open band {80, -1} gives 80 and 1080.
std::vector<int> scoresOf(Band band) { return {band.from, band.to < 0 ? band.from + 1000 : band.to}; }

// Turns a level into one digit so that a whole drained plan can be compared as a single string,
// order included. This holds only while the level values stay within 0-9.
char levelChar(const part_struct& entry) { return static_cast<char>('0' + entry.level); }

// The factors expected on marks, and on hurdles too: the width shrinks as the level rises while
// the height stays 1. Any level other than easy or medium falls through to the hard size.
engine::Size markSize(track_part_level level) {
    return level == PART_LEVEL_EASY     ? engine::Size{1, 1}
           : level == PART_LEVEL_MEDIUM ? engine::Size{0.75f, 1}
                                        : engine::Size{0.5f, 1};
}

// Build-ups go the other way from marks: the harder the level, the wider the part, from 1.75 up to
// 4.
engine::Size buildUpSize(track_part_level level) {
    return level == PART_LEVEL_EASY     ? engine::Size{1.75f, 1}
           : level == PART_LEVEL_MEDIUM ? engine::Size{3, 1}
                                        : engine::Size{4, 1};
}

// Call this before the first getter. Taking an entry removes it and the rest keep their numbers,
// so position and index no longer agree once something has been drawn.
void expectFreshIndexes(const TrackManager& plan) {
    for (std::size_t i = 0; i < plan.getItems().size(); ++i) EXPECT_EQ(plan.getItems()[i].index, static_cast<int>(i));
}

// A getter with nothing left to give returns an entry whose fields are all "none" instead of
// failing, so callers have to look at the element or the part id to notice the end.
void expectExhausted(const part_struct& entry) {
    EXPECT_EQ(entry.trackpart_id, PART_NONE);
    EXPECT_EQ(entry.element, ELEMENT_NONE);
    EXPECT_EQ(entry.level, PART_LEVEL_NONE);
    EXPECT_EQ(entry.size, engine::Size::ZERO);
}

struct RunningBand {
    Band band;
    LevelCounts marks;
};

TEST(TrackPlan, RunningBandsPlanEightMarksHandedOutEasiestFirst) {
    // Each row adds up to 8. As the score rises, marks move from easy towards hard while their
    // number stays the same.
    const std::vector<RunningBand> bands = {
        {{0, 4}, {8, 0, 0}},   {{5, 9}, {7, 1, 0}},   {{10, 14}, {6, 2, 0}},
        {{15, 19}, {5, 3, 0}}, {{20, 29}, {4, 3, 1}}, {{30, 39}, {3, 3, 2}},
        {{40, 59}, {2, 4, 2}}, {{60, 79}, {1, 4, 3}}, {{80, -1}, {0, 4, 4}},
    };
    for (const RunningBand& row : bands) {
        for (int score : scoresOf(row.band)) {
            // The same checks run for 18 scores here, so the trace is what tells which score a
            // failure belongs to.
            SCOPED_TRACE("running, score " + std::to_string(score));
            // Each score needs a plan of its own, since the getters below empty it.
            TrackManager plan;
            plan.configureWithScore(DISCIPLINE_RUNNING, score);
            EXPECT_EQ(plan.getElementPartCount(), 8);
            EXPECT_EQ(plan.getSpecialPartCount(), 0);
            expectFreshIndexes(plan);
            std::string levels;
            for (int i = 0; i < 8; ++i) {
                const part_struct entry = plan.get_random_RUN_element();
                EXPECT_EQ(entry.element, ELEMENT_BOOST);
                EXPECT_EQ(entry.trackpart_id, PART_NONE);
                EXPECT_EQ(entry.size, markSize(entry.level));
                levels += levelChar(entry);
            }
            // Compares the counts and the order at once: for scores 20 and 29 the row {4, 3, 1}
            // must come out as "00001112".
            EXPECT_EQ(levels, row.marks.inOrder());
            expectExhausted(plan.get_random_RUN_element());
        }
    }
}

struct HurdlesBand {
    Band band;
    // Each of the two adds up to 5 in every row, which makes the ten entries of the plan.
    LevelCounts marks, hurdles;
};

TEST(TrackPlan, HurdlesBandsAlternateMarkAndHurdleTenTimesThenRunOut) {
    // Marks and hurdles do not get harder in step. At 15-19 one mark is already hard while the
    // hurdles have none, so the two columns can't be merged.
    const std::vector<HurdlesBand> bands = {
        {{0, 4}, {5, 0, 0}, {5, 0, 0}},    {{5, 9}, {4, 1, 0}, {4, 1, 0}},   {{10, 14}, {3, 2, 0}, {3, 2, 0}},
        {{15, 19}, {3, 1, 1}, {3, 2, 0}},  {{20, 29}, {3, 1, 1}, {3, 1, 1}}, {{30, 39}, {2, 2, 1}, {3, 1, 1}},
        {{40, 59}, {1, 2, 2}, {2, 2, 1}},  {{60, 79}, {0, 3, 2}, {1, 2, 2}}, {{80, 99}, {0, 2, 3}, {0, 3, 2}},
        {{100, -1}, {0, 2, 3}, {0, 2, 3}},
    };
    for (const HurdlesBand& row : bands) {
        for (int score : scoresOf(row.band)) {
            SCOPED_TRACE("hurdles, score " + std::to_string(score));
            TrackManager plan;
            plan.configureWithScore(DISCIPLINE_HURDLES, score);
            EXPECT_EQ(plan.getElementPartCount(), 10);
            expectFreshIndexes(plan);
            std::string markLevels, hurdleLevels;
            for (int i = 0; i < 10; ++i) {
                const part_struct entry = plan.get_random_HURDLES_element();
                // Even values of i are the odd calls: the first call gives a mark, the second a
                // hurdle, and so on. What a call returns therefore depends on the calls made
                // before it.
                EXPECT_EQ(entry.element, i % 2 == 0 ? ELEMENT_BOOST : ELEMENT_HURDLE) << "call " << i + 1;
                EXPECT_EQ(entry.size, markSize(entry.level));
                // The plan itself is numbered 0-9, as checked above, but this getter hands out
                // every entry with index 0. The index can't be used to tell hurdles entries apart.
                EXPECT_EQ(entry.index, 0);
                (i % 2 == 0 ? markLevels : hurdleLevels) += levelChar(entry);
            }
            // Easiest first holds within each kind, not over the mixed sequence. At score 40 the
            // marks are "01122" and the hurdles "00112", so the ten calls give levels 0, 0, 1, 0,
            // 1, 1, 2, 1, 2, 2.
            EXPECT_EQ(markLevels, row.marks.inOrder());
            EXPECT_EQ(hurdleLevels, row.hurdles.inOrder());
            expectExhausted(plan.get_random_HURDLES_element());  // the eleventh call
        }
    }
}

struct FieldBand {
    Band band;
    LevelCounts marks;
    track_part_level buildUp;
};

// Shared by the javelin and the long jump tests, so a change here alters what both expect. The
// marks of each row add up to 7. The build-up is easy below 15, medium from 15 to 39 and hard from
// 40.
const std::vector<FieldBand> kFieldBands = {
    {{0, 4}, {7, 0, 0}, PART_LEVEL_EASY},     {{5, 9}, {6, 1, 0}, PART_LEVEL_EASY},
    {{10, 14}, {5, 2, 0}, PART_LEVEL_EASY},   {{15, 19}, {4, 3, 0}, PART_LEVEL_MEDIUM},
    {{20, 29}, {4, 2, 1}, PART_LEVEL_MEDIUM}, {{30, 39}, {3, 2, 2}, PART_LEVEL_MEDIUM},
    {{40, 59}, {2, 3, 2}, PART_LEVEL_HARD},   {{60, 79}, {1, 3, 3}, PART_LEVEL_HARD},
    {{80, 99}, {0, 4, 3}, PART_LEVEL_HARD},   {{100, -1}, {0, 3, 4}, PART_LEVEL_HARD},
};

TEST(TrackPlan, JavelinBandsPlanSevenMarksAndOneBuildUp) {
    for (const FieldBand& row : kFieldBands) {
        for (int score : scoresOf(row.band)) {
            SCOPED_TRACE("javelin, score " + std::to_string(score));
            TrackManager plan;
            plan.configureWithScore(DISCIPLINE_JAVELIN, score);
            // The build-up is not among the 7: an entry that names a part is counted as special,
            // one with PART_NONE as an element.
            EXPECT_EQ(plan.getElementPartCount(), 7);
            EXPECT_EQ(plan.getSpecialPartCount(), 1);
            expectFreshIndexes(plan);
            std::string levels;
            for (int i = 0; i < 7; ++i) {
                const part_struct entry = plan.get_random_JAVELIN_speedup();
                EXPECT_EQ(entry.size, markSize(entry.level));
                levels += levelChar(entry);
            }
            EXPECT_EQ(levels, row.marks.inOrder());
            // The build-up is still in the plan at this point. The mark getter must report the end
            // all the same and leave the build-up for its own getter.
            expectExhausted(plan.get_random_JAVELIN_speedup());
            const part_struct buildUp = plan.get_random_buildup();
            EXPECT_EQ(buildUp.trackpart_id, PART_BUILD_UP);
            EXPECT_EQ(buildUp.element, ELEMENT_NONE);
            EXPECT_EQ(buildUp.level, row.buildUp);
            EXPECT_EQ(buildUp.size, buildUpSize(row.buildUp));
            expectExhausted(plan.get_random_buildup());
        }
    }
}

TEST(TrackPlan, LongJumpTakesTheJavelinPlanAndATakeOffByItsOwnBands) {
    // These bands are coarser than those of the marks, so a score has to be looked up in both
    // tables. The ends tried are 0, 14, 15, 59, 60 and 1060.
    const std::vector<std::pair<Band, track_part_level>> takeOffBands = {
        {{0, 14}, PART_LEVEL_EASY}, {{15, 59}, PART_LEVEL_MEDIUM}, {{60, -1}, PART_LEVEL_HARD}};
    for (const auto& [takeOffBand, takeOffLevel] : takeOffBands) {
        for (int score : scoresOf(takeOffBand)) {
            SCOPED_TRACE("long jump, score " + std::to_string(score));
            const FieldBand* field = nullptr;
            // No break is needed, as at most one row can match. Score 59 finds the row 40-59, and
            // 1060 finds the open row that starts at 100.
            for (const FieldBand& row : kFieldBands) {
                if (score >= row.band.from && (row.band.to < 0 || score <= row.band.to)) field = &row;
            }
            // An ASSERT and not an EXPECT, because the row is dereferenced further down.
            ASSERT_NE(field, nullptr);
            TrackManager plan;
            plan.configureWithScore(DISCIPLINE_LONG_JUMP, score);
            EXPECT_EQ(plan.getElementPartCount(), 7);
            EXPECT_EQ(plan.getSpecialPartCount(), 2);
            // The take-off comes last in the plan, yet its getter finds it first.
            EXPECT_EQ(plan.getItems().back().trackpart_id, PART_TAKEOFF);
            const part_struct takeOff = plan.get_random_LONG_JUMP_speedup_after_buildup();
            EXPECT_EQ(takeOff.trackpart_id, PART_TAKEOFF);
            EXPECT_EQ(takeOff.level, takeOffLevel);
            EXPECT_EQ(takeOff.size, engine::Size::ZERO);
            std::string levels;
            for (int i = 0; i < 7; ++i) {
                // The javelin getter puts a size factor on the same marks; this one does not, so a
                // caller laying out a long jump can't take the width from the entry.
                const part_struct entry = plan.get_random_LONG_JUMP_speedup();
                EXPECT_EQ(entry.size, engine::Size::ZERO);  // left as planned
                levels += levelChar(entry);
            }
            EXPECT_EQ(levels, field->marks.inOrder());
            EXPECT_EQ(plan.get_random_buildup().level, field->buildUp);
            // Nine entries were planned and nine taken: one take-off, seven marks and one
            // build-up. An empty list shows that each getter removes what it returns.
            EXPECT_TRUE(plan.getItems().empty());
        }
    }
    // At 45 the two tables disagree, which proves that they are read separately: the build-up is
    // hard (40-59) while the take-off is still medium (15-59).
    TrackManager atFortyFive;
    atFortyFive.configureWithScore(DISCIPLINE_LONG_JUMP, 45);
    EXPECT_EQ(atFortyFive.get_random_buildup().level, PART_LEVEL_HARD);
    EXPECT_EQ(atFortyFive.get_random_LONG_JUMP_speedup_after_buildup().level, PART_LEVEL_MEDIUM);
}

TEST(TrackPlan, NegativeScoresAndOtherDisciplinesPlanNothing) {
    // Two reasons for an empty plan are mixed here: a score below the first band, and a discipline
    // that gets no plan from this class even at a valid score of 50.
    const std::vector<std::pair<TRACK_BY_SPORT_DISCIPLINE, int>> cases = {
        {DISCIPLINE_RUNNING, -1},       {DISCIPLINE_HURDLES, -5},  {DISCIPLINE_JAVELIN, -1},
        {DISCIPLINE_LONG_JUMP, -1},     {DISCIPLINE_TUTORIAL, 50}, {DISCIPLINE_GOLD_RUSH, 50},
        {DISCIPLINE_JAVELIN_FIELD, 50}, {DISCIPLINE_OVERALL, 50}};
    for (const auto& [discipline, score] : cases) {
        TrackManager plan;
        plan.configureWithScore(discipline, score);
        EXPECT_TRUE(plan.getItems().empty()) << discipline << " at " << score;
        EXPECT_EQ(plan.getElementPartCount(), 0);
        // Drawing from a plan that never held anything must end the same way as drawing from one
        // that has been used up.
        expectExhausted(plan.get_random_buildup());
        expectExhausted(plan.get_random_RUN_element());
    }
}

TEST(TrackPlan, EntriesAreCountedAsGenericOrSpecialAndNumberedOn) {
    TrackManager plan;
    // A count of 0 is accepted and adds nothing.
    plan.add_track_part_level(0, ELEMENT_BOOST, PART_LEVEL_EASY, PART_NONE);
    EXPECT_TRUE(plan.getItems().empty());
    // One call adds as many entries as its count says, and numbering runs on over calls: the two
    // marks take 0 and 1, so the build-up gets 2.
    plan.add_track_part_level(2, ELEMENT_BOOST, PART_LEVEL_HARD, PART_NONE);
    plan.add_track_part_level(1, ELEMENT_NONE, PART_LEVEL_MEDIUM, PART_BUILD_UP);
    EXPECT_EQ(plan.getElementPartCount(), 2);
    EXPECT_EQ(plan.getSpecialPartCount(), 1);
    ASSERT_EQ(plan.getItems().size(), 3u);
    EXPECT_EQ(plan.getItems()[2].index, 2);
    // Taking the build-up keeps the others and their numbers.
    EXPECT_EQ(plan.get_random_buildup().index, 2);
    EXPECT_EQ(plan.get_random_RUN_element().index, 0);
    EXPECT_EQ(plan.get_random_RUN_element().index, 1);
}

TEST(TrackPlan, HurdlesWithNoMarkLeftHandOutHurdles) {
    // A mark would be due on the first call. With none planned, the getter must go on to the
    // hurdles, twice in a row if need be, and report the end only when those are gone too.
    TrackManager plan;
    plan.add_track_part_level(2, ELEMENT_HURDLE, PART_LEVEL_EASY, PART_NONE);
    EXPECT_EQ(plan.get_random_HURDLES_element().element, ELEMENT_HURDLE);
    EXPECT_EQ(plan.get_random_HURDLES_element().element, ELEMENT_HURDLE);
    expectExhausted(plan.get_random_HURDLES_element());
}

TEST(TrackPlan, GoldRushPlanIsThirteenCoinRowsWhateverTheScore) {
    struct Row {
        track_part_level level;
        int coins;
        float distance;
    };
    // The order is part of the check, since records are compared by position. Neither the level
    // nor the coins ever drop from one row to the next; the last row stands out with 10 coins and
    // a distance factor of 8, where the others have 3.
    const std::vector<Row> expected = {
        {PART_LEVEL_EASY, 1, 3},   {PART_LEVEL_EASY, 2, 3},   {PART_LEVEL_EASY, 2, 3},   {PART_LEVEL_EASY, 3, 3},
        {PART_LEVEL_EASY, 3, 3},   {PART_LEVEL_MEDIUM, 3, 3}, {PART_LEVEL_MEDIUM, 4, 3}, {PART_LEVEL_MEDIUM, 4, 3},
        {PART_LEVEL_MEDIUM, 4, 3}, {PART_LEVEL_HARD, 4, 3},   {PART_LEVEL_HARD, 5, 3},   {PART_LEVEL_HARD, 5, 3},
        {PART_LEVEL_HARD, 10, 8},
    };
    // Even -3 gives the full plan here, whereas a negative score leaves a TrackManager plan empty.
    for (int score : {0, 5000, -3}) {
        SCOPED_TRACE("score " + std::to_string(score));
        BonusTrackManager plan;
        plan.configureWithScore(score);
        // Coin rows are kept apart from the generic list, so an empty getItems() does not mean
        // that the gold rush plan is empty.
        EXPECT_TRUE(plan.getItems().empty());  // no generic parts
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const bonus_part_struct record = plan.get_bonus_coins_object();
            EXPECT_EQ(record.element, ELEMENT_COIN);
            EXPECT_EQ(record.level, expected[i].level) << "record " << i + 1;
            EXPECT_EQ(record.coinCount, expected[i].coins) << "record " << i + 1;
            EXPECT_FLOAT_EQ(record.distanceFactor, expected[i].distance);
            EXPECT_EQ(record.index, static_cast<int>(i));
            EXPECT_EQ(record.size, engine::Size::ZERO);
        }
        const bonus_part_struct fourteenth = plan.get_bonus_coins_object();
        EXPECT_EQ(fourteenth.element, ELEMENT_NONE);
        EXPECT_EQ(fourteenth.level, PART_LEVEL_NONE);
        EXPECT_EQ(fourteenth.coinCount, 0);
        EXPECT_EQ(fourteenth.distanceFactor, 0);
    }
}

TEST(TrackPlan, ElementScores) {
    struct Case {
        trackpart_element kind;
        track_part_level level;
        int points;
    };
    // Plain kinds give 1 and their perfect forms 2, whichever of the three levels they have. A
    // level outside the three gives 0 even for a perfect kind (the cast makes one just above
    // hard), and so do kinds that don't score, such as the coin.
    const std::vector<Case> cases = {
        {ELEMENT_BOOST, PART_LEVEL_EASY, 1},
        {ELEMENT_HURDLE, PART_LEVEL_HARD, 1},
        {ELEMENT_TAKEOFF_BOOST, PART_LEVEL_EASY, 1},
        {ELEMENT_BOOST_PERFECT, PART_LEVEL_MEDIUM, 2},
        {ELEMENT_HURDLE_PERFECT, PART_LEVEL_EASY, 2},
        {ELEMENT_TAKEOFF_BOOST_PERFECT, PART_LEVEL_HARD, 2},
        {ELEMENT_BOOST_PERFECT, static_cast<track_part_level>(3), 0},
        {ELEMENT_BOOST, PART_LEVEL_NONE, 0},
        {ELEMENT_HURDLE_BAR, PART_LEVEL_EASY, 0},
        {ELEMENT_COIN, PART_LEVEL_EASY, 0},
        {ELEMENT_BONUS_HURDLE, PART_LEVEL_EASY, 0},
        {ELEMENT_TRIPLE_BOOST, PART_LEVEL_EASY, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackConfig::get_score_by_element(c.kind, c.level), c.points) << c.kind << " at " << c.level;
    }
}

// The coin count for a draw p of 0-99, per score band.
int expectedCoins(int score, int p) {
    if (score < 0) return 0;
    // With p from 0 to 99, "p > 79" holds for 20 values, so two coins come up in 20 of 100 draws
    // and one coin in the other 80.
    if (score <= 13) return p > 79 ? 2 : 1;
    if (score <= 30) return p > 59 ? 2 : 1;
    // The only band with three outcomes: 0-39 gives 1 coin, 40-79 gives 2 and 80-99 gives 3.
    if (score <= 50) return p <= 39 ? 1 : p <= 79 ? 2 : 3;
    if (score <= 100) return p > 59 ? 3 : 2;
    if (score <= 200) return p > 39 ? 3 : 2;
    return 3;
}

TEST(TrackPlan, StartCoinsFollowTheDrawOfEachBand) {
    constexpr int kDraws = 3000;  // enough to meet every p of 0-99
    for (int score : {-1, 0, 13, 14, 30, 31, 50, 51, 100, 101, 200, 201, 5000}) {
        SCOPED_TRACE("score " + std::to_string(score));
        // The draws are recorded first and then replayed from the same seed. This works only while
        // can_add_coin takes exactly one randomInt(0, 99) per call; a second draw or another range
        // would shift every later p.
        engine::Random::seed(7);
        std::vector<int> draws;
        for (int i = 0; i < kDraws; ++i) draws.push_back(engine::Random::randomInt(0, 99));
        engine::Random::seed(7);  // the same draws again, now through the coin count
        // ASSERT stops at the first mismatch, because once the two sequences are out of step the
        // following draws would fail as well.
        for (int p : draws) ASSERT_EQ(TrackConfig::can_add_coin(score), expectedCoins(score, p)) << "p = " << p;
    }
    // A check by frequency that does not rely on the replay above. At score 31 the split is 40, 40
    // and 20 in 100, so 10000 draws should give about 4000, 4000 and 2000. The fixed seed makes
    // the result repeatable.
    engine::Random::seed(11);
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) ++counts[TrackConfig::can_add_coin(31)];
    // The size has to be read before the lookups below, since operator[] on a map adds a missing
    // key and would hide an outcome that never came up.
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[1], 4000, 250);
    EXPECT_NEAR(counts[2], 4000, 250);
    EXPECT_NEAR(counts[3], 2000, 250);
}

}  // namespace
