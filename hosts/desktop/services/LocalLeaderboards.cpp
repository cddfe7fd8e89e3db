/*
 * Keeps scores and the sign-in flag in one SQLite database that open() prepares once. open()
 * checks or replaces the file, creates the tables and, while the version mark is below 1, copies
 * rows from the older store. From then on db_ decides everything: when it is null, submissions and
 * sign-in do nothing, isSignedIn() is false and bests() lists the boards without values. Writes
 * that belong together share a transaction, so a failure leaves the earlier rows as they were.
 * bests() feeds the presenter, which does the drawing.
 */
#include "hosts/desktop/services/LocalLeaderboards.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/files/DamagedFiles.h"
#include "engine/files/SqliteFiles.h"
#include "game/toolkit/VXTimers.h"

namespace {

// The file's layout; user_version 1 once an older build's boards were carried over.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS leaderboard(board TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS leaderboard_best ON leaderboard(board, value);"
    "CREATE TABLE IF NOT EXISTS local_player(id INTEGER PRIMARY KEY CHECK (id = 1), signed_in INTEGER NOT NULL);";
// The tables are created on every open, so their presence cannot tell whether the carrying over
// was done; this mark does. A fresh SQLite file has user_version 0.
constexpr int kCarriedOver = 1;

// Closes a prepared statement at the end of a scope.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    // A null database or SQL that does not compile leaves the handle null, so test the statement
    // before binding to it. Queries can thus be written without a separate check of db_.
    Statement(sqlite3* db, const std::string& sql) {
        if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &handle, nullptr) != SQLITE_OK) handle = nullptr;
    }
    // Finalizing a null handle does nothing, so a statement that was not prepared needs no special
    // case.
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return handle != nullptr; }
};

// A failed read gives -1, which open() treats like the 0 of a fresh file: both are below
// kCarriedOver.
int userVersion(sqlite3* db) {
    Statement query(db, "PRAGMA user_version");
    return query && sqlite3_step(query.handle) == SQLITE_ROW ? sqlite3_column_int(query.handle, 0) : -1;
}

struct Submission {
    long long value = 0;
    long long time = 0;
};

}  // namespace

LocalLeaderboards::LocalLeaderboards(std::string databasePath, std::vector<std::string> boards,
                                     LowerIsBetter lowerIsBetter, std::string olderStore)
    : path_(std::move(databasePath)),
      boards_(std::move(boards)),
      lowerIsBetter_(std::move(lowerIsBetter)),
      olderStore_(std::move(olderStore)) {}

LocalLeaderboards::~LocalLeaderboards() { sqlite3_close(db_); }

void LocalLeaderboards::tellOnce(const std::string& problem) {
    if (told_.insert(problem).second) engine::log("leaderboards: %s", problem.c_str());
}

// SQLite allocates the error text, so it is copied into the message first and then freed. It can
// be null, which sqlite3_free() accepts.
bool LocalLeaderboards::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    tellOnce(std::string(error ? error : "unknown database error") + " in " + path_);
    sqlite3_free(error);
    return false;
}

const char* LocalLeaderboards::bestFirst(const std::string& board) const {
    // Timed boards keep 0 for "no time yet": the lowest time that is a time comes first.
    return lowerIsBetter(board) ? "value <= 0, value, rowid" : "value DESC, rowid";
}

