/*
 * Runs KeyValueStore against real SQLite files: round trips, defaults, commits, and files that
 * cannot be used as they are. A file that is damaged or refuses writes is kept aside, its readable
 * values move to a fresh store and the run stays persistent; a file that is merely out of reach is
 * left alone and the run lives in memory. Helpers build or break settings.db and inspect it
 * through connections of their own, so those checks do not rest on values the store holds in
 * memory. Tests that take away access or disk space do so around a child process, which reports
 * back as text.
 */
#include "engine/files/KeyValueStore.h"

#include "engine/files/DamagedFiles.h"
#include "engine/files/FileUtils.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/PlayerProcess.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::KeyValueStore;
using Outcome = engine::KeyValueStore::OpenOutcome;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Reads one value through a connection of its own, as another process would see it.
std::string valueSeenFromOutside(const std::string& dbPath, const std::string& key) {
    // A failure on the way also ends as `<absent>`, because stepping a statement that was never
    // prepared does not return SQLITE_ROW. No test may therefore store that text as a real value.
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string value = "<absent>";
    if (sqlite3_step(select) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return value;
}

// The copies kept aside for settings.db, oldest first; the test of the newest copies relies on
// that order.
std::vector<std::string> damagedCopies(const TempDir& dir) {
    return engine::damaged_files::keptCopies(dir.file("settings.db"));
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string integrityOf(const std::string& dbPath) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    std::string result = "no answer";
    if (sqlite3_step(check) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return result;
}

TEST(KeyValueStore, EveryTypeRoundTripsAndSurvivesReopening) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    const std::string withZero("a\0b", 3);
    {
        // The inner scope closes this store, so the values below are read back from the file and
        // not from the memory of the object that wrote them.
        KeyValueStore store(path);
        EXPECT_TRUE(store.isPersistent());
        store.setBoolForKey("on", true);
        store.setBoolForKey("off", false);
        store.setIntegerForKey("max", INT_MAX);
        store.setIntegerForKey("min", INT_MIN);
        // The checks below ask for exact equality, and 8.95 has no exact binary form. The stored
        // text must carry enough digits to give the same float back; nine significant digits are
        // enough for any float.
        store.setFloatForKey("distance", 8.95f);
        store.setFloatForKey("tiny", -1.25e-7f);
        // Quotes and semicolons come back unchanged only if the value never becomes part of the
        // SQL text.
        store.setStringForKey("name", "Läufer \"1\"; DROP TABLE kv;--");
        store.setStringForKey("zero", withZero);
        store.setStringForKey("empty", "");
    }
    KeyValueStore store(path);
    EXPECT_TRUE(store.getBoolForKey("on", false));
    EXPECT_FALSE(store.getBoolForKey("off", true));
    EXPECT_EQ(store.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(store.getFloatForKey("distance"), 8.95f);
    EXPECT_EQ(store.getFloatForKey("tiny"), -1.25e-7f);
    EXPECT_EQ(store.getStringForKey("name"), "Läufer \"1\"; DROP TABLE kv;--");
    EXPECT_EQ(store.getStringForKey("zero"), withZero);
    // An empty value is still a value: the key exists and the default is not used.
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getStringForKey("empty", "default"), "");
}

TEST(KeyValueStore, MissingOrUnreadableValuesGiveTheDefault) {
    TempDir dir;
    KeyValueStore store(dir.file("settings.db"));
    EXPECT_FALSE(store.hasKey("never"));
    EXPECT_TRUE(store.getBoolForKey("never", true));
    EXPECT_EQ(store.getIntegerForKey("never", 42), 42);
    EXPECT_EQ(store.getFloatForKey("never", 1.5f), 1.5f);
    EXPECT_EQ(store.getStringForKey("never", "fallback"), "fallback");

    // Text that is no number or flag counts as missing for the typed getters: each returns the
    // default it was given, not 0 or false.
    store.setStringForKey("word", "fast");
    EXPECT_TRUE(store.getBoolForKey("word", true));
    EXPECT_EQ(store.getIntegerForKey("word", 7), 7);
    EXPECT_EQ(store.getFloatForKey("word", 2.5f), 2.5f);

    store.setIntegerForKey("coins", 150);
    store.deleteValueForKey("coins");
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_EQ(store.getIntegerForKey("coins", 3), 3);
    store.deleteValueForKey("coins");  // deleting twice is harmless
}

TEST(KeyValueStore, EachSetIsCommittedToAWalDatabaseAtOnce) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    KeyValueStore store(path);
    store.setIntegerForKey("coins", 10);
    // The store is still open here, so a second connection sees the value only if the set has
    // already committed.
    EXPECT_EQ(valueSeenFromOutside(path, "coins"), "10");
    store.setIntegerForKey("coins", 11);
    EXPECT_EQ(valueSeenFromOutside(path, "coins"), "11");

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* mode = nullptr;
    // WAL mode is recorded in the database file itself, so a new connection reports what the store
    // chose.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST(KeyValueStore, AValueWrittenJustBeforeTheProcessIsKilledIsKept) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens its own store after the fork, because an SQLite connection must not be
        // carried across fork().
        KeyValueStore store(path);
        store.setIntegerForKey("best", 1234);
        store.setStringForKey("last", "written");
        // SIGKILL cannot be caught, so no destructor or flush runs and only what the two sets
        // committed can survive. The parent checks for this signal, so a child that ended in
        // another way would not pass.
        kill(getpid(), SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    KeyValueStore store(path);
    EXPECT_EQ(store.getIntegerForKey("best"), 1234);
    EXPECT_EQ(store.getStringForKey("last"), "written");
}

// A store holding a player's progress, closed again.
void writeProgress(const std::string& path) {
    // When the last connection closes, SQLite folds the WAL back into the main file. Tests that
    // truncate settings.db or compare its bytes need the rows to be there.
    KeyValueStore store(path);
    store.setIntegerForKey("coins", 150);
    store.setIntegerForKey("RunBestTime", 958);
    store.setStringForKey("name", "runner");
}

void expectProgressIsThere(const std::string& path) {
    KeyValueStore store(path);
    // The outcome matters as much as the values: a repaired file could return the same numbers,
    // but would report Damaged.
    EXPECT_EQ(store.openOutcome(), Outcome::Opened);
    EXPECT_EQ(store.getIntegerForKey("coins"), 150);
    EXPECT_EQ(store.getIntegerForKey("RunBestTime"), 958);
    EXPECT_EQ(store.getStringForKey("name"), "runner");
    EXPECT_EQ(integrityOf(path), "ok");
}

// Inside a child: the outcome, then whether this run's own values are kept.
std::string problemsOfARun(KeyValueStore& store, Outcome expected) {
    // Findings are returned as text because a failed EXPECT in a child process does not reach the
    // parent's test result. An empty result means that nothing went wrong. 175 differs from the
    // 150 that writeProgress stores, so an old value cannot pass for the new one.
    std::string problems;
    if (store.openOutcome() != expected) problems += "outcome " + std::to_string(int(store.openOutcome())) + "; ";
    store.setIntegerForKey("coins", 175);
    store.setIntegerForKey("gifts_count", 3);
    if (store.getIntegerForKey("coins") != 175 || store.getIntegerForKey("gifts_count") != 3) {
        problems += "this run's values are not kept in memory; ";
    }
    return problems;
}

struct DamagedStore {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Only what SQLite calls damage is moved aside; the copy holds the bytes as they were.
TEST(KeyValueStore, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
    const DamagedStore cases[] = {
        {"garbage", [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(5000, 'Z'); }},
        {"truncated",
         [](const std::string& path) {
             writeProgress(path);
             // SQLite page sizes are powers of two, so 5000 bytes always end in the middle of a
             // page.
             std::filesystem::resize_file(path, 5000);
         }},
        {"another table layout",
         [](const std::string& path) {
             // This is a sound database, but its kv table has neither a key nor a value column, so
             // the store cannot use it and treats it as damaged.
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE kv(name INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const DamagedStore& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        TempDir dir;
        const std::string path = dir.file("settings.db");
        damaged.make(path);
        // Read before the store opens, since afterwards a fresh database stands at this path.
        const std::string before = fileBytes(path);
        LogCapture log;
        KeyValueStore store(path);
        EXPECT_EQ(store.openOutcome(), Outcome::Damaged);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("is damaged"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store.isPersistent());
        store.setStringForKey("after", "works");
        EXPECT_EQ(valueSeenFromOutside(path, "after"), "works");
        const auto copies = damagedCopies(dir);
        ASSERT_EQ(copies.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
        EXPECT_TRUE(fileBytes(copies[0]) == before);
    }
}

// A failed ASSERT leaves only this function: the test is marked as failed, but the caller carries
// on with its next statement.
void run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
}

// A store of `keys` progress rows (key0 = 0, key1 = 1, ...) and, beside the kv table,
// the old game's leaderboard table of `scores` rows, as an older build kept them.
void writeStoreWithScores(const std::string& path, int keys, int scores) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    run(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    run(db, "CREATE TABLE leaderboard(board TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER NOT NULL)");
    // One transaction holds all the inserts; without it each of up to 8000 rows would be a commit
    // of its own.
    run(db, "BEGIN");
    for (int key = 0; key < keys; ++key) {
        run(db, "INSERT INTO kv VALUES('key" + std::to_string(key) + "', '" + std::to_string(key) + "')");
    }
    for (int score = 0; score < scores; ++score) {
        run(db, "INSERT INTO leaderboard VALUES('zdrm_sport_score', " + std::to_string(score) + ", 1704067200)");
    }
    run(db, "COMMIT");
    sqlite3_close(db);
}

// Overwrites the `nth` leaf page of `table` with garbage, as a bad sector would.
void damageLeafPage(const std::string& path, const std::string& table, int nth) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* page = nullptr;
    // dbstat lists the pages of each table and index, and exists only where SQLite was built with
    // it; elsewhere the prepare fails the test. Leaf pages hold the rows, and `nth` counts from 0,
    // so 2 means the third leaf.
    const std::string sql = "SELECT pageno, pgsize FROM dbstat WHERE name = '" + table +
                            "' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET " + std::to_string(nth);
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &page, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    ASSERT_EQ(sqlite3_step(page), SQLITE_ROW) << "no such page";
    const long number = sqlite3_column_int(page, 0), size = sqlite3_column_int(page, 1);
    sqlite3_finalize(page);
    // Closed before the file is changed by hand, so that this connection has no part in the write
    // below.
    sqlite3_close(db);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers pages from 1: with 4096-byte pages, page 5 starts at byte 4 * 4096 = 16384.
    file.seekp((number - 1) * size);
    file << std::string(static_cast<size_t>(size), '\xa5');
}

// One damaged page costs the rows on it and nothing else: a page of another table
// costs no value at all, a page of the values costs only the values on it.
TEST(KeyValueStore, EveryValueADamagedFileStillGivesIsCarriedIntoTheFreshStore) {
    // The third leaf is the one damaged, so the second case needs thousands of keys to fill enough
    // pages. 22 are enough for the first, whose damage lies in the other table.
    struct Case {
        const char* name;
        const char* table;
        int keys;
        bool allKept;
    } cases[] = {{"a page of the old leaderboard table", "leaderboard", 22, true},
                 {"a page of the values", "kv", 3000, false}};
    for (const Case& damage : cases) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const std::string path = dir.file("settings.db");
        writeStoreWithScores(path, damage.keys, 5000);
        damageLeafPage(path, damage.table, 2);
        LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_EQ(store.openOutcome(), Outcome::Damaged);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("with the"), std::string::npos) << log.lines[0];
            store.setStringForKey("after", "works");
        }
        // Opened instead of Damaged shows that the first launch left a sound file at the path, so
        // the repair is not repeated at each start.
        KeyValueStore reopened(path);
        EXPECT_EQ(reopened.openOutcome(), Outcome::Opened);
        EXPECT_EQ(integrityOf(path), "ok");
        int kept = 0;
        for (int key = 0; key < damage.keys; ++key) {
            const std::string name = "key" + std::to_string(key);
            // A lost key is tolerated and only lowers the count, but a key that is present must
            // hold its own number. The default -1 matches no key, so an unreadable value fails
            // too.
            if (!reopened.hasKey(name)) continue;
            EXPECT_EQ(reopened.getIntegerForKey(name, -1), key);
            ++kept;
        }
        if (damage.allKept) {
            EXPECT_EQ(kept, damage.keys);
        } else {
            // The first and the last pages are sound; one page holds a few hundred values at most.
            EXPECT_TRUE(reopened.hasKey("key0"));
            EXPECT_TRUE(reopened.hasKey("key" + std::to_string(damage.keys - 1)));
            // Of 3000 values at least 2601 must come through. At least one must be lost, or the
            // damage would have hit nothing.
            EXPECT_GT(kept, damage.keys - 400);
            EXPECT_LT(kept, damage.keys);
        }
        EXPECT_EQ(reopened.getStringForKey("after"), "works");
        EXPECT_EQ(damagedCopies(dir).size(), 1u);
    }
}

// A file SQLite opens happily but whose table takes no write would keep no run's
// progress: it is repaired like a damaged one, its values carried over.
TEST(KeyValueStore, AStoreThatOpensButRefusesEveryWriteIsRepaired) {
    struct Case {
        const char* name;
        const char* table;
        const char* afterwards;  // run once the player's row is in
    } cases[] = {
        {"other types", "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER NOT NULL) STRICT", ""},
        {"numbers kept as numbers", "CREATE TABLE kv(key TEXT PRIMARY KEY, value REAL NOT NULL)", ""},
        {"a trigger that aborts", "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
         "CREATE TRIGGER no_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'read only'); END;"
         "CREATE TRIGGER no_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'read only'); END;"},
    };
    for (const Case& refusing : cases) {
        SCOPED_TRACE(refusing.name);
        TempDir dir;
        const std::string path = dir.file("settings.db");
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        run(db, refusing.table);
        run(db, "INSERT INTO kv VALUES('coins', 5000)");
        // The triggers go in after the row, because they would abort its insert as well.
        if (*refusing.afterwards) run(db, refusing.afterwards);
        sqlite3_close(db);
        LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_EQ(store.openOutcome(), Outcome::Damaged);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("refuses the game's writes"), std::string::npos) << log.lines[0];
            // A REAL column holds the inserted 5000 as 5000.0, so carrying it over has to yield a
            // text that still reads as a whole number.
            EXPECT_EQ(store.getIntegerForKey("coins"), 5000);
            store.setIntegerForKey("coins", 5150);
        }
        // Read after the store has closed, through another connection: the repaired table did take
        // the write.
        EXPECT_EQ(valueSeenFromOutside(path, "coins"), "5150");
        EXPECT_EQ(damagedCopies(dir).size(), 1u);
    }
}

