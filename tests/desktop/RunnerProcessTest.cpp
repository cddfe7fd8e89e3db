// Runs the built halvern-sports program as a player or a script would.
#include "engine/render/Image.h"
#include "tests/fixtures/ProgramRun.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace {

using Outcome = testing_support::ProgramOutcome;
using testing_support::readWholeText;

// Drives the built executable from outside and judges it by its exit code, its output, the files
// it leaves and the memory it takes. runProgram hands back the Outcome of a finished run; a test
// that must sample, kill or measure a live process calls startProgram instead and reaps the child
// itself. Data folders, logs and balance reports go into the test's own TempDir, so no test
// depends on what another one left. Within a test the order matters: later runs often reuse the
// folder of an earlier one, and files are read after the run that writes them.
Outcome runProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                   const testing_support::TempDir& folder, const std::vector<std::string>& unset = {}) {
    return testing_support::runProgram(HALVERN_SPORTS_BIN, args, env, folder, unset);
}

// Counts newline characters, not pieces of text: "a\n" gives 1 and a bare "a" gives 0. A test that
// expects 1 therefore also fails on a message that never ends its line.
size_t linesOf(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

#if defined(__SANITIZE_ADDRESS__)
// Tells how the tests themselves were built, and the limits below apply it to the program as well:
// the memory ceiling doubles, the long sessions shrink and the growth check is left out.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// SDL's dummy audio driver accepts sound without a device, so these runs behave the same on a
// machine that has no sound card.
const std::map<std::string, std::string> kHeadlessEnv = {{"SDL_AUDIODRIVER", "dummy"}};

// Starts the program without waiting for it, in a process group of its own (so its
// children can be ended with it); its output goes to `log`.
pid_t startProgram(const std::vector<std::string>& args, const std::string& log) {
    // The arrays below hold bare pointers into these strings and into `args`, so neither may
    // change or go away before execve has read them. Both arrays are finished before the fork,
    // which leaves the child only system calls to make.
    std::vector<std::string> environment = testing_support::environmentWith(kHeadlessEnv);
    std::vector<char*> argv{const_cast<char*>(HALVERN_SPORTS_BIN)};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // execve finds the end of each array by its null entry; without it, it would read past the
    // end.
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& line : environment) envp.push_back(line.data());
    envp.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The child becomes the leader of a group numbered like its own pid, which is what lets a
        // caller use kill(-pid) to reach its children too.
        setpgid(0, 0);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one open file and so one write position: errors land after earlier
        // output instead of overwriting it.
        dup2(out, 1);
        dup2(out, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and the unflushed buffers
        // copied from the test process, which exit would run and write a second time; 127 is the
        // shell's code for a command it could not run.
        _exit(127);
    }
    // Only the parent gets here, with the child's pid or with -1 when the fork failed. The caller
    // has to wait for the child, or it stays behind as a zombie.
    return child;
}

// The first two seconds show the splash: the whole frame in its red.
void expectSplash(const engine::Image& image) {
    // Two points far apart stand for the whole frame: in a 540x960 picture they are (270, 5) and
    // (5, 955). The picture has to be more than five pixels wide and high for both to lie inside
    // it.
    for (auto [x, y] : {std::pair{image.getWidth() / 2, 5}, {5, image.getHeight() - 5}}) {
        const engine::Color4B splash = image.getPixel(x, y);
        EXPECT_EQ(splash.r, 213);
        EXPECT_EQ(splash.g, 1);
        EXPECT_EQ(splash.b, 1);
    }
}

// Runs once without a size, which must give 540x960, and once with an explicit one. Ninety frames
// at 60 a second are 1.5 seconds, so the last frame still shows the splash.
TEST(RunnerProcess, HeadlessWritesAScreenshotOfTheFrameSize) {
    testing_support::TempDir folder;
    struct Case {
        std::vector<std::string> size;
        int width, height;
    };
    const Case cases[] = {{{}, 540, 960}, {{"--size", "360x640"}, 360, 640}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless",        "--frames", "90", "--screenshot", "out.png", "--data-dir",
                                         folder.file("data"), "--seed",   "1"};
        // The first case adds nothing here, so the program picks the size itself. Both cases write
        // the same out.png, and the second must replace the picture of the first for the size
        // check to pass.
        args.insert(args.end(), c.size.begin(), c.size.end());
        const Outcome run = runProgram(args, kHeadlessEnv, folder);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The program was given the bare name out.png and the picture is looked for in the folder,
        // so this also holds the run to that working directory.
        const engine::Image shot = engine::Image::loadFromFile(folder.file("out.png"));
        ASSERT_EQ(shot.getWidth(), c.width);
        ASSERT_EQ(shot.getHeight(), c.height);
        expectSplash(shot);
    }
}

