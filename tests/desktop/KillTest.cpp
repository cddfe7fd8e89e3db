// The game killed (SIGKILL) at random moments of first launches and of play, again and
// again over the same data folder, as a phone kills an app: nothing the player had is
// ever lost or damaged. After every kill the store passes SQLite's integrity check,
// no stored best gets worse and the coins never go down, and the items and sound
// files read whole; the next launch clears the temporary files the kills left.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "game/core/GameKeys.h"
#include "game/toolkit/VXEncryption.h"
#include "tests/fixtures/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kKillsPerRun = 50;  // four runs: 200 kills
constexpr int kRoundsPerProfile = 10;
constexpr int kFirstLaunchKills = 2;  // of each profile's rounds

// Starts the game headless on `dataDir`, the bot playing, output thrown away.
pid_t startGame(const std::string& dataDir, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {HALVERN_SPORTS_BIN, "--headless",    "--autoplay", "0",     "--size", "90x160",
                                     "--res-dir",        HALVERN_RES_DIR, "--data-dir", dataDir, "--seed"};
    args.push_back(std::to_string(std::random_device{}() % 1000));
    args.insert(args.end(), extra.begin(), extra.end());
    if (extra.empty()) args.insert(args.end(), {"--frames", "2000000"});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) != 0) child = -1;
    posix_spawn_file_actions_destroy(&files);
    return child;
}

// The player's progress as the store holds it.
struct Progress {
    int coins = 0;
    int highScore = 0;
    std::map<std::string, int> bestTimes;       // lower is better; 0 means none yet
    std::map<std::string, double> bestLengths;  // higher is better
};

class StoreReader {
public:
    explicit StoreReader(const std::string& path) {
        // Opened as the next launch opens it: a store killed in the middle of a write
        // leaves a write-ahead log that only a writing connection may replay, and the
        // replay is part of what must come out whole.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        if (db_) sqlite3_busy_timeout(db_, 2000);
    }
    ~StoreReader() { sqlite3_close(db_); }
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    std::string integrity() const {
        sqlite3_stmt* check = nullptr;
        if (!db_) return "cannot open";
        std::string result = "cannot check";
        if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        } else {
            result += std::string(": ") + sqlite3_errmsg(db_);
        }
        sqlite3_finalize(check);
        return result;
    }

    std::string text(const char* key) const {
        sqlite3_stmt* select = nullptr;
        std::string value;
        const std::string stored = VXEncryption::encryptString(key);
        if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, stored.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                value = VXEncryption::decryptString(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            }
        }
        sqlite3_finalize(select);
        return value;
    }

    Progress progress() const {
        Progress p;
        p.coins = std::atoi(text(game_keys::kCoins).c_str());
        p.highScore = std::atoi(text(game_keys::kHighScore).c_str());
        for (const char* key : {game_keys::kRunBestTime, game_keys::kHurdlesBestTime}) {
            p.bestTimes[key] = std::atoi(text(key).c_str());
        }
        for (const char* key : {game_keys::kJavelinThrowBestDistance, game_keys::kLongJumpBestDistance}) {
            p.bestLengths[key] = std::strtod(text(key).c_str(), nullptr);
        }
        return p;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool holdsAJsonObject(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    return !document.HasParseError() && document.IsObject();
}

// What is wrong with the data folder after a kill, as one line; `before` is the
// progress after the previous kill and becomes this one's.
std::string problemsAfterKill(const std::string& dataDir, Progress& before) {
    std::string problems;
    const fs::path folder(dataDir);
    if (!fs::exists(folder)) return problems;  // killed before it made the folder
    if (fs::exists(folder / "settings.db")) {
        StoreReader store((folder / "settings.db").string());
        const std::string integrity = store.integrity();
        if (integrity != "ok") problems += "integrity_check: " + integrity + "; ";
        const Progress now = store.progress();
        if (now.coins < before.coins) problems += "coins went down; ";
        if (now.highScore < before.highScore) problems += "high score went down; ";
        for (const auto& [key, time] : now.bestTimes) {
            const int old = before.bestTimes[key];
            if (old != 0 && (time == 0 || time > old)) problems += key + " got worse; ";
        }
        for (const auto& [key, length] : now.bestLengths) {
            if (length < before.bestLengths[key]) problems += key + " got shorter; ";
        }
        before = now;
    }
    if (fs::exists(folder / "m52a52a113") &&
        !holdsAJsonObject(VXEncryption::decryptString(readFile(folder / "m52a52a113")))) {
        problems += "the items file does not read; ";
    }
    if (fs::exists(folder / "gameSoundSettings.json") &&
        !holdsAJsonObject(readFile(folder / "gameSoundSettings.json"))) {
        problems += "the sound settings do not read; ";
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            problems += "a file was found damaged: " + entry.path().filename().string() + "; ";
        }
    }
    return problems;
}

std::vector<std::string> temporaryFiles(const std::string& dataDir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' && name.find(".tmp-") != std::string::npos) names.push_back(name);
    }
    return names;
}

class KillTest : public ::testing::TestWithParam<int> {};

TEST_P(KillTest, KillsAtRandomMomentsNeverLoseOrDamageProgress) {
    const unsigned seed = 7919u * static_cast<unsigned>(GetParam() + 1);
    std::mt19937 random(seed);
    testing_support::TempDir root;
    std::string dataDir;
    Progress before;
    int profiles = 0;
    bool sawPlay = false;
    for (int round = 0; round < kKillsPerRun; ++round) {
        const int inProfile = round % kRoundsPerProfile;
        if (inProfile == 0) {
            dataDir = root.file("profile-" + std::to_string(profiles++));
            before = Progress{};
        }
        if (inProfile == kFirstLaunchKills) {
            // Once through the tutorial, so that the kills after it come during play.
            const pid_t game = startGame(dataDir, {"--frames", "1500"});
            int status = 0;
            waitpid(game, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // First launches are killed while they make the player's files, or a little later.
        const bool firstLaunch = inProfile < kFirstLaunchKills;
        const int milliseconds =
            std::uniform_int_distribution<int>(firstLaunch ? 5 : 100, firstLaunch ? 400 : 1500)(random);
        const pid_t game = startGame(dataDir);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        kill(game, SIGKILL);
        int status = 0;
        waitpid(game, &status, 0);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(round) + " after " +
                     std::to_string(milliseconds) + " ms");
        EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
        EXPECT_EQ(problemsAfterKill(dataDir, before), "");
        sawPlay = sawPlay || before.coins > 0 || before.bestTimes[game_keys::kRunBestTime] > 0;
    }
    EXPECT_TRUE(sawPlay) << "no kill came late enough to find any progress";
    std::printf("%d kills over %d profiles; the last one holds %d coins, best run %d, high score %d\n", kKillsPerRun,
                profiles, before.coins, before.bestTimes[game_keys::kRunBestTime], before.highScore);

    // The next launch, left to finish, clears what the kills left half-written.
    const pid_t game = startGame(dataDir, {"--frames", "5"});
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(temporaryFiles(dataDir), std::vector<std::string>{});
    EXPECT_EQ(problemsAfterKill(dataDir, before), "");
}

INSTANTIATE_TEST_SUITE_P(FourRuns, KillTest, ::testing::Range(0, 4));

}  // namespace