// A pipe put where the store belongs would hang the game at its first read.
TEST(KeyValueStore, APipeInThePlaceOfTheFileIsRefusedInOneLineAndTheRunGoesOnInMemory) {
    // SQLite also reads the -wal file beside a database, so a pipe there has to be noticed as well
    // as one at settings.db.
    for (const char* name : {"settings.db", "settings.db-wal"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        // The second case starts from a good database, so the pipe is the only reason left for a
        // refusal. This must come before mkfifo, because writeProgress opens the store itself.
        if (std::string(name) != "settings.db") writeProgress(dir.file("settings.db"));
        ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0);
        LogCapture log;
        KeyValueStore store(dir.file("settings.db"));
        EXPECT_EQ(problemsOfARun(store, Outcome::Unavailable), "");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("is not a regular file"), std::string::npos) << log.lines[0];
    }
}

TEST(KeyValueStore, OnlyTheNewestDamagedCopiesAreKeptEachUnderItsOwnName) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    LogCapture quiet;
    // Numbers 0 to kKeptCopies + 1 make two copies too many, so 0 and 1 are dropped and `damaged
    // 2` is the oldest one left. Each store closes at the end of its round, before the next one
    // overwrites the file.
    for (int launch = 0; launch < engine::damaged_files::kKeptCopies + 2; ++launch) {
        std::ofstream(path, std::ios::binary) << "damaged " << launch << std::string(200, '!');
        KeyValueStore store(path);
        EXPECT_EQ(store.openOutcome(), Outcome::Damaged);
    }
    const auto copies = damagedCopies(dir);
    ASSERT_EQ(copies.size(), size_t(engine::damaged_files::kKeptCopies));
    // Nine characters are `damaged ` and one digit, so this comparison holds only while
    // kKeptCopies + 1 stays below 10.
    EXPECT_EQ(fileBytes(copies.back()).substr(0, 9),
              "damaged " + std::to_string(engine::damaged_files::kKeptCopies + 1));
    EXPECT_EQ(fileBytes(copies.front()).substr(0, 9), "damaged 2");
}

