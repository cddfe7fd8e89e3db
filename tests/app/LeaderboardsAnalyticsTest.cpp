/*
 * Checks what the game reports outward: bests sent to the leaderboards and events sent to
 * analytics. The fixture installs recording services that write into its two vectors; a test sets
 * up Progress and Game, calls the sending function and compares the vector, order included.
 * Progress lives in the fixture's data folder, while the tutorial and gold rush fields live in the
 * Game singleton and have to be put back by hand.
 */
#include <gtest/gtest.h>

#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/core/Leaderboards.h"
#include "game/core/Progress.h"
#include "tests/app/RecordingServices.h"
#include "tests/fixtures/DataDirScope.h"

namespace {

using testing_support::Event;

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() {
        GameServices::install(std::make_unique<testing_support::RecordingGameServices>(&submitted));
        Analytics::install(std::make_unique<testing_support::RecordingAnalytics>(&events));
    }
    ~ServicesTest() override {
        // The recorders were given pointers to submitted and events. A destructor's body runs
        // before the members are destroyed, so the services are replaced while both vectors still
        // exist.
        GameServices::install(nullptr);
        Analytics::install(nullptr);
        // The singleton outlives the fixture: a tutorial step of 8 left here would reach the next
        // test in the same process.
        auto game = Game::getInstance();
        game->setIsTutorial(false);
        game->setIsGoldRush(false);
        game->setTutorialStep(1);
        game->setTutorialActionPressed(false);
    }

    testing_support::DataDirScope data;
    std::vector<std::pair<std::string, long long>> submitted;
    std::vector<Event> events;
};

TEST_F(ServicesTest, AFreshGameOverSubmitsTheStoredBestsInOrder) {
    Game::setHighScore(12);
    submitStoredBests();
    // Bests of 0 are submitted too, so a fresh install still sends all five entries.
    EXPECT_EQ(submitted, (std::vector<std::pair<std::string, long long>>{{"zdrm_sport_score", 12},
                                                                         {"zdrm_sport_run", 0},
                                                                         {"zdrm_sport_javelin", 0},
                                                                         {"zdrm_sport_hurdle", 0},
                                                                         {"zdrm_sport_longjump", 0}}));
}

TEST_F(ServicesTest, DistancesGoToTheBoardsInCentimetres) {
    Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 62.5f);
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 7.456f);
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1034);
    submitStoredBests();
    // The indexes follow the submission order: 1 is running, 2 javelin, 4 long jump. Times go out
    // as stored, without scaling.
    EXPECT_EQ(submitted[1].second, 1034);
    EXPECT_EQ(submitted[2].second, 6250);
    // 7.456 m is 745.6 cm and must be rounded; cutting off the fraction would give 745.
    EXPECT_EQ(submitted[4].second, 746);
}

TEST_F(ServicesTest, DisciplinesWithoutABoardSubmitNothing) {
    for (auto d : {DISCIPLINE_TUTORIAL, DISCIPLINE_JAVELIN_FIELD, DISCIPLINE_GOLD_RUSH}) {
        EXPECT_EQ(leaderboardName(d), "");
        // The score is above 0, so it is the empty board name that stops the submission, not an
        // empty result.
        Game::leaderboards_submit(5, d);
    }
    EXPECT_TRUE(submitted.empty());
}

TEST(ScoreBuckets, EveryBoundary) {
    // Each bucket is tried at its first and last score: the lower bound belongs to it, the upper
    // one to the next, so 15 is "15-30". Scores from 200 to 249 and from 300 to 399 have an empty
    // bucket name, and 500 itself already counts as ">500".
    const std::pair<int, const char*> cases[] = {
        {0, "<5"},        {4, "<5"},        {5, "5-15"},      {14, "5-15"},     {15, "15-30"},    {29, "15-30"},
        {30, "30-50"},    {49, "30-50"},    {50, "50-75"},    {74, "50-75"},    {75, "75-100"},   {99, "75-100"},
        {100, "100-150"}, {149, "100-150"}, {150, "150-200"}, {199, "150-200"}, {200, ""},        {249, ""},
        {250, "250-300"}, {299, "250-300"}, {300, ""},        {399, ""},        {400, "400-500"}, {499, "400-500"},
        {500, ">500"},    {9999, ">500"},
    };
    for (const auto& [score, bucket] : cases) EXPECT_EQ(analytics_events::scoreBucket(score), bucket) << score;
}

TEST_F(ServicesTest, ScoreByGameCountsUpToFiftyGameOvers) {
    // The stored count is used as it stands: game over 50 is reported under its own number, 51
    // under the shared label.
    Progress::getInstance().setCount(Progress::Count::GAME_OVERS, 50);
    analytics_events::sendGameOver(20);
    Progress::getInstance().setCount(Progress::Count::GAME_OVERS, 51);
    analytics_events::sendGameOver(600);
    EXPECT_EQ(events, (std::vector<Event>{{"SCORES", "GAME_OVER_SCORE", "15-30", 0},
                                          {"SCORE_BY_GAME", "50", "15-30", 0},
                                          {"SCORES", "GAME_OVER_SCORE", ">500", 0},
                                          {"SCORE_BY_GAME", ">40", ">500", 0}}));
}

TEST_F(ServicesTest, FirstLaunchPhaseIsTheFirstDisciplineWithoutAResult) {
    using analytics_events::firstLaunchPhase;
    // The tutorial argument wins over any stored result. After that the checks build on each
    // other, since each new best moves the phase on by one discipline.
    EXPECT_EQ(firstLaunchPhase(true).name, "FROM_TUTORIAL");
    EXPECT_EQ(firstLaunchPhase(false).name, "RUNNING");
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1100);
    EXPECT_EQ(firstLaunchPhase(false).name, "HURDLES");
    Progress::getInstance().setBestTime(DISCIPLINE_HURDLES, 1500);
    Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 0.9f);  // truncates to 0
    EXPECT_EQ(firstLaunchPhase(false).name, "JAVELIN");
    Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 40);
    EXPECT_EQ(firstLaunchPhase(false).name, "LONG_JUMP");
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 6);
    EXPECT_EQ(firstLaunchPhase(false).name, "PASSED_ALL_DISCIPLINES");
}

TEST_F(ServicesTest, QuittingTheFirstLaunchReportsWhereThePlayerStood) {
    Progress::getInstance().setGameOvers(DISCIPLINE_RUNNING, 3);
    analytics_events::sendFirstLaunchQuit();
    // The event's value is the number of game overs in the discipline named, here the 3 set for
    // running.
    EXPECT_EQ(events, (std::vector<Event>{{"FIRST_LAUNCH", "QUIT_FROM_DISCIPLINE", "RUNNING", 3}}));

    // The recorder appends, so the first quit has to be cleared before the second is compared.
    events.clear();
    auto game = Game::getInstance();
    game->setIsTutorial(true);
    game->setTutorialStep(8);
    game->setTutorialActionPressed(true);
    analytics_events::sendFirstLaunchQuit();
    // In the tutorial the 3 running game overs no longer appear, and a second event tells the
    // phase. Its label does not carry the raw step number: step 8 with the action pressed gives
    // "6_pressed".
    EXPECT_EQ(events, (std::vector<Event>{{"FIRST_LAUNCH", "QUIT_FROM_DISCIPLINE", "FROM_TUTORIAL", 0},
                                          {"TUTORIAL", "EXIT_PHASE", "6_pressed", 2}}));
}

}  // namespace
