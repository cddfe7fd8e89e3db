// The autoplay bot playing whole attempts: perfectly through all four disciplines and
// on into the next cycle, at every speed over the hurdles, and as a good human
// (±40 ms) over many attempts, with the figures printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AutoplayBot.h"
#include "game/hud/HudLayer.h"
#include "game/track/Hardle.h"
#include "game/track/Track.h"
#include "game/tuning/Tuning.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

using gameplay_testing::GameplayLayerFixture;

// Lets an AutoplayBot play attempts on the layer the fixture builds and checks how far the athlete
// gets. The bot acts first and a frame of kDt is stepped after it, so a press is in place before
// the frame runs. The helper play does this and lists the tracks entered, which the tests read as
// progress or falls; the hurdle sweep steps its own loop, and the gold rush tests let the bot act
// inside the condition given to stepUntil. Tests with several attempts take the old layer out
// before building the next.
constexpr float kDt = 1.0f / 60;

class BotTest : public GameplayLayerFixture {
protected:
    // The discipline of the track the athlete is on, or 0 between tracks.
    TRACK_BY_SPORT_DISCIPLINE disciplineUnderAthlete() const {
        // The first track in the list that reports contact wins. DISCIPLINE_OVERALL stands for no
        // track at all, which is why play skips it.
        for (const Track* track : layer->tracks) {
            if (track->interact_trackpart_with_player(layer->player)) return track->getDiscipline();
        }
        return DISCIPLINE_OVERALL;
    }
    // Plays with `bot` until the athlete falls, has entered `disciplines` tracks (extra
    // javelin field not counted) or `limit` frames passed; returns the tracks entered.
    std::vector<TRACK_BY_SPORT_DISCIPLINE> play(AutoplayBot& bot, std::size_t disciplines, int limit) {
        std::vector<TRACK_BY_SPORT_DISCIPLINE> entered;
        for (int frame = 0; frame < limit && !layer->is_finished; ++frame) {
            bot.beforeFrame(kDt);
            stepFrames(1, kDt);
            const TRACK_BY_SPORT_DISCIPLINE d = disciplineUnderAthlete();
            // A track counts once however many frames the athlete spends on it, and a stretch
            // between tracks does not make it count again: running, nothing, running is one entry,
            // while running, hurdles, running is three.
            if (d != DISCIPLINE_OVERALL && d != DISCIPLINE_JAVELIN_FIELD && (entered.empty() || entered.back() != d)) {
                entered.push_back(d);
                // Play stops on the frame the last wanted track is entered, so that track is
                // reached but not played through.
                if (entered.size() == disciplines) break;
            }
        }
        return entered;
    }
};

TEST_F(BotTest, APerfectBotPlaysAWholeCycleAndOnIntoTheNextWithoutFalling) {
    SpaceDirector::getInstance()->preload_spine_json_data("spine/confeti/confeti");
    ASSERT_NE(build(), nullptr);
    // The real HUD keeps the bests, so the second cycle is planned harder.
    HudLayer* realHud = HudLayer::create();
    ASSERT_NE(realHud, nullptr);
    scene->addChild(realHud, 1);
    // Set before start, so the real HUD hears of the attempt from its first frame instead of the
    // fixture's recording one.
    layer->hud_delegate = realHud;
    layer->start();
    AutoplayBot bot(layer, {0, 0}, 1);
    // Six entries are the four disciplines and two of the next cycle; the limit is 14400 frames,
    // or 240 seconds of play.
    const auto entered = play(bot, 6, 60 * 240);
    EXPECT_FALSE(layer->is_finished) << "fell at x " << layer->player->getPositionX() << " in discipline "
                                     << disciplineUnderAthlete() << " with score " << layer->score;
    EXPECT_EQ(entered, (std::vector{DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP,
                                    DISCIPLINE_RUNNING, DISCIPLINE_HURDLES}));
    EXPECT_GT(Progress::getInstance().bestTime(DISCIPLINE_RUNNING), 0);
    std::printf("perfect bot: a cycle and a half, score %d, %d presses, speed bonus %.4f\n", layer->score,
                bot.presses(), layer->speed_bonus);
}