TEST(KeyValueStore, AnEmptyFileIsAnEmptyStore) {
    TempDir dir;
    // SQLite takes a file of zero bytes for a new database, so this is not damage and nothing is
    // kept aside.
    dir.write("settings.db", "");
    KeyValueStore store(dir.file("settings.db"));
    EXPECT_EQ(store.openOutcome(), Outcome::Opened);
    EXPECT_TRUE(damagedCopies(dir).empty());
}

TEST(KeyValueStore, AFolderInThePlaceOfTheFileIsLeftAndTheRunGoesOnInMemory) {
    TempDir dir;
    // Writing a file below it turns settings.db into a folder. Its content must survive, and it
    // must not be moved aside like a damaged store.
    dir.write("settings.db/inside", "kept");
    LogCapture log;
    KeyValueStore store(dir.file("settings.db"));
    EXPECT_EQ(problemsOfARun(store, Outcome::Unavailable), "");
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(fileBytes(dir.file("settings.db/inside")), "kept");
    EXPECT_TRUE(damagedCopies(dir).empty());
}

TEST(KeyValueStore, AFolderThatCannotHoldTheFileFallsBackToMemory) {
    TempDir dir;
    // A plain file stands where the parent folder should be, so the database can be neither opened
    // nor created.
    dir.write("not-a-folder", "x");
    LogCapture log;
    KeyValueStore store(dir.file("not-a-folder/settings.db"));
    EXPECT_EQ(problemsOfARun(store, Outcome::Unavailable), "");
    EXPECT_EQ(log.lines.size(), 1u);
}

