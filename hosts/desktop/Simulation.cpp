/*
 * Runs the balance simulation: many bot players, each in its own forked process, and one report
 * from what they played. runSimulation plans the players, keeps up to the chosen number of
 * processes going, and learns of finished attempts through one pipe per player, whose closing also
 * tells it that the player has ended. The attempts themselves travel as CSV rows in a file per
 * player, read back only after the last process has exited well. The first failure stops the whole
 * run, and then no report is written.
 */
#include "hosts/desktop/Simulation.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/files/AtomicFile.h"
#include "game/core/GameTypes.h"
#include "game/tuning/TuningFile.h"
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopRunner.h"
#include "hosts/desktop/Processors.h"
#include "hosts/desktop/balance/BalanceReport.h"
#include "hosts/desktop/balance/BalanceRow.h"
#include "hosts/desktop/balance/BalanceSchema.h"

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

// A player that has not finished an attempt in this much game time beyond the limit
// is stuck (the bot waiting on a screen it does not know): its run ends as failed.
constexpr double kStuckSeconds = 300;

struct PlayerJob {
    BotSkill skill;
    int player = 0;
    int attempts = 0;
    std::uint32_t seed = 0;
    std::string dataFolder;
    std::string rowsFile;
    std::string logFile;
};

// Whoever holds the entry owes one waitpid for pid and one close of progress. While the player
// runs that is the running list; collect hands the debt over to the ended list.
struct RunningPlayer {
    PlayerJob job;
    pid_t pid = -1;
    int progress = -1;  // read end of the pipe: one byte per attempt played
    int done = 0;
};

std::string aimName(const BotSkill& skill) { return skill.aimAtStrip ? "strip" : "safe"; }

// Both javelin values share one name, so the rows treat them as one discipline.
std::string disciplineName(TRACK_BY_SPORT_DISCIPLINE discipline) {
    switch (discipline) {
        case DISCIPLINE_RUNNING: return "running";
        case DISCIPLINE_HURDLES: return "hurdles";
        case DISCIPLINE_JAVELIN:
        case DISCIPLINE_JAVELIN_FIELD: return "javelin";
        case DISCIPLINE_LONG_JUMP: return "long_jump";
        default: return "none";
    }
}

// The players of this run, each skill's one after another, and of them the K-th of N
// slices (a run of neighbours, so the slices' rows in order are the rows of all of
// them). Each player is made when asked for: however many attempts the command line
// names, the run holds only the players it is playing.
class PlayerPlan {
public:
    // Needs simulate set, career above 0 and shardIndex within 1 to shardCount, since they are
    // dereferenced and divided by here unchecked. The options are kept by reference and must
    // outlive the plan. The division rounds up: 250 attempts with a career of 100 make 3 players
    // per skill.
    PlayerPlan(const RunOptions& options, std::string work)
        : options_(options),
          work_(std::move(work)),
          perSkill_((static_cast<std::size_t>(*options.simulate) + static_cast<std::size_t>(options.career) - 1) /
                    static_cast<std::size_t>(options.career)) {
        const std::size_t all = perSkill_ * options.autoplay.size();
        const auto count = static_cast<std::size_t>(options.shardCount);
        // Each slice ends on the same expression the next one starts from, so the slices leave no
        // gap and never overlap, even when the division is uneven. With 6 players and 4 shards
        // they are 0-1, 1-3, 3-4 and 4-6, the end excluded. With more shards than players some
        // slices are empty.
        from_ = all * static_cast<std::size_t>(options.shardIndex - 1) / count;
        to_ = all * static_cast<std::size_t>(options.shardIndex) / count;
    }

    std::size_t size() const { return to_ - from_; }
    int attemptsOf(std::size_t index) const {
        const std::size_t player = (from_ + index) % perSkill_;
        // The last player of a skill takes what is left: of 250 attempts at 100 each, players 0, 1
        // and 2 get 100, 100 and 50. The subtraction can't wrap below zero, because perSkill_ is
        // rounded up and so each player starts before the last attempt.
        return static_cast<int>(std::min<std::size_t>(
            static_cast<std::size_t>(options_.career),
            static_cast<std::size_t>(*options_.simulate) - player * static_cast<std::size_t>(options_.career)));
    }
    PlayerJob operator[](std::size_t index) const {
        PlayerJob job;
        // from_ + index is the place among the players of the whole run. With 3 players per skill,
        // place 4 is player 1 of the second skill.
        job.skill = options_.autoplay[(from_ + index) / perSkill_];
        job.player = static_cast<int>((from_ + index) % perSkill_);
        job.attempts = attemptsOf(index);
        // The seed comes from the skill and the player's number within it, not from the shard or
        // index, so a player plays with the same seed however the run is sliced.
        job.seed = simulatedPlayerSeed(options_.seed.value_or(1), job.skill, job.player);
        const std::string name =
            std::to_string(job.skill.errorMs) + "-" + aimName(job.skill) + "-" + std::to_string(job.player);
        job.dataFolder = work_ + "/" + name;
        job.rowsFile = work_ + "/" + name + ".csv";
        job.logFile = work_ + "/" + name + ".log";
        return job;
    }

private:
    const RunOptions& options_;
    std::string work_;
    std::size_t perSkill_;
    std::size_t from_ = 0, to_ = 0;
};

