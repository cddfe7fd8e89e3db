// The game killed (SIGKILL) at random moments of first launches and of play, again and
// again over the same data folder, as a phone kills an app: nothing the player had is
// ever lost or damaged. After every kill the store passes SQLite's integrity check,
// no stored best gets worse and the coins never go down, and the items and sound
// files read whole; the next launch clears the temporary files the kills left.
//
// And the moments that matter, each killed at every file-changing system call it
// makes: a bag purchase, a gift opening, a video reward and a gold rush's payout.
// Relaunched, the player has the coins plus the value of the owned items they had,
// or what the completed change gives; a gift is never used up unpaid.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "game/core/Economy.h"
#include "game/core/Progress.h"
#include "game/shop/ShopManager.h"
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

// The player's progress as the next launch finds it.
struct Kept {
    int coins = 0;
    int highScore = 0;
    std::map<std::string, int> bestTimes;       // lower is better; 0 means none yet
    std::map<std::string, double> bestLengths;  // higher is better
};

// Opens the data folder in this process as the next launch opens it, runs `read` on
// its progress and lets the folder go again.
template <class Read>
auto asTheNextLaunch(const std::string& dataDir, Read read) {
    auto& files = engine::FileUtils::getInstance();
    engine::KeyValueStore::closeInstance();
    Progress::resetForTests();
    files.setWritablePath(dataDir);
    Progress& progress = Progress::getInstance();
    progress.completePendingChanges();
    const auto result = read(progress);
    engine::KeyValueStore::closeInstance();
    Progress::resetForTests();
    engine::AutoreleasePool::getInstance().drain();  // no frame drains it here
    return result;
}