// chmod 000: the player cannot open the file. The run goes on in memory, the file is
// not touched, and once the permission is back every value from before is there.
TEST(KeyValueStore, AStoreThePlayerCannotReadIsLeftForALaterLaunch) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    writeProgress(path);
    const std::string before = fileBytes(path);
    // The bytes were read just before, while the file was still readable; from here on opening it
    // is meant to fail.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const std::string problems = testing_support::runAsPlayer(dir.path(), [&] {
        LogCapture log;
        KeyValueStore store(path);
        std::string found = problemsOfARun(store, Outcome::Unavailable);
        if (log.lines.size() != 1) found += std::to_string(log.lines.size()) + " log lines; ";
        return found;
    });
    EXPECT_EQ(problems, "");
    // Access has to come back before fileBytes can read the file again.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Compared before expectProgressIsThere, which opens a store on the file and so could change
    // it.
    EXPECT_TRUE(fileBytes(path) == before);
    EXPECT_TRUE(damagedCopies(dir).empty());
    expectProgressIsThere(path);
}

// A launch on a full disk reads what it can, keeps this run in memory and leaves the file.
TEST(KeyValueStore, ALaunchOnAFullDiskKeepsEveryValueFromBefore) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    writeProgress(path);
    const std::string before = fileBytes(path);
    const std::string problems = testing_support::runAsPlayer(dir.path(), [&] {
        // Set before the store opens, so the launch itself already cannot write. In the next test
        // the limit comes after the opening, and the expected outcome is Opened instead of
        // Unavailable.
        testing_support::limitFileSizeTo(0);
        LogCapture log;
        KeyValueStore store(path);
        std::string found;
        // Read before problemsOfARun sets coins to 175, so 150 can only come from the file.
        if (store.getIntegerForKey("coins") != 150) found += "the progress was not read; ";
        found += problemsOfARun(store, Outcome::Unavailable);
        if (log.lines.size() != 1) found += std::to_string(log.lines.size()) + " log lines; ";
        return found;
    });
    EXPECT_EQ(problems, "");
    EXPECT_TRUE(fileBytes(path) == before);
    EXPECT_TRUE(damagedCopies(dir).empty());
    expectProgressIsThere(path);
}

