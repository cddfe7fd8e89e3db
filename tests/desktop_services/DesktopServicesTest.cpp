/*
 * Checks the desktop's leaderboards and its event log through the files they leave behind. Most
 * tests use an object, let it go or open a second one on the same path, and then read the SQLite
 * database or the JSON lines directly, so that what counts is what was stored. Others prepare the
 * file first, with an older layout, a damaged page, a failing trigger or a pipe, and so have to do
 * it before the object opens it. Captured log lines show that a lasting problem is told once.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/files/DamagedFiles.h"
#include "engine/files/KeyValueStore.h"
#include "game/core/GameServices.h"
#include "hosts/desktop/services/DesktopServices.h"
#include "hosts/desktop/services/JsonLinesAnalytics.h"
#include "hosts/desktop/services/LocalLeaderboards.h"
#include "tests/fixtures/DataDirScope.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/TempDir.h"

namespace {

// The order matters: bests() and the presenter give one entry per board in this order, and the
// tests read them by index.
const std::vector<std::string> kBoards = {"score", "run", "javelin"};

// The predicate marks "run" as the board where lower is better. The last path is the settings
// database, from which boards of an older layout are taken.
LocalLeaderboards boardsIn(const testing_support::TempDir& dir) {
    return LocalLeaderboards(
        dir.file("leaderboards.db"), kBoards, [](const std::string& b) { return b == "run"; }, dir.file("settings.db"));
}

void run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    // The assertion ends this helper alone; the calling test goes on, with the failure recorded.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

// Returns the first column of the first row, so it serves for MAX and MIN as well as for counts.
// Minus one means the query could not be run, which keeps a missing table apart from an empty one.
long long countOf(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // Opened read-only, so that looking does not create a missing file.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    long long count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW) {
        count = sqlite3_column_int64(query, 0);
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return count;
}

// The settings database as an older build left it: the player's 22 values, the local
// player signed in, and every submission of 1000 game overs (values 0, 1, 2, ...,
// the best last) in the same file.
void writeOlderSettings(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    run(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    run(db, "CREATE TABLE leaderboard(board TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER NOT NULL)");
    run(db, "CREATE TABLE local_player(id INTEGER PRIMARY KEY CHECK (id = 1), signed_in INTEGER NOT NULL)");
    run(db, "INSERT INTO local_player VALUES(1, 1)");
    // One transaction for all the inserts; otherwise SQLite would commit each of the 3022 rows to
    // disk by itself.
    run(db, "BEGIN");
    for (int key = 0; key < 22; ++key) {
        run(db, "INSERT INTO kv VALUES('key" + std::to_string(key) + "', 'value" + std::to_string(key) + "')");
    }
    // Scores go in rising order, so low ones fill the early pages of the table and high ones the
    // late pages. The damage test depends on this.
    for (int score = 0; score < 1000; ++score) {
        for (const char* board : {"zdrm_sport_score", "zdrm_sport_run", "zdrm_sport_javelin"}) {
            run(db, std::string("INSERT INTO leaderboard VALUES('") + board + "', " + std::to_string(score) +
                        ", 1704067200)");
        }
    }
    run(db, "COMMIT");
    sqlite3_close(db);
}

// Overwrites the second leaf page of the old leaderboard table, as a bad sector would.
void damageASubmissionsPage(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* page = nullptr;
    // dbstat lists the pages a table occupies, and an offset of one skips the first leaf. The
    // table is available only where SQLite was built with it.
    sqlite3_prepare_v2(db,
                       "SELECT pageno, pgsize FROM dbstat WHERE name = 'leaderboard' AND pagetype = 'leaf' "
                       "ORDER BY pageno LIMIT 1 OFFSET 1",
                       -1, &page, nullptr);
    ASSERT_EQ(sqlite3_step(page), SQLITE_ROW);
    const long number = sqlite3_column_int(page, 0), size = sqlite3_column_int(page, 1);
    sqlite3_finalize(page);
    // Closed before the file is changed from outside, so no connection still holds the old page.
    sqlite3_close(db);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers pages from 1, so with pages of 4096 bytes page 3 starts at byte 8192.
    file.seekp((number - 1) * size);
    // The whole page is filled, its header included, so SQLite can no longer read it as part of a
    // table.
    file << std::string(static_cast<size_t>(size), '\x5a');
}

// Submits scores out of order in one object and reads the bests in another. The inner block ends
// first, so the second object depends on what is in the file.
TEST(LocalLeaderboards, KeepsEverySubmissionAndShowsTheBestOfEachBoard) {
    testing_support::TempDir dir;
    {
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
    // Copies the list it is handed, because the checks run after the call has ended.
    boards.setPresenter([&](const std::vector<LocalLeaderboards::Best>& bests) { shown = bests; });
    boards.showAllLeaderboards();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].value, 30);
    EXPECT_EQ(shown[1].value, 1210);  // lowest time that is a time
    // A board without submissions has no value at all, which is different from a best of zero.
    EXPECT_FALSE(shown[2].value.has_value());
}

TEST(LocalLeaderboards, SignInIsImmediateAndRemembered) {
    testing_support::TempDir dir;
    // Declared ahead of the boards that point to it, so it outlives them.
    struct Listener : GameServicesListener {
        int signedIn = 0;
        void gameServicesSignedIn() override { ++signedIn; }
    } listener;
    {
        LocalLeaderboards boards = boardsIn(dir);
        boards.initialise();
        EXPECT_FALSE(boards.isSignedIn());
        boards.setListener(&listener);
        boards.signIn();
        EXPECT_TRUE(boards.isSignedIn());
        // The listener has been told by the time signIn returns, with no frame or wait in between.
        EXPECT_EQ(listener.signedIn, 1);
    }
    // The listener is not set again: the signed-in state comes from the database, not from a new
    // sign-in.
    LocalLeaderboards again = boardsIn(dir);
    again.initialise();
    EXPECT_TRUE(again.isSignedIn());
}

// However long a player plays, each board keeps its best submissions only, and finds
// its best through an index.
TEST(LocalLeaderboards, EachBoardKeepsItsBestSubmissionsOnly) {
    testing_support::TempDir dir;
    LocalLeaderboards boards = boardsIn(dir);
    boards.initialise();
    // Three times as many submissions as a board keeps, so trimming has to happen along the way.
    for (int game = 0; game < 3 * LocalLeaderboards::kKeptPerBoard; ++game) {
        // The best score comes back from time to time among ordinary ones: game 13 submits 5000,
        // game 14 submits 14. It has to survive the trimming wherever it falls.
        boards.submitScore("score", game % 97 == 13 ? 5000 : game);
        // Game 7 submits 900, game 8 submits 2008 and game 9 submits 0. A zero is the lowest
        // number but no time, so it must not count as the best.
        boards.submitScore("run", game % 89 == 7 ? 900 : game % 3 == 0 ? 0 : 2000 + game);
    }
    const std::string path = dir.file("leaderboards.db");
    EXPECT_EQ(countOf(path, "SELECT COUNT(*) FROM leaderboard WHERE board = 'score'"),
              LocalLeaderboards::kKeptPerBoard);
    EXPECT_EQ(countOf(path, "SELECT COUNT(*) FROM leaderboard WHERE board = 'run'"), LocalLeaderboards::kKeptPerBoard);
    // The zeros of the timed board ("no time yet") went first.
    EXPECT_EQ(countOf(path, "SELECT COUNT(*) FROM leaderboard WHERE board = 'run' AND value = 0"), 0);
    const auto best = boards.bests();
    EXPECT_EQ(best[0].value, 5000);
    EXPECT_EQ(best[1].value, 900);
    // The index is looked up by name in the database itself.
    EXPECT_EQ(countOf(path, "SELECT COUNT(*) FROM pragma_index_list('leaderboard') WHERE name = 'leaderboard_best'"),
              1);
}

// An older build's boards come out of the settings database once, with whatever a
// damaged page of them still gives, and the player's progress never pays for it.
TEST(LocalLeaderboards, AnOlderBuildsBoardsAreCarriedOverOnceAndADamagedPageCostsOnlyItsScores) {
    testing_support::DataDirScope data;
    const std::string settings = data.dir().file("settings.db");
    // The old file is written and damaged before the services start, as a launch would find it.
    writeOlderSettings(settings);
    damageASubmissionsPage(settings);
    {
        testing_support::LogCapture log;
        installDesktopServices();  // what the desktop does at launch
        // The sign-in is carried over along with the boards.
        EXPECT_TRUE(GameServices::get()->isSignedIn());
        engine::KeyValueStore& store = data.store();
        // The player's values share the file with the damaged table, and all 22 have to come back
        // unchanged.
        for (int key = 0; key < 22; ++key) {
            EXPECT_EQ(store.getStringForKey("key" + std::to_string(key)), "value" + std::to_string(key)) << key;
        }
        // One line about the damage is allowed, but not one for each score lost.
        EXPECT_LE(log.lines.size(), 1u);
    }
    const std::string path = data.dir().file("leaderboards.db");
    for (const char* board : {"zdrm_sport_score", "zdrm_sport_javelin"}) {
        // The lost page held early, low scores, so the best, 999, is still there and enough others
        // remain to fill the board.
        EXPECT_EQ(countOf(path, std::string("SELECT MAX(value) FROM leaderboard WHERE board = '") + board + "'"), 999);
        EXPECT_EQ(countOf(path, std::string("SELECT COUNT(*) FROM leaderboard WHERE board = '") + board + "'"),
                  LocalLeaderboards::kKeptPerBoard);
    }
    // The timed board needs the opposite end: its best time, 1, was among the first rows and so on
    // a page before the damaged one.
    EXPECT_EQ(countOf(path, "SELECT MIN(value) FROM leaderboard WHERE board = 'zdrm_sport_run' AND value > 0"), 1);
    // The old table is gone from the settings database after the move.
    EXPECT_EQ(countOf(settings, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'leaderboard'"), 0);

    // Once: boards an older build writes later are not carried over again.
    engine::KeyValueStore::closeInstance();
    sqlite3* db = nullptr;
    sqlite3_open(settings.c_str(), &db);
    run(db, "CREATE TABLE leaderboard(board TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER NOT NULL)");
    run(db, "INSERT INTO leaderboard VALUES('zdrm_sport_score', 123456, 0)");
    sqlite3_close(db);
    LocalLeaderboards again = boardsIn(data.dir());
    again.initialise();
    // A second carry-over would have raised this to 123456.
    EXPECT_EQ(countOf(path, "SELECT MAX(value) FROM leaderboard WHERE board = 'zdrm_sport_score'"), 999);
    // The installed services are global and would otherwise outlast the temporary folder they
    // write to.
    GameServices::install(nullptr);
    Analytics::install(nullptr);
}

// A board that cannot keep a score says so once, not at every game over; a pipe where
// the file belongs is refused at once instead of hanging the game.
TEST(LocalLeaderboards, EachProblemIsToldOnceAndAPipeIsRefused) {
    testing_support::TempDir dir;
    {
        LocalLeaderboards boards = boardsIn(dir);
        // This first launch creates the table that the trigger below is attached to.
        boards.initialise();
    }
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("leaderboards.db").c_str(), &db);
    // Makes each insert fail as it would on a full disk, while opening and reading still work.
    run(db,
        "CREATE TRIGGER full BEFORE INSERT ON leaderboard BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    sqlite3_close(db);
    testing_support::LogCapture log;
    LocalLeaderboards boards = boardsIn(dir);
    boards.initialise();
    // Seventy failed submissions, and one line for all of them.
    for (int game = 0; game < 70; ++game) boards.submitScore("score", game);
    EXPECT_EQ(log.lines.size(), 1u);

    testing_support::TempDir piped;
    // Opening a pipe for reading normally waits until someone opens it for writing, so the kind of
    // file has to be checked first.
    ASSERT_EQ(::mkfifo(piped.file("leaderboards.db").c_str(), 0600), 0);
    testing_support::LogCapture pipeLog;
    LocalLeaderboards refused = boardsIn(piped);
    refused.initialise();
    refused.submitScore("score", 3);
    // The start and the submission after it share a single line.
    ASSERT_EQ(pipeLog.lines.size(), 1u);
    EXPECT_NE(pipeLog.lines[0].find("is not a regular file"), std::string::npos) << pipeLog.lines[0];
}

TEST(LocalLeaderboards, AnUnopenableDatabaseKeepsNothingAndNeverCrashes) {
    // The folder does not exist, so SQLite cannot create the file.
    LocalLeaderboards boards("/nonexistent-folder/settings.db", kBoards, nullptr);
    boards.initialise();
    boards.submitScore("score", 3);
    EXPECT_FALSE(boards.isSignedIn());
    // The list still has an entry for each board, so reading index 0 is valid; the entry just has
    // no value.
    EXPECT_FALSE(boards.bests()[0].value.has_value());
}

TEST(JsonLinesAnalytics, AppendsOneValidJsonObjectPerEvent) {
    testing_support::TempDir dir;
    // A line from an earlier session, which must still come first afterwards.
    const std::string path = dir.write("analytics.jsonl", "{\"earlier\":true}\n");
    JsonLinesAnalytics analytics(path);
    analytics.initialise();
    analytics.logEvent("GAME", "SESSIONS", "1", 0);
    // The quote, the backslash and the line break all need escaping. A raw line break would split
    // the event in two, and the file would have four lines.
    analytics.logEvent("SHARE", "BUTTON_PRESS", "quote \" and \\ slash\n", -3);

    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "{\"earlier\":true}");
    // Starts at 1 to pass over the earlier line, which has none of these fields.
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

// However long a player plays, the events take at most twice the rotation size; a pipe
// where the file belongs is refused in one line instead of hanging the game.
TEST(JsonLinesAnalytics, TheFileMovesAsideAtItsSizeAndAPipeIsRefused) {
    testing_support::TempDir dir;
    const std::string path = dir.file("analytics.jsonl");
    JsonLinesAnalytics analytics(path);
    analytics.initialise();
    const std::string label(1000, 'x');
    // With labels of 1000 bytes the events come to about three times the rotation size, so the
    // file moves aside more than once and the second move has to replace the first ".1".
    const long long events = 3 * JsonLinesAnalytics::kRotateBytes / 1000;
    for (long long event = 0; event < events; ++event) analytics.logEvent("GAME", "SESSIONS", label, event);
    EXPECT_LE(std::filesystem::file_size(path), static_cast<uintmax_t>(JsonLinesAnalytics::kRotateBytes));
    EXPECT_LE(std::filesystem::file_size(path + ".1"), static_cast<uintmax_t>(JsonLinesAnalytics::kRotateBytes));
    // One older file is kept; a further move makes no ".2".
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    // The newest event is the last line of the file.
    std::ifstream file(path);
    std::string line, last;
    while (std::getline(file, line)) last = line;
    rapidjson::Document event;
    event.Parse(last.c_str());
    ASSERT_FALSE(event.HasParseError());
    // Events carry their own number, counted from 0, so the last one written is one less than
    // their count.
    EXPECT_EQ(event["value"].GetInt64(), events - 1);

    ASSERT_EQ(::mkfifo(dir.file("piped.jsonl").c_str(), 0600), 0);
    testing_support::LogCapture log;
    JsonLinesAnalytics piped(dir.file("piped.jsonl"));
    piped.initialise();
    // The start and three events all meet the same pipe, and one line is logged for them together.
    for (int event = 0; event < 3; ++event) piped.logEvent("GAME", "SESSIONS", "1", 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is not a regular file"), std::string::npos) << log.lines[0];
}

}  // namespace