TEST(RunnerProcess, ScreenshotEveryWritesTheSeriesBesideTheLastFrame) {
    testing_support::TempDir folder;
    // Frames count from 0, so 90 of them end at frame 89: a picture every 30 gives 0, 30 and 60,
    // and no frame 90. The program has to create both levels of shots/series itself.
    const Outcome run = runProgram({"--headless", "--frames", "90", "--size", "90x160", "--screenshot-every", "30",
                                    "shots/series", "--screenshot", "last.png", "--data-dir", folder.file("data")},
                                   kHeadlessEnv, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> series;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("shots/series"))) {
        series.push_back(entry.path().filename().string());
    }
    // A directory is listed in no promised order. The numbers are padded to six digits, so sorting
    // the names as text also sorts them by frame.
    std::sort(series.begin(), series.end());
    EXPECT_EQ(series, (std::vector<std::string>{"frame-000000.png", "frame-000030.png", "frame-000060.png"}));
    const engine::Image first = engine::Image::loadFromFile(folder.file("shots/series/frame-000000.png"));
    ASSERT_EQ(first.getWidth(), 90);
    expectSplash(first);
    EXPECT_EQ(engine::Image::loadFromFile(folder.file("last.png")).getHeight(), 160);

    // A file where the folder should be: one line, and the run fails.
    folder.write("blocked", "");
    // The parent of the wanted folder is a plain file, so the folder cannot be created. Code 1
    // marks a run that failed at its work, apart from the 2 for a command line that was refused.
    const Outcome blocked =
        runProgram({"--headless", "--frames", "3", "--screenshot-every", "1", "blocked/shots"}, kHeadlessEnv, folder);
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_EQ(std::count(blocked.err.begin(), blocked.err.end(), '\n'), 1) << blocked.err;
}

TEST(RunnerProcess, ABalanceRunWritesTheSameRowsForTheSameSeedWhateverTheJobs) {
    testing_support::TempDir folder;
    // Only the report folder and the number of jobs differ between the calls; the seed and the
    // rest stay fixed, so a difference in the rows can come only from how the work was shared out.
    const auto simulate = [&](const std::string& report, const std::string& jobs) {
        return runProgram({"--simulate", "4", "--career", "2", "--autoplay", "200:both", "--seed", "3", "--jobs", jobs,
                           "--report", folder.file(report)},
                          kHeadlessEnv, folder);
    };
    const Outcome first = simulate("first", "1");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const Outcome second = simulate("second", "3");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string rows = readWholeText(folder.file("first/attempts.csv"));
    // Compares the whole text, so the order of the rows counts as well: three jobs may finish
    // attempts in another order but must not write them in it.
    EXPECT_EQ(rows, readWholeText(folder.file("second/attempts.csv")));
    // Eight is four attempts for each of the two aims, safe and strip, that "200:both" stands for.
    EXPECT_NE(first.err.find("attempts 8/8 (100%)"), std::string::npos) << first.err;

    // Two skills of four attempts, each played by two players of two attempts.
    std::istringstream lines(rows);
    std::string header, line;
    std::getline(lines, header);
    // Pins the names and the order of the columns. The checks below cut and search the rows by
    // position, so a new column among the first four would break them.
    EXPECT_EQ(header,
              "skill_ms,aim,player,attempt,seed,score,disciplines,reached,ended_in,cause,seconds,coins,tuning,version,"
              "commit");
    std::vector<std::string> starts;
    while (std::getline(lines, line)) {
        // The nested finds walk to the fourth comma and keep what comes before it: skill, aim,
        // player and attempt, as in "200,safe,0,1".
        starts.push_back(line.substr(0, line.find(',', line.find(',', line.find(',', line.find(',') + 1) + 1) + 1)));
        EXPECT_EQ(line.find("still_running"), std::string::npos) << "a clumsy bot falls: " << line;
        // The commas on both sides make this match a whole field, not a longer word that happens
        // to contain it.
        EXPECT_EQ(line.find(",none,"), std::string::npos) << line;
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"200,safe,0,1", "200,safe,0,2", "200,safe,1,1", "200,safe,1,2",
                                                "200,strip,0,1", "200,strip,0,2", "200,strip,1,1", "200,strip,1,2"}));
    for (const char* file : {"README.md", "scores.png", "disciplines.png", "endings.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.file(std::string("first/") + file))) << file;
    }
}