// The disk fills up during play: the run keeps its values, says so once, and the
// values committed before are all there afterwards.
TEST(KeyValueStore, ADiskFillingUpDuringPlayLosesNothingCommitted) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    writeProgress(path);
    const std::string problems = testing_support::runAsPlayer(dir.path(), [&] {
        KeyValueStore store(path);
        // Proves that the store opened with the old progress before the disk fills up, so what
        // follows tests only the failing writes.
        if (store.getIntegerForKey("RunBestTime") != 958) return std::string("the progress was not read");
        testing_support::limitFileSizeTo(0);
        LogCapture log;
        std::string found = problemsOfARun(store, Outcome::Opened);
        // These sets count from 176 to 195. With the two in problemsOfARun that makes 22 writes
        // after the limit, and still a single log line.
        for (int coin = 0; coin < 20; ++coin) store.setIntegerForKey("coins", 176 + coin);
        if (store.getIntegerForKey("coins") != 195) found += "the last coin is not in memory; ";
        if (log.lines.size() != 1) found += std::to_string(log.lines.size()) + " log lines; ";
        return found;
    });
    EXPECT_EQ(problems, "");
    // The file must give 150, not 195: writes that failed during play may neither reach it nor
    // harm what was committed before.
    expectProgressIsThere(path);
}