TEST_F(BotTest, APerfectPlayerGoesOnForEverAtTheFastestSpeedAndTheHardestMarks) {
    // Every best stored, so each track after the first is planned from the score: a
    // score this high lays the hardest marks and build-ups.
    Progress& progress = Progress::getInstance();
    progress.setBestTime(DISCIPLINE_RUNNING, 1000);
    progress.setBestTime(DISCIPLINE_HURDLES, 1500);
    progress.setBestDistance(DISCIPLINE_JAVELIN, 60);
    progress.setBestDistance(DISCIPLINE_LONG_JUMP, 6);
    for (const AutoplayAim aim : {AutoplayAim::Safe, AutoplayAim::Strip}) {
        SCOPED_TRACE(aim == AutoplayAim::Safe ? "safe aim" : "strip aim");
        // On the first pass nothing is built yet and layer is null.
        if (layer) layer->removeFromParent();
        ASSERT_NE(build(), nullptr);
        // The score goes in between build, which has already laid the first track, and start, so
        // it is there for the later ones.
        layer->score = 500;
        // One short of the most the disciplines add: the next one reaches it, the others add nothing.
        const game_tuning::Tuning& tuning = game_tuning::tuning();
        layer->speed_bonus = tuning.speedBonusCap - tuning.speedBonusPerDiscipline / 2;
        layer->start();
        AutoplayBot bot(layer, {0, 0, aim}, 4);
        const auto entered = play(bot, 6, 60 * 300);
        EXPECT_FALSE(layer->is_finished) << "fell with cause " << fallCauseName(layer->fall_cause) << " in discipline "
                                         << disciplineUnderAthlete() << " at speed bonus " << layer->speed_bonus;
        EXPECT_EQ(entered.size(), 6u);
        // The bonus began half a step below the cap, so one whole step would overshoot it by half
        // a step; equality shows that it is held at the cap.
        EXPECT_FLOAT_EQ(layer->speed_bonus, tuning.speedBonusCap);
    }
}

TEST_F(BotTest, APerfectBotClearsEveryHurdleAtEverySpeed) {
    // With a best for running alone in the profile, the layer opens with hurdles, as the assert on
    // the first track confirms.
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1000);
    // Eleven runs, at 1.0, 1.25 and so on to 3.5 times the start speed; the bound a little above
    // 3.5 keeps the last one in.
    for (float startSpeeds = 1.0f; startSpeeds <= 3.51f; startSpeeds += 0.25f) {
        if (layer) layer->removeFromParent();
        ASSERT_NE(build(), nullptr);
        ASSERT_EQ(layer->tracks[0]->getDiscipline(), DISCIPLINE_HURDLES);
        startRunning(startSpeeds);
        AutoplayBot bot(layer, {0, 0}, 2);
        // Kept, since the parts behind the athlete go.
        std::vector<engine::RefPtr<TrackPartElement>> hurdles;
        for (TrackPartElement* hurdle : elementsOf(ELEMENT_HURDLE_BAR)) hurdles.emplace_back(hurdle);
        // The last hurdle listed is taken as the farthest, and back() needs at least one. The mark
        // is worked out once, before the run.
        const float beyond = rightEdge(hurdles.back().get()) + 10;
        for (int frame = 0; frame < 60 * 60 && !layer->is_finished && athleteX() < beyond; ++frame) {
            // The speed is held where the sweep put it: the taps would raise it.
            layer->change_world_speed_to(startSpeeds * layer->get_speed_start(), 1.0f);
            bot.beforeFrame(kDt);
            stepFrames(1, kDt);
        }
        EXPECT_FALSE(layer->is_finished) << startSpeeds << " start speeds, time scale "
                                         << layer->player->getTimeScale();
        // The loop also ends after 3600 frames, so not having fallen is not enough: the athlete
        // must have got beyond the last hurdle.
        EXPECT_GE(athleteX(), beyond);
        // Staying on its feet does not prove a clean run, so each bar is asked whether it was
        // knocked over. The cast relies on ELEMENT_HURDLE_BAR elements being Hardle objects.
        for (const auto& hurdle : hurdles)
            EXPECT_FALSE(static_cast<const Hardle*>(hurdle.get())->isFallen()) << startSpeeds;
    }
}

TEST_F(BotTest, APerfectBotRunsTheGoldRushToItsEndMark) {
    // The mode is set before build, so that the layer is made as a gold rush.
    Game::getInstance()->setIsGoldRush(true);
    ASSERT_NE(build(), nullptr);
    layer->start();
    AutoplayBot bot(layer, {0, 0}, 3);
    // The tracks returned do not matter here; the same bot then carries the run on to its end.
    play(bot, 2, 60 * 120);
    ASSERT_GT(stepUntil(
                  [&] {
                      // The condition doubles as the bot's turn, so the bot keeps playing while
                      // stepUntil steps the frames.
                      bot.beforeFrame(kDt);
                      return layer->is_finished;
                  },
                  60 * 120),
              0);
    // The list must hold exactly one true: a fall, no end at all or a second report would each
    // fail the comparison.
    EXPECT_EQ(sceneDelegate.goldRushEnds, std::vector<bool>{true}) << "reached the end mark on its feet";
    EXPECT_GT(Game::getInstance()->getGoldRushCoins(), 40);
}