// The peak resident memory of a running process, in kB (0 once it is gone).
long peakMemoryKb(pid_t pid) {
    // Linux lists the figures of a process here. One that has ended but was not yet waited for
    // still has the file, without its memory lines, so the result is 0 then too.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // VmHWM is the highest resident size so far, so a peak between two samples is not missed.
        // Skipping the six characters of the label leaves the number, and stol passes over the
        // blanks before it and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// A balance run of as many attempts as the command line can name holds only the
// players it is playing: it starts playing at once, in the memory of a small run.
TEST(RunnerProcess, ABalanceRunOfTheLargestCountStartsPlayingWithinASmallRunsMemory) {
    testing_support::TempDir folder;
    // 2147483647 is the largest signed 32-bit number. Memory set aside for each attempt in advance
    // would show at once at this count.
    const pid_t run =
        startProgram({"--simulate", "2147483647", "--autoplay", "0", "--jobs", "1", "--report", folder.file("report")},
                     folder.file("run.log"));
    ASSERT_GT(run, 0);
    long peak = 0;
    // Thirty waits of 100 ms watch the run for three seconds. Keeping the maximum holds on to the
    // last good reading if the process ends and later samples give 0.
    for (int waited = 0; waited < 30; ++waited) {
        usleep(100000);
        peak = std::max(peak, peakMemoryKb(run));
    }
    const std::string log = readWholeText(folder.file("run.log"));
    // The minus sign signals the whole process group that startProgram set up. The run would not
    // finish by itself in any useful time, so it is ended by force and then reaped.
    kill(-run, SIGKILL);
    waitpid(run, nullptr, 0);
    EXPECT_GT(peak, 0) << "the run ended early: " << log;
    // The sanitizer's shadow memory comes on top of the program's own.
    EXPECT_LT(peak, (kSanitized ? 512 : 256) * 1024) << log;
}

// A clumsy bot playing game over after game over for hours: what the data folder holds
// and what the game takes in memory stay where a short session leaves them.
TEST(RunnerProcess, HoursOfHeadlessPlayLeaveTheFilesAndTheMemoryBounded) {
    testing_support::TempDir folder;
    const auto play = [&](const std::string& data, double gameHours) {
        // The game runs at 60 frames a second, so half an hour is 0.5 * 3600 * 60 = 108000 frames
        // and four hours are 864000.
        const auto frames = static_cast<long>(gameHours * 3600 * 60);
        const pid_t run = startProgram({"--headless", "--autoplay", "300", "--seed", "5", "--frames",
                                        std::to_string(frames), "--data-dir", folder.file(data)},
                                       folder.file(data + ".log"));
        int status = 0;
        rusage usage{};
        // wait4 reports the usage of this one child. getrusage for all children would give the
        // largest of every run reaped so far, and the two sessions could not be told apart.
        wait4(run, &status, 0, &usage);
        // An EXPECT and not an ASSERT, because a fatal assertion returns without a value and this
        // lambda has to return one.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readWholeText(folder.file(data + ".log"));
        return usage.ru_maxrss;  // kB
    };
    // Each session gets its own data folder, so the long one also starts from nothing and does not
    // build on the files of the short one.
    const long shortSession = play("short", kSanitized ? 0.25 : 0.5);
    const long longSession = play("long", kSanitized ? 1 : 4);
    // The address sanitizer keeps freed memory in quarantine: its figures say nothing.
    if (!kSanitized) {
        // Both figures are in kB, so the limit is 24 MB of growth for eight times the play.
        EXPECT_LT(longSession - shortSession, 24 * 1024) << shortSession << " kB, then " << longSession << " kB";
    }

    // The names that may be there, not the ones that must be: a missing file passes, while a new
    // kind of file fails until it is added here.
    const std::set<std::string> known = {"settings.db",     "settings.db-wal",     "settings.db-shm",
                                         "leaderboards.db", "leaderboards.db-wal", "leaderboards.db-shm",
                                         "analytics.jsonl", "analytics.jsonl.1",   "gameSoundSettings.json",
                                         "m52a52a113",      "halvern-sports.lock"};
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("long"))) {
        EXPECT_TRUE(known.count(entry.path().filename().string())) << entry.path();
        bytes += entry.file_size();
    }
    // 2u << 20 is 2097152 bytes, 2 MB for all the files together.
    EXPECT_LT(bytes, 2u << 20);
    sqlite3* db = nullptr;
    // Opened for reading only, so a missing database is an error here and not a new, empty file.
    ASSERT_EQ(sqlite3_open_v2(folder.file("long/leaderboards.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM leaderboard", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_LE(sqlite3_column_int(count, 0), 5 * 100);  // five boards, the best hundred of each
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST(RunnerProcess, ABalanceAttemptThatNeverEndsStopsAtItsLimitAndTheNextOneStarts) {
    testing_support::TempDir folder;
    const Outcome run = runProgram({"--simulate", "2", "--autoplay", "0", "--attempt-limit", "20", "--seed", "1",
                                    "--report", folder.file("report")},
                                   kHeadlessEnv, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string rows = readWholeText(folder.file("report/attempts.csv"));
    std::size_t stopped = 0;
    // Counts the matches: each search starts one character after the last hit and ends the loop at
    // npos. The text spans two neighbouring columns, the cause and the seconds, so only attempts
    // cut off at the limit of 20 seconds are counted.
    for (std::size_t at = 0; (at = rows.find(",still_running,20.0", at)) != std::string::npos; ++at) ++stopped;
    EXPECT_EQ(stopped, 2u) << rows;

    // A balance run without a report folder is refused as a bad command line, and the message has
    // to name the option that was left out.
    const Outcome bad = runProgram({"--simulate", "2", "--autoplay", "40"}, kHeadlessEnv, folder);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--report"), std::string::npos) << bad.err;
}

TEST(RunnerProcess, AfterTheSplashTheLaunchIsCountedInThePlayersFiles) {
    testing_support::TempDir folder;
    // At 60 frames a second, 140 frames are about 2.3 seconds, just past the two seconds of the
    // splash.
    const Outcome run =
        runProgram({"--headless", "--frames", "140", "--tap", "60:100,800", "--data-dir", folder.file("data")},
                   kHeadlessEnv, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::ifstream(folder.file("data/settings.db")).good());
    const std::string analytics = readWholeText(folder.file("data/analytics.jsonl"));
    // Matches the raw text, so the order of the two keys and the lack of blanks between them are
    // part of what is checked.
    EXPECT_NE(analytics.find("\"action\":\"SESSIONS\",\"label\":\"1\""), std::string::npos) << analytics;
    EXPECT_TRUE(std::ifstream(folder.file("data/gameSoundSettings.json")).good());
}

TEST(RunnerProcess, ASecondCopyOnTheSameDataFolderSaysTheGameIsRunningAndExitsWhileOneOnItsOwnFolderPlays) {
    testing_support::TempDir folder;
    const std::string data = folder.file("data");
    // The first copy plays for a long while; once its store is there it holds the folder.
    const pid_t first =
        startProgram({"--headless", "--frames", "100000000", "--data-dir", data}, folder.file("first.log"));
    ASSERT_GT(first, 0);
    // Looks every 10 ms for up to 30 seconds and goes on as soon as the file is there, so a slow
    // machine gets time and a fast one loses none.
    for (int waited = 0; waited < 3000 && !std::filesystem::exists(data + "/settings.db"); ++waited) usleep(10000);
    ASSERT_TRUE(std::filesystem::exists(data + "/settings.db")) << readWholeText(folder.file("first.log"));

    // A window (here with no display for its message box) refuses as a headless run does.
    for (const char* mode : {"--headless", "--offline"}) {
        // The trailing slash spells the same folder another way, so the refusal must not hang on
        // both copies being given the identical text.
        const Outcome second = runProgram({mode, "--frames", "5", "--data-dir", data + "/"}, kHeadlessEnv, folder,
                                          {"DISPLAY", "WAYLAND_DISPLAY"});
        // Code 3 belongs to this case alone among the runs here, so a script can tell a game
        // already running from a bad command line (2) or a failed run (1).
        EXPECT_EQ(second.exitCode, 3) << mode;
        EXPECT_EQ(linesOf(second.err), 1u) << second.err;
        EXPECT_NE(second.err.find("the game is already running with the data folder " + data), std::string::npos)
            << second.err;
    }
    const Outcome elsewhere =
        runProgram({"--headless", "--frames", "5", "--data-dir", folder.file("own")}, kHeadlessEnv, folder);
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;

    // SIGKILL cannot be caught, so the first copy gets no chance to tidy up, as after a crash.
    kill(first, SIGKILL);
    int status = 0;
    // Once this returns the process is gone and the system has dropped its locks; starting the
    // next run sooner could still find the folder held.
    waitpid(first, &status, 0);
    // A killed copy leaves nothing locked behind.
    const Outcome after = runProgram({"--headless", "--frames", "5", "--data-dir", data}, kHeadlessEnv, folder);
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

// The player's umask says who may read what the game writes; a screenshot goes only to
// a regular file or a new name, never over a link or a device.
TEST(RunnerProcess, WrittenFilesFollowTheUmaskAndAScreenshotReplacesOnlyAFile) {
    testing_support::TempDir folder;
    // The child inherits the mask of the test process, so it is set around the run and put back
    // before the first assertion, which could otherwise leave the test early with the mask still
    // changed.
    const mode_t mask = ::umask(077);
    const Outcome run = runProgram(
        {"--headless", "--frames", "140", "--data-dir", folder.file("data"), "--screenshot", folder.file("shot.png")},
        kHeadlessEnv, folder);
    ::umask(mask);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* file : {"data/m52a52a113", "data/gameSoundSettings.json", "data/settings.db", "shot.png"}) {
        // The mask 077 takes every right from group and others: a file created with 0666 ends up
        // as 0600. A file given fixed rights by the program would differ.
        EXPECT_EQ(std::filesystem::status(folder.file(file)).permissions(), std::filesystem::perms(0600)) << file;
    }

    // The link leads to a good picture, so writing through it would work; the refusal has to come
    // from looking at the link itself.
    std::filesystem::create_symlink(folder.file("shot.png"), folder.file("link.png"));
    // Opening a pipe for writing waits until someone reads from it, and nobody does here, so a
    // program that opened it first and checked later could hang.
    ASSERT_EQ(::mkfifo(folder.file("pipe.png").c_str(), 0600), 0);
    for (const char* target : {"link.png", "pipe.png"}) {
        const Outcome refused = runProgram(
            {"--headless", "--frames", "3", "--data-dir", folder.file("data"), "--screenshot", folder.file(target)},
            kHeadlessEnv, folder);
        EXPECT_EQ(refused.exitCode, 1) << target;
        EXPECT_EQ(linesOf(refused.err), 1u) << refused.err;
        EXPECT_NE(refused.err.find("is not a regular file"), std::string::npos) << refused.err;
    }
    // symlink_status looks at the link itself, where status would follow it to shot.png and never
    // report a link.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(folder.file("link.png"))));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("pipe.png")));
}

// Every row of a settings database, key to value, as another program sees it.
std::map<std::string, std::string> settingsRows(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* all = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW) {
        // SQLite's text pointers last only until the next step, so each row is copied into strings
        // at once. The map sorts by key, so two results compare equal whatever order the rows were
        // stored in.
        rows[reinterpret_cast<const char*>(sqlite3_column_text(all, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
    }
    // Statements are finalized before the close, because sqlite3_close refuses while one is still
    // open.
    sqlite3_finalize(all);
    sqlite3_close(db);
    return rows;
}

// An older build kept every leaderboard submission beside the progress; one damaged
// page of them cost the player the whole progress. Now the launch keeps every value.
TEST(RunnerProcess, ADamagedPageOfAnOlderBuildsLeaderboardTableCostsNoProgress) {
    testing_support::TempDir folder;
    const std::string data = folder.file("data"), settings = data + "/settings.db";
    const Outcome played = runProgram(
        {"--headless", "--frames", "900", "--autoplay", "0", "--seed", "2", "--data-dir", data}, kHeadlessEnv, folder);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // With the new database gone, the next launch has to fill it from the old table that is
    // planted below.
    std::filesystem::remove(data + "/leaderboards.db");

    sqlite3* db = nullptr;
    sqlite3_open(settings.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE leaderboard(board TEXT NOT NULL, value INTEGER NOT NULL, time INTEGER NOT NULL);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO leaderboard SELECT 'zdrm_sport_score', i, 1704067200 FROM n;"
                 "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* page = nullptr;
    // dbstat tells which pages of the file belong to a table. Skipping three picks the fourth
    // leaf, so the damage hits rows of the old table and leaves its root page and the settings
    // alone.
    sqlite3_prepare_v2(db,
                       "SELECT pageno, pgsize FROM dbstat WHERE name = 'leaderboard' AND pagetype = 'leaf' "
                       "ORDER BY pageno LIMIT 1 OFFSET 3",
                       -1, &page, nullptr);
    ASSERT_EQ(sqlite3_step(page), SQLITE_ROW);
    const long number = sqlite3_column_int(page, 0), size = sqlite3_column_int(page, 1);
    sqlite3_finalize(page);
    sqlite3_close(db);
    // Taken after the planting and before the damage, this is what the launch has to preserve.
    const std::map<std::string, std::string> progress = settingsRows(settings);
    // Keeps the later comparison from passing on two empty maps.
    ASSERT_GE(progress.size(), 8u);
    // SQLite numbers pages from 1, so page 5 of 4096 bytes begins at byte 16384. Opening for both
    // reading and writing keeps the rest of the file, where writing alone would empty it.
    std::fstream(settings, std::ios::in | std::ios::out | std::ios::binary).seekp((number - 1) * size)
        << std::string(static_cast<size_t>(size), '\x33');

    const Outcome relaunched = runProgram({"--headless", "--frames", "5", "--data-dir", data}, kHeadlessEnv, folder);
    ASSERT_EQ(relaunched.exitCode, 0) << relaunched.err;
    EXPECT_EQ(settingsRows(settings), progress);
    sqlite3_open_v2((data + "/leaderboards.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* best = nullptr;
    sqlite3_prepare_v2(db, "SELECT MAX(value) FROM leaderboard WHERE board = 'zdrm_sport_score'", -1, &best, nullptr);
    ASSERT_EQ(sqlite3_step(best), SQLITE_ROW);
    // The rows went in from low to high, so 5000 sits in the last leaf. Finding it shows that the
    // best score came across in spite of the damaged one.
    EXPECT_EQ(sqlite3_column_int(best, 0), 5000);
    sqlite3_finalize(best);
    sqlite3_close(db);
}

TEST(RunnerProcess, ABadCommandLineExitsWithCodeTwoAndOneLine) {
    testing_support::TempDir folder;
    // One case each for a number out of range, a value that cannot be read and an option that does
    // not exist.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--frames", "0"}, {"--size", "wide"}, {"--nope"}}) {
        const Outcome run = runProgram(args, kHeadlessEnv, folder);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_EQ(linesOf(run.err), 1u) << run.err;
        // Errors go to the error stream alone, so a script that reads the normal output never
        // takes a message for a result.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    const Outcome help = runProgram({"--help"}, kHeadlessEnv, folder);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos);
    const Outcome version = runProgram({"--version"}, kHeadlessEnv, folder);
    EXPECT_EQ(version.exitCode, 0);
    // The version is joined into the text when the test is compiled, so the test and the program
    // have to be built with the same one.
    EXPECT_EQ(version.out, "halvern-sports " HALVERN_VERSION "\n");
}

TEST(RunnerProcess, UnderAnXServerItOpensAWindowAndShowsTheSplashAtEverySizeClass) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY names no server any more than a missing one does, so both skip the test.
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
    testing_support::TempDir folder;
    // The pictures go outside the temporary folder so that they can still be looked at after the
    // test.
    const std::string shots = std::string(HALVERN_RES_DIR) + "/../test-screenshots";
    std::filesystem::create_directories(shots);
    // All three runs share one data folder, so the later ones also start over what an earlier
    // window left; the size on the command line has to win each time.
    for (auto [width, height] : {std::pair{320, 480}, {540, 960}, {1080, 1920}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const std::string shot = shots + "/window-splash-" + size + ".png";
        const Outcome run =
            runProgram({"--frames", "30", "--size", size, "--screenshot", shot, "--data-dir", folder.file("data")},
                       {{"SDL_VIDEODRIVER", "x11"},
                        {"SDL_AUDIODRIVER", "dummy"},
                        // In a sanitizer build the X and GL libraries, unloaded at
                        // exit, leave blocks no one can name; our own code is checked
                        // for leaks by the in-process loop tests.
                        {"ASAN_OPTIONS", "detect_leaks=0"}},
                       folder);
        ASSERT_EQ(run.exitCode, 0) << size << ": " << run.err;
        const engine::Image picture = engine::Image::loadFromFile(shot);
        ASSERT_EQ(picture.getWidth(), width) << size;
        ASSERT_EQ(picture.getHeight(), height) << size;
        expectSplash(picture);
    }
}

}  // namespace

namespace {

TEST(RunnerProcess, WithoutADisplayTheWindowSaysSoInOneLineAndExitsTwo) {
    testing_support::TempDir folder;
    // No display named and no driver asked for: what a player's terminal without one has.
    const Outcome run = runProgram({"--frames", "5", "--data-dir", folder.file("data")}, {{"SDL_AUDIODRIVER", "dummy"}},
                                   folder, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    // Shares its code with a bad command line, and like that one says why in a single line; the
    // message also has to name --headless as the way to run without a display.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(linesOf(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("No display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST(RunnerProcess, WithoutASoundCardOneLineSaysSoundIsOffAndTheSoundSystemSaysNothing) {
    testing_support::TempDir folder;
    const Outcome run = runProgram({"--frames", "5", "--data-dir", folder.file("data")},
                                   {{"SDL_VIDEODRIVER", "dummy"},
                                    {"SDL_AUDIODRIVER", "alsa"},
                                    // The sound system's D-Bus connection keeps a buffer for the
                                    // life of the process, which a sanitizer build would blame.
                                    {"ASAN_OPTIONS", "detect_leaks=0"}},
                                   folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t off = run.err.find("Sound is off");
    // Whether the sound can open depends on the machine. Without the line there is nothing to
    // check, so the test is skipped and does not fail.
    if (off == std::string::npos) GTEST_SKIP() << "this machine has a sound card";
    // Searching on from one character after the first hit finds a second message if there is one.
    EXPECT_EQ(run.err.find("Sound is off", off + 1), std::string::npos) << run.err;
    // "ALSA lib" begins the messages that the sound library prints to the error stream by itself,
    // past the program's own log.
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
}

// A player's terminal hears only what goes wrong; --verbose tells what happens too.
TEST(RunnerProcess, AQuietStartShowsNoInfoLinesAndVerboseShowsThem) {
    testing_support::TempDir folder;
    // Two hundred frames are over three seconds, so the run goes past the splash before its
    // silence is judged.
    const std::vector<std::string> args = {"--headless", "--frames", "200", "--data-dir", folder.file("data")};
    const Outcome quiet = runProgram(args, kHeadlessEnv, folder);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    std::vector<std::string> verbose = args;
    // The flag is the only difference in the command line, so the same start that printed nothing
    // has to print the line looked for below.
    verbose.push_back("--verbose");
    const Outcome told = runProgram(verbose, kHeadlessEnv, folder);
    ASSERT_EQ(told.exitCode, 0) << told.err;
    EXPECT_NE(told.err.find("m52a52a113: {"), std::string::npos) << told.err;
}

}  // namespace
