/*
 * Runs the desktop's local leaderboards and its analytics log against real files in a temporary
 * folder. The boards write submissions and the sign-in to a database, and the tests build a second
 * object on the same file to stand for a later launch. Each board object is initialised before it
 * is used. The analytics test reads the log back line by line and parses it as JSON.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>

#include "hosts/desktop/services/JsonLinesAnalytics.h"
#include "hosts/desktop/services/LocalLeaderboards.h"
#include "tests/fixtures/TempDir.h"

namespace {

// The bests come back in this order, so the tests reach a board by its index here.
const std::vector<std::string> kBoards = {"score", "run", "javelin"};

// The last argument tells for which boards a lower value is better, here only run. Calls with the
// same folder open the same database.
LocalLeaderboards boardsIn(const testing_support::TempDir& dir) {
    return LocalLeaderboards(dir.file("settings.db"), kBoards, [](const std::string& b) { return b == "run"; });
}

TEST(LocalLeaderboards, KeepsEverySubmissionAndShowsTheBestOfEachBoard) {
    testing_support::TempDir dir;
    {
        // The inner scope destroys this object before the second one opens the file, so what is
        // shown later can only come from disk.
        LocalLeaderboards boards = boardsIn(dir);
        boards.initialise();
        for (auto [board, value] : {std::pair{"score", 12},
                                    {"score", 30},
                                    {"score", 7},
                                    {"run", 0},
                                    {"run", 1450},
                                    {"run", 1210},
                                    {"run", 0}}) {
            boards.submitScore(board, value);
        }
    }
    LocalLeaderboards boards = boardsIn(dir);  // a later launch reads the same database
    boards.initialise();
    std::vector<LocalLeaderboards::Best> shown;
    boards.setPresenter([&](const std::vector<LocalLeaderboards::Best>& bests) { shown = bests; });
    boards.showAllLeaderboards();
    // A board without submissions still gets its entry. Of 12, 30 and 7 the score board keeps the
    // highest, while javelin has no value at all, which differs from a best of zero.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].value, 30);
    EXPECT_EQ(shown[1].value, 1210);  // lowest time that is a time
    EXPECT_FALSE(shown[2].value.has_value());
}

TEST(LocalLeaderboards, SignInIsImmediateAndRemembered) {
    testing_support::TempDir dir;
    struct Listener : GameServicesListener {
        int signedIn = 0;
        void gameServicesSignedIn() override { ++signedIn; }
    } listener;
    {
        LocalLeaderboards boards = boardsIn(dir);
        boards.initialise();
        EXPECT_FALSE(boards.isSignedIn());
        // Set before signing in, because the listener is told during signIn() and the count is
        // checked right after it.
        boards.setListener(&listener);
        boards.signIn();
        EXPECT_TRUE(boards.isSignedIn());
        EXPECT_EQ(listener.signedIn, 1);
    }
    LocalLeaderboards again = boardsIn(dir);
    again.initialise();
    // No signIn() was called on this object, so the answer comes from the database.
    EXPECT_TRUE(again.isSignedIn());
}

TEST(LocalLeaderboards, AnUnopenableDatabaseKeepsNothingAndNeverCrashes) {
    // Neither a usable folder nor a rule for lower-is-better is given. The calls must still
    // return, and bests() must still have an entry to index.
    LocalLeaderboards boards("/nonexistent-folder/settings.db", kBoards, nullptr);
    boards.initialise();
    boards.submitScore("score", 3);
    EXPECT_FALSE(boards.isSignedIn());
    EXPECT_FALSE(boards.bests()[0].value.has_value());
}

TEST(JsonLinesAnalytics, AppendsOneValidJsonObjectPerEvent) {
    testing_support::TempDir dir;
    // An event from an earlier run is already in the file, so opening it for writing must append
    // and not truncate.
    const std::string path = dir.write("analytics.jsonl", "{\"earlier\":true}\n");
    JsonLinesAnalytics analytics(path);
    analytics.initialise();
    analytics.logEvent("GAME", "SESSIONS", "1", 0);
    // The quote, the backslash and above all the line break have to be escaped. A raw line break
    // would split this event over two lines and spoil the count of three.
    analytics.logEvent("SHARE", "BUTTON_PRESS", "quote \" and \\ slash\n", -3);

    // The analytics object is still alive here, so each event must have reached the file without
    // waiting for it to be closed.
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"earlier\":true}");
    for (size_t i = 1; i < lines.size(); ++i) {
        rapidjson::Document event;
        event.Parse(lines[i].c_str());
        ASSERT_FALSE(event.HasParseError()) << lines[i];
        for (const char* field : {"time", "category", "action", "label", "value"}) EXPECT_TRUE(event.HasMember(field));
    }
    rapidjson::Document last;
    last.Parse(lines[2].c_str());
    EXPECT_STREQ(last["label"].GetString(), "quote \" and \\ slash\n");
    EXPECT_EQ(last["value"].GetInt64(), -3);
}

}  // namespace
