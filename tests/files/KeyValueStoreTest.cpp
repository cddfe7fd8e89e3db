#include "engine/files/KeyValueStore.h"

#include "engine/files/FileUtils.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::KeyValueStore;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Reads one value through a connection of its own, as another process would see it.
std::string valueSeenFromOutside(const std::string& dbPath, const std::string& key) {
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

std::vector<std::string> damagedCopies(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("settings.db.damaged-", 0) == 0) names.push_back(name);
    }
    return names;
}

TEST(KeyValueStore, EveryTypeRoundTripsAndSurvivesReopening) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    const std::string withZero("a\0b", 3);
    {
        KeyValueStore store(path);
        EXPECT_TRUE(store.isPersistent());
        store.setBoolForKey("on", true);
        store.setBoolForKey("off", false);
        store.setIntegerForKey("max", INT_MAX);
        store.setIntegerForKey("min", INT_MIN);
        store.setFloatForKey("distance", 8.95f);
        store.setFloatForKey("tiny", -1.25e-7f);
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
    EXPECT_EQ(valueSeenFromOutside(path, "coins"), "10");
    store.setIntegerForKey("coins", 11);
    EXPECT_EQ(valueSeenFromOutside(path, "coins"), "11");

    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* mode = nullptr;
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
        KeyValueStore store(path);
        store.setIntegerForKey("best", 1234);
        store.setStringForKey("last", "written");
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

TEST(KeyValueStore, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
    TempDir dir;
    const std::string garbage(5000, '\x5a');
    dir.write("settings.db", garbage);
    LogCapture log;
    KeyValueStore store(dir.file("settings.db"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("moved it to"), std::string::npos);
    EXPECT_TRUE(store.isPersistent());

    store.setStringForKey("after", "works");
    EXPECT_EQ(store.getStringForKey("after"), "works");
    const auto copies = damagedCopies(dir);
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream aside(dir.file(copies[0]), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
}

TEST(KeyValueStore, ADatabaseWithAnotherLayoutCountsAsDamaged) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv(name INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    LogCapture log;
    KeyValueStore store(path);
    EXPECT_EQ(log.lines.size(), 1u);
    store.setBoolForKey("tutorial", true);
    EXPECT_TRUE(store.getBoolForKey("tutorial"));
    EXPECT_EQ(damagedCopies(dir).size(), 1u);
}

TEST(KeyValueStore, AFolderThatCannotHoldTheFileFallsBackToMemory) {
    TempDir dir;
    dir.write("not-a-folder", "x");
    LogCapture log;
    KeyValueStore store(dir.file("not-a-folder/settings.db"));
    EXPECT_FALSE(store.isPersistent());
    EXPECT_EQ(log.lines.size(), 1u);
    store.setIntegerForKey("coins", 5);
    EXPECT_EQ(store.getIntegerForKey("coins"), 5);
}

TEST(KeyValueStore, TheSharedStoreLivesInTheWritableDirectory) {
    TempDir dir;
    engine::FileUtils::getInstance().setWritablePath(dir.path());
    KeyValueStore::closeInstance();
    KeyValueStore::getInstance().setIntegerForKey("Ses", 1);
    EXPECT_EQ(KeyValueStore::getInstance().databasePath(), dir.file("settings.db"));
    KeyValueStore::closeInstance();
    EXPECT_EQ(valueSeenFromOutside(dir.file("settings.db"), "Ses"), "1");
    engine::FileUtils::getInstance().setWritablePath("");
}

}  // namespace