bool LocalLeaderboards::openFile() {
    if (const std::string problem = engine::sqlite_files::notARegularFile(path_); !problem.empty()) {
        tellOnce("cannot use " + problem + "; scores are not kept");
        return false;
    }
    // The second round serves only to open a fresh file after a damaged one was moved aside. Any
    // other error, or damage found again, ends in the return below.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const int check = code == SQLITE_OK ? engine::sqlite_files::quickCheck(db_) : code;
        if (check == SQLITE_OK) break;
        // SQLite usually hands out a handle even when opening fails, so it is closed here too, and
        // before the file is moved. Null then tells the other methods that there is no database.
        sqlite3_close(db_);
        db_ = nullptr;
        // Only the history of the boards is lost; the damaged file is kept all the same.
        const std::string aside = engine::sqlite_files::isDamageCode(check) && attempt == 0
                                      ? engine::damaged_files::moveAside(path_, {"-wal", "-shm"})
                                      : std::string();
        if (aside.empty()) {
            tellOnce("cannot open " + path_ + " (" + sqlite3_errstr(check) + "); scores are not kept");
            return false;
        }
        tellOnce(path_ + " is damaged; kept it as " + aside + " and started a fresh one");
    }
    // Waits up to 200 milliseconds for a lock held by another connection before a statement fails
    // as busy.
    sqlite3_busy_timeout(db_, 200);
    // The store's journal, set by the build (one file where the folder is copied elsewhere).
    if (!exec("PRAGMA journal_mode=" HALVERN_STORE_JOURNAL_MODE) || !exec(kSchema)) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

void LocalLeaderboards::open() {
    if (opened_) return;
    // Set before the attempt, so a file that could not be opened is not tried again by this
    // object, and initialise() after open() changes nothing.
    opened_ = true;
    if (openFile() && userVersion(db_) < kCarriedOver) carryOverOlderBoards();
}