// The child's whole life: play the player's attempts and write their rows.
[[noreturn]] void playAsChild(const std::string& program, const RunOptions& options, const PlayerJob& job,
                              int progress) {
    const int log = ::open(job.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // From here the child's output goes to its own log, which keeps it out of the parent's
    // progress line. If the log can't be opened, the output stays on the inherited streams and the
    // player still runs.
    if (log >= 0) {
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::close(log);
    }
    RunOptions child = options;
    // What belongs to the whole run is taken out, which leaves an ordinary headless game with one
    // bot, its own seed and its own data folder, so players share no saved state.
    child.simulate.reset();
    child.reportFolder.clear();
    child.autoplay = {job.skill};
    child.seed = job.seed;
    child.dataDir = job.dataFolder;
    child.headless = true;
    child.frames = INT_MAX;  // the run ends when the last attempt is recorded
    child.screenshotEvery = 0;
    child.screenshotFolder.clear();
    const double frameSeconds = child.fixedDt.value_or(1.0 / 60);

    std::FILE* rows = std::fopen(job.rowsFile.c_str(), "wb");
    if (!rows) {
        std::fprintf(stderr, "cannot write %s\n", job.rowsFile.c_str());
        std::fflush(nullptr);
        ::_exit(1);
    }
    const std::string tuningId = game_tuning::tuningId(game_tuning::tuning());
    int played = 0;
    std::uint64_t frame = 0, frameOfLastAttempt = 0;
    bool stuck = false;
    DesktopGame game;
    game.recordAttempts(
        [&](const AttemptRecord& record) {
            // The quit asked for after the last attempt need not take effect at once. An attempt
            // recorded in the meantime is dropped, so the file never holds more rows than the job
            // asked for.
            if (played >= job.attempts) return;
            ++played;
            frameOfLastAttempt = frame;
            BalanceRow row;
            row.skillMs = job.skill.errorMs;
            row.aimAtStrip = job.skill.aimAtStrip;
            row.player = job.player;
            row.attempt = played;
            row.seed = job.seed;
            row.score = record.score;
            row.disciplines = static_cast<int>(record.disciplines.size());
            for (const TRACK_BY_SPORT_DISCIPLINE d : record.disciplines) {
                const std::string name = disciplineName(d);
                // Keeps each name once, in the order reached, as in "running+hurdles". The
                // substring search is enough because no discipline name is contained in another.
                // row.disciplines counts the record's entries instead, so it can be higher than
                // the number of names here.
                if (row.reached.find(name) == std::string::npos) row.reached += (row.reached.empty() ? "" : "+") + name;
            }
            row.endedIn = disciplineName(record.endedIn);
            row.cause = record.fell ? fallCauseName(record.cause) : BalanceRow::kStillRunning;
            row.seconds = record.seconds;
            row.coins = record.coins;
            row.tuning = tuningId;
            row.version = HALVERN_VERSION;
            row.commit = HALVERN_COMMIT;
            std::fputs(balance_csv::line(row).c_str(), rows);
            const char tick = 1;
            // One byte stands for one attempt, which lets the parent count progress by the bytes
            // it reads without parsing anything.
            if (::write(progress, &tick, 1) != 1) engine::Platform::requestQuit();  // the parent is gone
            if (played == job.attempts) engine::Platform::requestQuit();
        },
        options.attemptLimitSeconds);
    // Game time turned into frames: a limit of 600 s plus the 300 s of grace at 60 frames a second
    // gives about 54000 frames. The count starts again with each recorded attempt.
    const auto stuckFrames = static_cast<std::uint64_t>((options.attemptLimitSeconds + kStuckSeconds) / frameSeconds);
    const int code = runGame(program, child, game, [&](engine::MainLoopConfig& config) {
        config.beforeFrame = [&](std::uint64_t now) {
            frame = now;
            if (now - frameOfLastAttempt > stuckFrames && !stuck) {
                stuck = true;
                std::fprintf(stderr, "no attempt ended for %.0f s of game time: the player is stuck\n",
                             static_cast<double>(now - frameOfLastAttempt) * frameSeconds);
                engine::Platform::requestQuit();
            }
        };
    });
    // Rows are buffered, so a full disk may show only when the file is closed; that result is part
    // of the exit code. _exit flushes no stdio buffers, hence the explicit flush, and it keeps the
    // child from running the exit handlers it inherited from the parent.
    const bool written = std::fclose(rows) == 0;
    std::fflush(nullptr);
    ::_exit(code == 0 && written && !stuck && played == job.attempts ? 0 : 1);
}

// On false, running is untouched and no pipe end stays open. On success the parent keeps only the
// read end: if it held the write end too, the pipe would never report its end and collect would
// never see the player finish.
bool startPlayer(const std::string& program, const RunOptions& options, const PlayerJob& job, RunningPlayer& running) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    // Text still buffered at the fork would be copied into the child and printed a second time
    // when the child flushes.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (pid == 0) {
        ::close(ends[0]);
        // Never returns, so the lines below run in the parent alone.
        playAsChild(program, options, job, ends[1]);
    }
    ::close(ends[1]);
    running.job = job;
    running.pid = pid;
    running.progress = ends[0];
    return true;
}