TEST_F(BotTest, TheSameSeedPlaysTheSameAttemptBitForBit) {
    struct Outcome {
        int score;
        float x;
        int coins;
        // The defaulted comparison takes x without tolerance, so the smallest drift between the
        // two runs fails the test.
        bool operator==(const Outcome&) const = default;
    };
    std::vector<Outcome> outcomes;
    for (int run = 0; run < 2; ++run) {
        if (layer) layer->removeFromParent();
        // Whatever outlives a layer has to start equal: the engine's generator is seeded again,
        // the coins go back to zero so the second total is not added to the first, and the bot
        // gets the same seed, 77.
        engine::Random::seed(seed);
        Progress::getInstance().setCoins(0);
        ASSERT_NE(build(), nullptr);
        layer->start();
        AutoplayBot bot(layer, {0.040f, 0.1f}, 77);
        play(bot, 4, 60 * 60);
        outcomes.push_back({layer->score, athleteX(), Progress::getInstance().coins()});
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    // Rules out two attempts that match only because neither scored.
    EXPECT_GT(outcomes[0].score, 0);
}

TEST_F(BotTest, AGoodHumanReachesTheJavelinInAFairShareOfAttempts) {
    constexpr int kAttempts = 200;
    for (const float reaction : {0.0f, 0.2f}) {
        int reached = 0;
        int fallsInRunning = 0;
        int fallsInHurdles = 0;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (layer) layer->removeFromParent();
            ASSERT_NE(build(), nullptr);
            layer->start();
            // Attempts use seeds 100 to 299, the same for both delays, so the two figures compare
            // the same set of bots.
            AutoplayBot bot(layer, {0.040f, reaction}, static_cast<std::uint32_t>(100 + attempt));
            const auto entered = play(bot, 3, 60 * 90);
            // The third track is the javelin. Two entries mean the attempt ended after reaching
            // the hurdles, fewer that it never got there; one that used up its 5400 frames is
            // sorted the same way.
            if (entered.size() == 3) {
                ++reached;
            } else if (entered.size() == 2) {
                ++fallsInHurdles;
            } else {
                ++fallsInRunning;
            }
            stepFrames(1);  // the pool lets the last layer go
        }
        std::printf(
            "bot at +-40 ms, seeing %.0f ms late: %d of %d attempts reached the javelin "
            "(fell in running %d, in hurdles %d)\n",
            reaction * 1000, reached, kAttempts, fallsInRunning, fallsInHurdles);
        EXPECT_GE(reached, kAttempts / 2) << "reaction delay " << reaction;
    }
}

TEST_F(BotTest, AGoodHumanGetsPastTheGoldRushStartInMostRuns) {
    constexpr int kRuns = 100;
    Game::getInstance()->setIsGoldRush(true);
    for (const float reaction : {0.0f, 0.2f}) {
        int finished = 0;
        int lostAtFirstHurdle = 0;
        int coins = 0;
        for (int run = 0; run < kRuns; ++run) {
            if (layer) layer->removeFromParent();
            // The reported ends and the coins live outside the layer, so both are cleared for each
            // run.
            sceneDelegate.goldRushEnds.clear();
            Game::getInstance()->setGoldRushCoins(0);
            ASSERT_NE(build(), nullptr);
            const auto hurdles = elementsOf(ELEMENT_BONUS_HURDLE);
            ASSERT_FALSE(hurdles.empty());
            // Measured before start, while the first hurdle is still ahead: its right edge plus
            // half a track height, so an athlete who fell on it still counts as lost there.
            const float pastFirstHurdle = rightEdge(hurdles.front()) + 0.5f * layer->get_track_height();
            layer->start();
            AutoplayBot bot(layer, {0.040f, reaction}, static_cast<std::uint32_t>(500 + run));
            stepUntil(
                [&] {
                    bot.beforeFrame(kDt);
                    return !sceneDelegate.goldRushEnds.empty();
                },
                60 * 120);
            // This figure is only printed; the bound below is on falls at the first hurdle, at
            // most 10 in 100 runs.
            if (sceneDelegate.goldRushEnds == std::vector<bool>{true}) ++finished;
            if (athleteX() < pastFirstHurdle) ++lostAtFirstHurdle;
            coins += Game::getInstance()->getGoldRushCoins();
            stepFrames(1);  // the pool lets the last layer go
        }
        std::printf(
            "gold rush, bot at +-40 ms, seeing %.0f ms late: %d of %d runs reached the end mark, %d fell at the "
            "first hurdle, %.1f coins a run\n",
            reaction * 1000, finished, kRuns, lostAtFirstHurdle, static_cast<float>(coins) / kRuns);
        EXPECT_LE(lostAtFirstHurdle, kRuns / 10) << "reaction delay " << reaction;
    }
}

}  // namespace