Kept keptIn(const std::string& dataDir) {
    return asTheNextLaunch(dataDir, [](Progress& progress) {
        Kept p;
        p.coins = progress.coins();
        p.highScore = progress.highScore();
        p.bestTimes["running"] = progress.bestTime(DISCIPLINE_RUNNING);
        p.bestTimes["hurdles"] = progress.bestTime(DISCIPLINE_HURDLES);
        p.bestLengths["javelin"] = progress.bestDistance(DISCIPLINE_JAVELIN);
        p.bestLengths["long jump"] = progress.bestDistance(DISCIPLINE_LONG_JUMP);
        return p;
    });
}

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
std::string problemsAfterKill(const std::string& dataDir, Kept& before) {
    std::string problems;
    const fs::path folder(dataDir);
    if (!fs::exists(folder)) return problems;  // killed before it made the folder
    if (fs::exists(folder / "settings.db")) {
        const std::string integrity = StoreReader((folder / "settings.db").string()).integrity();
        if (integrity != "ok") problems += "integrity_check: " + integrity + "; ";
        const Kept now = keptIn(dataDir);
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
    Kept before;
    int profiles = 0;
    bool sawPlay = false;
    for (int round = 0; round < kKillsPerRun; ++round) {
        const int inProfile = round % kRoundsPerProfile;
        if (inProfile == 0) {
            dataDir = root.file("profile-" + std::to_string(profiles++));
            before = Kept{};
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
        sawPlay = sawPlay || before.coins > 0 || before.bestTimes["running"] > 0;
    }
    EXPECT_TRUE(sawPlay) << "no kill came late enough to find any progress";
    std::printf("%d kills over %d profiles; the last one holds %d coins, best run %d, high score %d\n", kKillsPerRun,
                profiles, before.coins, before.bestTimes["running"], before.highScore);

    // The next launch, left to finish, clears what the kills left half-written.
    const pid_t game = startGame(dataDir, {"--frames", "5"});
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(temporaryFiles(dataDir), std::vector<std::string>{});
    EXPECT_EQ(problemsAfterKill(dataDir, before), "");
}

INSTANTIATE_TEST_SUITE_P(FourRuns, KillTest, ::testing::Range(0, 4));

// --- The moments that matter -------------------------------------------------------
// Each change is acted out by this program itself (KillActor), in a child process on
// a copy of one arranged data folder: first traced by strace to list the system calls
// with which it changes the folder's files, then once for each of them, killed by
// strace at that call.

constexpr const char* kActEnv = "HALVERN_KILL_ACT";
constexpr const char* kDirEnv = "HALVERN_KILL_DIR";
constexpr int kArrangedCoins = 1000;
constexpr int kArrangedGifts = 3;
constexpr int kGoldRushCoins = 12;
constexpr int kStartingItems = 5;  // the outfit and the two social items
// What changes a file: data written, synced, renamed, removed, truncated or created.
constexpr const char* kChangingCalls =
    "write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat,ftruncate,"
    "openat,link,linkat";
// Written around the change (to no file), so the trace shows where it starts and ends.
void markTheChange() {
    const ssize_t ignored = write(-1, "change", 6);
    (void)ignored;
}

TEST(KillActor, ActsOutOneChangeOfProgress) {
    const char* act = std::getenv(kActEnv);
    if (!act) {
        GTEST_SKIP() << "acted out in a child process by KillMomentsTest";
    }
    engine::FileUtils::getInstance().setWritablePath(std::getenv(kDirEnv));
    Progress& progress = Progress::getInstance();
    progress.completePendingChanges();  // as at launch
    auto shop = ShopManager::getInstance();
    shop->setShuffleSeedSource([] { return 7u; });
    const std::string moment = act;
    markTheChange();
    // What the screens call when the player buys a bag, opens the gift, has watched a
    // rewarded video or picks up a gold rush's coins.
    if (moment == "bag") {
        EXPECT_TRUE(progress.buyBag(shop->get_item_new_random()));
    }
    if (moment == "gift") progress.openGift();
    if (moment == "video") progress.payVideoReward();
    if (moment == "gold rush") {
        for (int i = 0; i < kGoldRushCoins; ++i) progress.creditTrackCoin();
    }
    markTheChange();
}

struct Player {
    int coins = 0;
    int owned = 0;
    int gifts = 0;
    int64_t giftSecondsLeft = 0;
    // Coins plus what the owned items cost.
    int value() const { return coins + economy::kBagPrice * (owned - kStartingItems); }
};

Player playerIn(const std::string& dataDir) {
    return asTheNextLaunch(dataDir, [](Progress& progress) {
        return Player{progress.coins(), static_cast<int>(progress.ownedItems().size()),
                      progress.count(Progress::Count::GIFTS_OPENED), progress.giftSecondsLeft()};
    });
}

// What is wrong with a player found after `moment` was killed (or completed); empty
// when nothing is.
std::string problemsOf(const std::string& moment, const Player& p) {
    std::string problems;
    if (p.value() < kArrangedCoins) problems += "coins plus items went down to " + std::to_string(p.value()) + "; ";
    const bool before = p.coins == kArrangedCoins && p.owned == kStartingItems && p.gifts == kArrangedGifts;
    bool after = false;
    if (moment == "bag") after = p.coins == kArrangedCoins - economy::kBagPrice && p.owned == kStartingItems + 1;
    if (moment == "video") after = p.coins == kArrangedCoins + economy::kVideoCoins;
    if (moment == "gold rush") after = p.coins > kArrangedCoins && p.coins <= kArrangedCoins + kGoldRushCoins;
    if (moment == "gift") {
        const auto paid = economy::giftCoins(kArrangedGifts);
        after = p.gifts == kArrangedGifts + 1 && p.giftSecondsLeft > 0 &&
                std::find(paid.begin(), paid.end(), p.coins - kArrangedCoins) != paid.end();
        if (p.gifts > kArrangedGifts && p.coins == kArrangedCoins) problems += "the gift was used up unpaid; ";
        if (p.gifts == kArrangedGifts && p.giftSecondsLeft > 0) problems += "the gift is no longer ready; ";
    }
    if (!before && !after) {
        problems += "neither before nor after: " + std::to_string(p.coins) + " coins, " + std::to_string(p.owned) +
                    " items, " + std::to_string(p.gifts) + " gifts; ";
    }
    return problems;
}

// Runs the actor of `moment` on `dataDir` under strace (`straceArgs`), what strace
// says going to `said`; the wait status (-1: strace could not be started).
int actUnderStrace(const std::string& moment, const std::string& dataDir, std::vector<std::string> straceArgs,
                   const std::string& said = "/dev/null") {
    std::vector<std::string> args = {"strace", "-qq"};
    args.insert(args.end(), straceArgs.begin(), straceArgs.end());
    args.insert(args.end(), {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=KillActor.*"});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    setenv(kActEnv, moment.c_str(), 1);
    setenv(kDirEnv, dataDir.c_str(), 1);
    // The leak check at exit stops the threads with ptrace, which a traced process
    // cannot do; the actor's leaks are the other tests' to find.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string ownSanitizer = sanitizer ? sanitizer : "";
    setenv("ASAN_OPTIONS", (ownSanitizer + ":detect_leaks=0").c_str(), 1);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = -1;
    const int spawned = posix_spawnp(&child, "strace", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    unsetenv(kActEnv);
    unsetenv(kDirEnv);
    if (sanitizer) {
        setenv("ASAN_OPTIONS", ownSanitizer.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    int status = -1;
    if (spawned == 0) waitpid(child, &status, 0);
    return status;
}

// One file-changing system call of the change: its name and how many calls of that
// name the actor has made with it (strace counts each name on its own).
struct Call {
    std::string name;
    int nth = 0;
    std::string line;
};

// The calls between the two marks that touch a file of `dataDir`, from strace's log.
std::vector<Call> changingCalls(const std::string& log, const std::string& dataDir) {
    std::vector<Call> calls;
    std::map<std::string, int> seen;
    int marks = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const std::string name = line.substr(0, line.find('('));
        const int nth = ++seen[name];
        if (line.rfind("write(-1, \"change\"", 0) == 0) {
            ++marks;
            continue;
        }
        if (marks != 1 || line.find(dataDir) == std::string::npos) continue;
        if (name == "openat" && line.find("O_CREAT") == std::string::npos && line.find("O_TRUNC") == std::string::npos)
            continue;
        calls.push_back({name, nth, line});
    }
    return calls;
}

class KillMomentsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(KillMomentsTest, KilledAtEveryFileChangeThePlayerHasAllBeforeOrAllAfter) {
    const std::string moment = GetParam();
    testing_support::TempDir root;
    // A returning player with coins for a bag and a gift that has been ready for hours.
    const std::string arranged = root.file("arranged");
    fs::create_directories(arranged);
    asTheNextLaunch(arranged, [](Progress& progress) {
        progress.setCoins(kArrangedCoins);
        progress.setCount(Progress::Count::GIFTS_OPENED, kArrangedGifts);
        progress.setGiftTimerStart(std::time(nullptr) - 5 * 3600);
        progress.ownedItems();
        return 0;
    });
    const auto copyOf = [&](const std::string& name) {
        const std::string dir = root.file(name);
        fs::copy(arranged, dir, fs::copy_options::recursive);
        return dir + "/";
    };

    const std::string traced = copyOf("traced");
    const std::string log = root.file("trace.log");
    const std::string said = root.file("strace.said");
    const int status =
        actUnderStrace(moment, traced, {"-y", "-o", log, "-e", std::string("trace=") + kChangingCalls}, said);
    // A machine that does not let a process trace another (a container without ptrace)
    // cannot run this test; anything else that stops the actor is a failure.
    if (status == -1 || readFile(said).find("Operation not permitted") != std::string::npos) {
        GTEST_SKIP() << "strace cannot trace here: " << readFile(said);
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the actor failed: " << readFile(said);
    EXPECT_EQ(problemsOf(moment, playerIn(traced)), "") << "the change completed";
    const std::vector<Call> calls = changingCalls(readFile(log), traced);
    ASSERT_FALSE(calls.empty()) << "the change wrote nothing";

    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& call = calls[i];
        SCOPED_TRACE(moment + ", killed at " + call.line);
        const std::string killed = copyOf("killed-" + std::to_string(i));
        const std::string inject = call.name + ":signal=KILL:when=" + std::to_string(call.nth);
        const int kill =
            actUnderStrace(moment, killed, {"-o", "/dev/null", "-e", "trace=" + call.name, "-e", "inject=" + inject});
        EXPECT_TRUE(WIFSIGNALED(kill) && WTERMSIG(kill) == SIGKILL) << "not killed: status " << kill;
        EXPECT_EQ(StoreReader(killed + "settings.db").integrity(), "ok");
        EXPECT_EQ(problemsOf(moment, playerIn(killed)), "");
        for (const auto& entry : fs::directory_iterator(killed)) {
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
        }
    }
    std::printf("%s: killed at each of its %zu file-changing calls\n", moment.c_str(), calls.size());
}

INSTANTIATE_TEST_SUITE_P(Moments, KillMomentsTest, ::testing::Values("bag", "gift", "video", "gold rush"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