// "attempts 1234/12000 (10%), 210.5 attempts/s, 0:57" on one line that rewrites itself
// on a terminal; elsewhere a line at every tenth and at the end.
class ProgressLine {
public:
    explicit ProgressLine(long total) : total_(total), start_(Clock::now()), terminal_(::isatty(2) != 0) {}

    void show(long done, bool last = false) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
        // The step of the non-terminal output: 1234 of 12000 is tenth 1. An empty run counts as
        // finished, which avoids dividing by zero.
        const long tenth = total_ > 0 ? done * 10 / total_ : 10;
        // Holds for the final call as well, so a log that already has the line of the last tenth
        // doesn't get it twice.
        if (!terminal_ && tenth == shownTenth_) return;
        // At most four updates a second on a terminal; the final call skips the wait so that the
        // closing line shows the final count.
        if (terminal_ && !last && seconds - shownAt_ < 0.25) return;
        shownTenth_ = tenth;
        shownAt_ = seconds;
        const auto whole = static_cast<long>(seconds);
        std::fprintf(stderr, "%sattempts %ld/%ld (%ld%%), %.1f attempts/s, %ld:%02ld%s", terminal_ ? "\r" : "", done,
                     total_, total_ > 0 ? done * 100 / total_ : 100, seconds > 0 ? done / seconds : 0.0, whole / 60,
                     whole % 60, terminal_ && !last ? "" : "\n");
        std::fflush(stderr);
    }

    double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

private:
    long total_;
    Clock::time_point start_;
    bool terminal_;
    long shownTenth_ = -1;
    double shownAt_ = -1;
};

// Reads what the players have sent; a player whose pipe closed (it ended) moves to `ended`.
void collect(std::vector<RunningPlayer>& running, long& done, std::vector<RunningPlayer>& ended) {
    std::vector<pollfd> watched;
    for (const RunningPlayer& player : running) watched.push_back({player.progress, POLLIN, 0});
    // Waits at most 200 ms, so the caller can refresh the progress line while no attempt ends. A
    // timeout or an interrupted call changes nothing, and the caller's loop comes round again.
    if (::poll(watched.data(), watched.size(), 200) <= 0) return;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char ticks[256];
        // A closed pipe still delivers the bytes left in it before read returns 0, so a player's
        // last attempts are counted before it is moved to ended. More than 256 waiting bytes are
        // picked up by later calls.
        const ssize_t got = ::read(running[i].progress, ticks, sizeof ticks);
        if (got > 0) {
            running[i].done += static_cast<int>(got);
            done += got;
        } else {
            // The copy is made before progress is set to -1, so the entry in ended still has the
            // descriptor to close. The -1 only marks the entry for removal after the loop; erasing
            // inside it would shift running against watched.
            ended.push_back(running[i]);
            running[i].progress = -1;
        }
    }
    std::erase_if(running, [](const RunningPlayer& player) { return player.progress < 0; });
}

// A file that can't be opened reads as empty text.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string makeWorkFolder() {
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards. An
    // empty result means failure.
    std::string pattern = (std::filesystem::temp_directory_path() / "halvern-simulation-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void stopAll(std::vector<RunningPlayer>& running) {
    for (RunningPlayer& player : running) {
        ::kill(player.pid, SIGTERM);
        ::waitpid(player.pid, nullptr, 0);
        ::close(player.progress);
    }
    running.clear();
}

}  // namespace