void LocalLeaderboards::carryOverOlderBoards() {
    sqlite3* older = nullptr;
    // Opened without the create flag, so a missing store is not brought into being, yet writable,
    // because the old tables are dropped from it at the end.
    const bool present = !olderStore_.empty() && engine::sqlite_files::notARegularFile(olderStore_).empty() &&
                         sqlite3_open_v2(olderStore_.c_str(), &older, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    std::map<std::string, std::vector<Submission>> kept;
    bool signedIn = false;
    if (present) {
        sqlite3_busy_timeout(older, 200);
        // Whatever a damaged page still gives.
        engine::sqlite_files::readRows(older, "leaderboard", "board, value, time", [&](sqlite3_stmt* row, int first) {
            const auto* board = reinterpret_cast<const char*>(sqlite3_column_text(row, first));
            if (board)
                kept[board].push_back({sqlite3_column_int64(row, first + 1), sqlite3_column_int64(row, first + 2)});
        });
        engine::sqlite_files::readRows(older, "local_player", "signed_in", [&](sqlite3_stmt* row, int first) {
            signedIn = signedIn || sqlite3_column_int(row, first) == 1;
        });
    }
    // The rows, the sign-in flag and the version mark form one transaction. It runs without an
    // older store as well, so that the mark is set and the next launch does not look again.
    bool stored = exec("BEGIN");
    for (auto& [board, submissions] : kept) {
        const bool lower = lowerIsBetter(board);
        const auto better = [lower](const Submission& a, const Submission& b) {
            // The same ranking as bestFirst(): on a timed board a real time goes before any zero,
            // however long it is.
            if (lower && (a.value <= 0) != (b.value <= 0)) return a.value > 0;
            return lower ? a.value < b.value : a.value > b.value;
        };
        const size_t count = std::min(submissions.size(), static_cast<size_t>(kKeptPerBoard));
        // Only the places that are kept get sorted: of 250 submissions the best 100 come to the
        // front in order, and the other 150 are left as they fall.
        std::partial_sort(submissions.begin(), submissions.begin() + static_cast<long>(count), submissions.end(),
                          better);
        Statement insert(db_, "INSERT INTO leaderboard(board, value, time) VALUES(?1, ?2, ?3)");
        for (size_t i = 0; stored && insert && i < count; ++i) {
            sqlite3_bind_text(insert.handle, 1, board.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert.handle, 2, submissions[i].value);
            sqlite3_bind_int64(insert.handle, 3, submissions[i].time);
            stored = sqlite3_step(insert.handle) == SQLITE_DONE;
            // A statement that has been stepped must be reset before new values can be bound for
            // the next row.
            sqlite3_reset(insert.handle);
        }
    }
    if (stored && signedIn) stored = exec("INSERT OR REPLACE INTO local_player(id, signed_in) VALUES(1, 1)");
    // user_version is part of the transaction, so a failed COMMIT takes the mark back along with
    // the rows and the next launch tries again.
    if (stored) stored = exec("PRAGMA user_version = 1") && exec("COMMIT");
    if (!stored) {
        // Called directly and not through exec(), so that a rollback with no transaction open, as
        // after a failed BEGIN, is not told as a further problem.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else if (present) {
        // Carried over for good: the settings database goes back to holding only the progress.
        sqlite3_exec(older, "DROP TABLE IF EXISTS leaderboard; DROP TABLE IF EXISTS local_player", nullptr, nullptr,
                     nullptr);
    }
    // Also closes the handle left by a failed open; closing null does nothing.
    sqlite3_close(older);
}

void LocalLeaderboards::initialise() { open(); }

void LocalLeaderboards::submitScore(const std::string& leaderboard, long long value) {
    if (!db_) return;
    const char* problem = nullptr;
    if (!exec("BEGIN")) return;
    Statement insert(db_, "INSERT INTO leaderboard(board, value, time) VALUES(?1, ?2, ?3)");
    // What the board no longer needs goes in the same change: its best ones stay.
    Statement prune(db_, std::string("DELETE FROM leaderboard WHERE board = ?1 AND rowid NOT IN (SELECT rowid FROM "
                                     "leaderboard WHERE board = ?1 ORDER BY ") +
                             bestFirst(leaderboard) + " LIMIT " + std::to_string(kKeptPerBoard) + ")");
    if (insert && prune) {
        sqlite3_bind_text(insert.handle, 1, leaderboard.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert.handle, 2, value);
        sqlite3_bind_int64(insert.handle, 3, static_cast<sqlite3_int64>(VXTimers::getTime()));
        sqlite3_bind_text(prune.handle, 1, leaderboard.c_str(), -1, SQLITE_TRANSIENT);
        // The insert has to come first, so that the new score competes for the places. On a full
        // board, a score worse than the 100 kept is added and deleted again in the same
        // transaction.
        if (sqlite3_step(insert.handle) != SQLITE_DONE || sqlite3_step(prune.handle) != SQLITE_DONE) {
            problem = sqlite3_errmsg(db_);
        }
    } else {
        problem = sqlite3_errmsg(db_);
    }
    if (!problem && exec("COMMIT")) return;
    // exec() has already told of a failed COMMIT, so only the other failures are told here. The
    // message is used before the rollback, because SQLite's error text may change with the next
    // call on the connection.
    if (problem) tellOnce(std::string("scores are not kept in ") + path_ + " (" + problem + ")");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool LocalLeaderboards::isSignedIn() const {
    Statement query(db_, "SELECT signed_in FROM local_player WHERE id = 1");
    return query && sqlite3_step(query.handle) == SQLITE_ROW && sqlite3_column_int(query.handle, 0) == 1;
}

void LocalLeaderboards::signIn() {
    // The listener hears of the sign-in only after the flag has been stored.
    if (db_ && exec("INSERT OR REPLACE INTO local_player(id, signed_in) VALUES(1, 1)") && listener_) {
        listener_->gameServicesSignedIn();
    }
}

std::vector<LocalLeaderboards::Best> LocalLeaderboards::bests() {
    std::vector<Best> result;
    for (const std::string& board : boards_) {
        // A timed board ignores zeros, so one holding nothing else has no best; on the other
        // boards a 0 counts.
        Statement query(db_, lowerIsBetter(board) ? "SELECT MIN(value) FROM leaderboard WHERE board = ?1 AND value > 0"
                                                  : "SELECT MAX(value) FROM leaderboard WHERE board = ?1");
        Best best{board, std::nullopt};
        if (query) {
            sqlite3_bind_text(query.handle, 1, board.c_str(), -1, SQLITE_TRANSIENT);
            // MIN and MAX over no rows still return one row, holding NULL. Without the type check
            // it would be read as a score of 0.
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
