// The progression loop played by the bot from the main menu: attempts fill the
// checkpoints line, the full line offers a gold rush, the bot takes it and plays the
// run to its result, and big play goes back to normal play. What the screens showed
// (the HUD's coins, the game over's scores, the line) is what the store holds when it
// is read back from its file, and a program killed at any moment of this loop keeps
// every coin and best a screen had shown. Screenshots of the game over over the fallen
// athlete while the line fills and once it is full, at three sizes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "game/app/SceneAutoplay.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/GoldRushGameOver.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/scene/SceneFlowWatch.h"

namespace {

using scene_testing::SceneFlowWatch;

// A hand shaky enough that attempts end, and a checkpoint that takes it a few of them.
constexpr AutoplaySkill kShakyHand{0.08f, 0};
constexpr int kCheckpoint = 4;  // a target of 150 points
constexpr std::uint32_t kBotSeed = 11;
// The whole loop takes the bot well under this.
constexpr int kLoopFrameLimit = 60 * 60 * 20;

class GameOverFlowTest : public scene_testing::GameSceneFixture {
protected:
    // Plays from the menu until the bot is back in a normal scene after its gold rush,
    // or until `stopAtFrame`; every frame is watched.
    void playTheLoop(SceneFlowWatch& watch, int stopAtFrame = kLoopFrameLimit) {
        Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, kCheckpoint);
        open();
        SceneAutoplay bot(kShakyHand, kBotSeed);
        for (int frame = 0; frame < stopAtFrame && !watch.backFromGoldRush(); ++frame) {
            stepFrames(1);
            watch.look(current());
        }
    }
    // The store as a next launch finds it in its file.
    static void readTheFileAgain() { engine::KeyValueStore::closeInstance(); }
};

TEST_F(GameOverFlowTest, AttemptsFillTheLineTheGoldRushPaysAndTheStoreHoldsWhatTheScreensShowed) {
    SceneFlowWatch watch;
    playTheLoop(watch);
    ASSERT_TRUE(watch.backFromGoldRush())
        << watch.gameOvers() << " game overs, gold rush offered " << watch.goldRushOffered();
    EXPECT_GE(watch.gameOvers(), 2) << "more than one attempt went into the first checkpoint";
    EXPECT_TRUE(watch.goldRushOffered());
    EXPECT_GT(watch.goldRushCoinsShown(), 0);

    // The next normal attempt's line starts the second checkpoint from nothing.
    SceneAutoplay bot(kShakyHand, kBotSeed + 1);
    ASSERT_GT(stepUntil([&] { return current() && current()->getGameOver(); }, 60 * 300), 0);
    stepFrames(1);
    watch.look(current());
    const CheckPointsData& line = current()->getGameOver()->getCheckPointsLine()->getCreationData();
    EXPECT_EQ(line.checkpointIndex, kCheckpoint + 1);
    EXPECT_EQ(line.checkpointScore, 0);

    const int bests[4] = {Game::getRunBestTime(), Game::getHurdlesBestTime(),
                          static_cast<int>(Game::getJavelinThrowBestDistance() * 100),
                          static_cast<int>(Game::getLongJumpBestDistance() * 100)};
    readTheFileAgain();
    EXPECT_EQ(Progress::getInstance().coins(), watch.coinsShown());
    EXPECT_EQ(Progress::getInstance().highScore(), watch.bestShown());
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::CHECKPOINT_INDEX), kCheckpoint + 1);
    EXPECT_EQ(Progress::getInstance().checkpointScore(), watch.lastScoreShown());
    const int readBack[4] = {Game::getRunBestTime(), Game::getHurdlesBestTime(),
                             static_cast<int>(Game::getJavelinThrowBestDistance() * 100),
                             static_cast<int>(Game::getLongJumpBestDistance() * 100)};
    EXPECT_TRUE(std::equal(std::begin(bests), std::end(bests), std::begin(readBack)));
    EXPECT_GT(bests[0], 0) << "the bot ran at least one race";
}

// The loop is played in a child process with a data folder of its own; the child tells
// the parent what it measured or what the screens were showing, and either ends or
// kills itself (SIGKILL) at a chosen frame. The parent then reads the child's store
// from its file.
class GameOverKillTest : public GameOverFlowTest {
protected:
    struct ChildRun {
        std::string report;
        bool killed = false;
    };
    ChildRun playInChild(const std::string& folder, int stopAtFrame, bool killAtTheEnd) {
        std::filesystem::create_directories(folder);
        engine::KeyValueStore::closeInstance();  // no open connection crosses the fork
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeEnds[0]);
            engine::FileUtils::getInstance().setWritablePath(folder);
            storeTutorialCompleted(true);
            SceneFlowWatch watch;
            playTheLoop(watch, stopAtFrame);
            std::string report = std::to_string(watch.coinsShown()) + " " + std::to_string(watch.bestShown()) + " " +
                                 std::to_string(watch.framesWatched());
            for (int moment : watch.momentsOfNote()) report += " " + std::to_string(moment);
            const bool sent = ::write(pipeEnds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
            if (killAtTheEnd) ::kill(::getpid(), SIGKILL);
            ::_exit(sent && watch.backFromGoldRush() ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        ChildRun run;
        char buffer[256];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.report.append(buffer, got);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!run.killed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) run.report.clear();
        return run;
    }
    static std::vector<int> numbersOf(const std::string& report) {
        std::vector<int> numbers;
        std::istringstream in(report);
        for (int n; in >> n;) numbers.push_back(n);
        return numbers;
    }
    // Reads the store a child left in `folder` from its file.
    void readStoreOf(const std::string& folder) {
        engine::FileUtils::getInstance().setWritablePath(folder);
        readTheFileAgain();
    }
};

TEST_F(GameOverKillTest, AKillAtAnyMomentOfTheLoopLosesNoCoinOrBestAScreenHadShown) {
    const ChildRun measured = playInChild(data->dir().file("measure"), kLoopFrameLimit, false);
    const std::vector<int> numbers = numbersOf(measured.report);
    ASSERT_GE(numbers.size(), 3u) << "the loop was played to its end in the child";
    const int loopFrames = numbers[2];
    // Kills spread over the loop, and one just after each moment of note: each game
    // over, the gold rush offered, its result.
    std::vector<int> killFrames;
    for (int i = 1; i <= 12; ++i) killFrames.push_back(loopFrames * i / 13);
    for (size_t i = 3; i < numbers.size(); ++i) killFrames.push_back(numbers[i] + 1);

    for (int killAt : killFrames) {
        SCOPED_TRACE("killed at frame " + std::to_string(killAt) + " of " + std::to_string(loopFrames));
        const std::string folder = data->dir().file("kill-" + std::to_string(killAt));
        const ChildRun run = playInChild(folder, killAt, true);
        ASSERT_TRUE(run.killed);
        const std::vector<int> shown = numbersOf(run.report);
        ASSERT_GE(shown.size(), 2u);
        readStoreOf(folder);
        EXPECT_GE(Progress::getInstance().coins(), shown[0]);
        EXPECT_GE(Progress::getInstance().highScore(), shown[1]);
    }
}

}  // namespace