// The inputs sit in separate bits before mixing: seed from bit 32, errorMs from 17, the aim at 16,
// player below. Seed 1, 40 ms, strip and player 2 start as 4300275714. They stay apart while
// player is below 65536 and errorMs within 0 to 32767; beyond that different players could start
// from the same value. Changing any of this changes every simulated game.
std::uint32_t simulatedPlayerSeed(std::uint32_t seed, const BotSkill& skill, int player) {
    // splitmix64 of the three, so neighbouring players and skills get unrelated seeds.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(skill.errorMs) << 17) ^
                      (skill.aimAtStrip ? 1ull << 16 : 0) ^ static_cast<std::uint64_t>(player);
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

int runSimulation(const std::string& program, const RunOptions& options) {
    std::error_code error;
    std::filesystem::create_directories(options.reportFolder, error);
    if (error || !std::filesystem::is_directory(options.reportFolder)) {
        std::fprintf(stderr, "%s: cannot make the report folder %s\n", program.c_str(), options.reportFolder.c_str());
        return 1;
    }
    const std::string work = makeWorkFolder();
    if (work.empty()) {
        std::fprintf(stderr, "%s: cannot make a working folder for the players\n", program.c_str());
        return 1;
    }
    const PlayerPlan players(options, work);
    const int jobs = options.jobs > 0 ? options.jobs : availableProcessors();
    long total = 0;
    for (std::size_t player = 0; player < players.size(); ++player) total += players.attemptsOf(player);

    ProgressLine progress(total);
    std::vector<RunningPlayer> running, ended;
    std::size_t next = 0;
    long done = 0;
    std::string failure;
    // A failure ends the loop at once, with players possibly still running; stopAll below ends
    // those. After a good run it finds nothing to stop.
    while (failure.empty() && (next < players.size() || !running.empty())) {
        while (static_cast<int>(running.size()) < jobs && next < players.size()) {
            RunningPlayer started;
            if (!startPlayer(program, options, players[next], started)) {
                failure = "cannot start another process for a player";
                break;
            }
            running.push_back(started);
            ++next;
        }
        collect(running, done, ended);
        for (const RunningPlayer& player : ended) {
            int status = 0;
            ::waitpid(player.pid, &status, 0);
            ::close(player.progress);
            // Only the first failure is kept for the message. An exit code other than 0 covers a
            // stuck player, missing attempts and rows that could not be written.
            if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && failure.empty()) {
                failure =
                    "player " + std::to_string(player.job.player) + " of " + std::to_string(player.job.skill.errorMs) +
                    ":" + aimName(player.job.skill) +
                    (WIFSIGNALED(status) ? " was killed by signal " + std::to_string(WTERMSIG(status)) : " failed") +
                    "; its log is " + player.job.logFile;
            }
        }
        ended.clear();
        progress.show(done);
    }
    stopAll(running);
    progress.show(done, true);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), failure.c_str());
        return 1;
    }

    std::string csv = balance_csv::header();
    std::vector<BalanceRow> rows;
    // Rows are gathered in the plan's order, not in the order the players finished, so the number
    // of jobs has no effect on the order in attempts.csv. A line that parse rejects, such as an
    // empty one, is left out.
    for (std::size_t index = 0; index < players.size(); ++index) {
        const PlayerJob player = players[index];
        std::istringstream lines(readAll(player.rowsFile));
        for (std::string line; std::getline(lines, line);) {
            if (const auto row = balance_csv::parse(line)) {
                rows.push_back(*row);
                csv += balance_csv::line(*row);
            }
        }
    }
    const std::string csvPath = (std::filesystem::path(options.reportFolder) / "attempts.csv").string();
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    BalanceRun run;
    run.seed = options.seed.value_or(1);
    run.attemptsPerSkill = *options.simulate;
    run.career = options.career;
    run.attemptLimitSeconds = options.attemptLimitSeconds;
    run.tuningId = game_tuning::tuningId(tuning);
    run.tuningChanges = game_tuning::tuningChanges(tuning);
    run.version = HALVERN_VERSION;
    run.commit = HALVERN_COMMIT;
    if (options.shardCount > 1) {
        run.shard = std::to_string(options.shardIndex) + "/" + std::to_string(options.shardCount);
    }
    ReportSettings settings = reportSettingsOf(run);
    settings.wallSeconds = progress.seconds();
    settings.jobs = jobs;
    std::string reportError;
    // The steps stop at the first that fails. A failed write of attempts.csv leaves reportError
    // empty, which is why the message adds the reason only when there is one.
    if (!engine::writeFileAtomically(std::filesystem::absolute(csvPath).string(), csv.data(), csv.size()) ||
        !balance_schema::writeBeside(options.reportFolder, run, reportError) ||
        !writeBalanceReport(options.reportFolder, rows, settings, reportError)) {
        std::fprintf(stderr, "%s: the report in %s could not be written%s%s\n", program.c_str(),
                     options.reportFolder.c_str(), reportError.empty() ? "" : ": ", reportError.c_str());
        return 1;
    }
    // Reached only after success. On the failures above the folder stays, so the log named in the
    // message and the rows already played can still be read. An error in removing it does not fail
    // the run.
    std::filesystem::remove_all(work, error);
    return 0;
}

}  // namespace desktop
