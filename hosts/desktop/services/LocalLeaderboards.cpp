/*
 * Keeps each submitted score as a row in an SQLite table and computes a board's best by query when
 * asked, so nothing is cached here. initialise() must run first: until it has opened the database,
 * and after a failed open, the handle is null, so submissions are dropped and the bests come back
 * without values. Parameterised SQL goes through the scoped Statement, fixed SQL through exec().
 */
#include "hosts/desktop/services/LocalLeaderboards.h"

#include "engine/core/Log.h"
#include "game/toolkit/VXTimers.h"

namespace {

// Closes a prepared statement at the end of a scope.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) {
        // A null database or a failed prepare leaves the handle null, which callers test before
        // binding. Finalizing null does nothing, so the destructor needs no check.
        if (db && sqlite3_prepare_v2(db, sql, -1, &handle, nullptr) != SQLITE_OK) handle = nullptr;
    }
    ~Statement() { sqlite3_finalize(handle); }
    explicit operator bool() const { return handle != nullptr; }
};

}  // namespace

LocalLeaderboards::LocalLeaderboards(std::string databasePath, std::vector<std::string> boards,
                                     LowerIsBetter lowerIsBetter)
    : path_(std::move(databasePath)), boards_(std::move(boards)), lowerIsBetter_(std::move(lowerIsBetter)) {}

LocalLeaderboards::~LocalLeaderboards() { sqlite3_close(db_); }

bool LocalLeaderboards::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::log("leaderboards: %s", error ? error : "unknown database error");
    sqlite3_free(error);
    return false;
}

void LocalLeaderboards::initialise() {
    if (db_) return;
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK) {
        engine::log("leaderboards: cannot open %s; scores are not kept", path_.c_str());
        // SQLite normally hands back a handle even when opening fails, and it has to be closed.
        // The null then lets a later initialise() try again.
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // Waits up to 200 ms for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db_, 200);
    exec("PRAGMA journal_mode=WAL");
    exec("CREATE TABLE IF NOT EXISTS leaderboard(board TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER NOT NULL)");
    // The CHECK limits the table to one row, which signIn() replaces each time.
    exec("CREATE TABLE IF NOT EXISTS local_player(id INTEGER PRIMARY KEY CHECK (id = 1), signed_in INTEGER NOT NULL)");
}

void LocalLeaderboards::submitScore(const std::string& leaderboard, long long value) {
    Statement insert(db_, "INSERT INTO leaderboard(board, value, time) VALUES(?1, ?2, ?3)");
    if (!insert) return;
    sqlite3_bind_text(insert.handle, 1, leaderboard.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.handle, 2, value);
    sqlite3_bind_int64(insert.handle, 3, static_cast<sqlite3_int64>(VXTimers::getTime()));
    if (sqlite3_step(insert.handle) != SQLITE_DONE) engine::log("leaderboards: a score was not kept");
}

bool LocalLeaderboards::isSignedIn() const {
    Statement query(db_, "SELECT signed_in FROM local_player WHERE id = 1");
    return query && sqlite3_step(query.handle) == SQLITE_ROW && sqlite3_column_int(query.handle, 0) == 1;
}

void LocalLeaderboards::signIn() {
    // The listener hears of the sign-in only once the row is written.
    if (exec("INSERT OR REPLACE INTO local_player(id, signed_in) VALUES(1, 1)") && listener_) {
        listener_->gameServicesSignedIn();
    }
}

std::vector<LocalLeaderboards::Best> LocalLeaderboards::bests() {
    std::vector<Best> result;
    for (const std::string& board : boards_) {
        const bool lower = lowerIsBetter_ && lowerIsBetter_(board);
        // Timed boards keep 0 for "no time yet", so their best is the lowest non-zero time.
        Statement query(db_, lower ? "SELECT MIN(value) FROM leaderboard WHERE board = ?1 AND value > 0"
                                   : "SELECT MAX(value) FROM leaderboard WHERE board = ?1");
        Best best{board, std::nullopt};
        if (query) {
            sqlite3_bind_text(query.handle, 1, board.c_str(), -1, SQLITE_TRANSIENT);
            // MIN and MAX return one row even when nothing matched, holding NULL, so the type
            // check tells "no value" from a real 0. A timed board with 0, 1300 and 1234 gives
            // 1234.
            if (sqlite3_step(query.handle) == SQLITE_ROW && sqlite3_column_type(query.handle, 0) != SQLITE_NULL) {
                best.value = sqlite3_column_int64(query.handle, 0);
            }
        }
        result.push_back(best);
    }
    return result;
}

void LocalLeaderboards::showAllLeaderboards() {
    if (presenter_) presenter_(bests());
}