TEST(KeyValueStore, ReadsAfterTheFirstComeFromMemoryAndEverySetIsOneCommit) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    KeyValueStore store(path);
    store.setIntegerForKey("coins", 10);
    store.deleteValueForKey("gift_key");
    // Deleting a key that was never stored still counts as a commit, hence two.
    EXPECT_EQ(store.commitCount(), 2);
    // The loop reads a stored key, a deleted one and one never set; none of these reads may add a
    // commit.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(store.getIntegerForKey("coins"), 10);
        EXPECT_FALSE(store.hasKey("gift_key"));
        EXPECT_EQ(store.getIntegerForKey("never", 4), 4);
    }
    EXPECT_EQ(store.commitCount(), 2);
    // Nothing else writes the file while the game runs; a change from outside is not read back.
    sqlite3* db = nullptr;
    // A direct change behind the store's back. The file now says 99, so the 10 read below can only
    // come from memory.
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "UPDATE kv SET value = '99' WHERE key = 'coins'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(store.getIntegerForKey("coins"), 10);
}

TEST(KeyValueStore, ChangesTogetherAreOneCommitOfSetsAndDeletes) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
        KeyValueStore store(path);
        store.setIntegerForKey("gift_key", 1);
        // A text sets its key and nullopt deletes it. The count of 2 is the single set above plus
        // one commit for all three changes, so a crash cannot leave the new coins beside the old
        // gift_key.
        store.changeTogether({{"coins", "175"}, {"gifts_count", "1"}, {"gift_key", std::nullopt}});
        EXPECT_EQ(store.commitCount(), 2);
        EXPECT_EQ(store.getIntegerForKey("coins"), 175);
        EXPECT_FALSE(store.hasKey("gift_key"));
    }
    // A second store on the same path shows that the deletion reached the file as well as the two
    // sets.
    KeyValueStore again(path);
    EXPECT_EQ(again.getIntegerForKey("coins"), 175);
    EXPECT_EQ(again.getIntegerForKey("gifts_count"), 1);
    EXPECT_FALSE(again.hasKey("gift_key"));
}

TEST(KeyValueStore, TheSharedStoreLivesInTheWritableDirectory) {
    TempDir dir;
    engine::FileUtils::getInstance().setWritablePath(dir.path());
    // The shared store may still be open from earlier use. Closing it after the folder is set
    // makes the next getInstance() open settings.db in the new place.
    KeyValueStore::closeInstance();
    KeyValueStore::getInstance().setIntegerForKey("Ses", 1);
    EXPECT_EQ(KeyValueStore::getInstance().databasePath(), dir.file("settings.db"));
    KeyValueStore::closeInstance();
    EXPECT_EQ(valueSeenFromOutside(dir.file("settings.db"), "Ses"), "1");
    // FileUtils is shared by the whole process, so later tests would otherwise still point at this
    // test's temporary folder.
    engine::FileUtils::getInstance().setWritablePath("");
}

}  // namespace
