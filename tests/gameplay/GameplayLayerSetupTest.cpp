// Building an attempt: the world box, the scenery and discipline choices, the first
// track and the athlete at the start, the speed easing, start() and the touch flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/gameplay/CustomFollow.h"
#include "game/gameplay/WorldGeometry.h"
#include "game/themes/Theme.h"
#include "game/track/Track.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

using attempt_setup::StoredBests;
using gameplay_testing::GameplayLayerFixture;

// The cases pin both sides of the limit: with a long jump best, a draw of 20 moves the scenery on
// and 21 leaves it. A stored 6 becomes 1 even when nothing moves on, and a stored 0 gives 1 with
// or without a long jump best.
TEST(AttemptSetupTest, SceneryMovesOnOnlyAfterALongJumpAndWrapsAtSix) {
    struct Case {
        int stored;
        bool longJumpBest;
        int draw;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{0, false, 1, 1},
                                           {3, false, 1, 3},
                                           {3, true, 21, 3},
                                           {3, true, 20, 4},
                                           {5, true, 20, 1},  // 6 wraps to 1
                                           {6, false, 50, 1},
                                           {0, true, 1, 1}}) {
        EXPECT_EQ(attempt_setup::nextTheme(c.stored, c.longJumpBest, c.draw), c.expected)
            << "stored " << c.stored << " draw " << c.draw;
    }
}

// The bests are listed as running, hurdles, javelin, long jump, and 0 means none yet. The order is
// the fixed cycle starting after the first discipline, which therefore ends up at the back: {1, 0,
// 0, 0} opens with hurdles and continues with javelin, long jump, running, hurdles. No shuffle
// takes part, whatever the seed.
TEST(AttemptSetupTest, APlayerMissingABestStartsWithTheFirstMissingDiscipline) {
    using Order = std::vector<TRACK_BY_SPORT_DISCIPLINE>;
    struct Case {
        StoredBests bests;
        TRACK_BY_SPORT_DISCIPLINE first;
        Order order;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0},
         DISCIPLINE_RUNNING,
         {DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING}},
        {{1, 0, 0, 0},
         DISCIPLINE_HURDLES,
         {DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING, DISCIPLINE_HURDLES}},
        {{1, 1, 0, 0},
         DISCIPLINE_JAVELIN,
         {DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN}},
        {{1, 1, 1, 0},
         DISCIPLINE_LONG_JUMP,
         {DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP}},
    };
    for (const Case& c : cases) {
        for (int lastPlayed : {0, 5, 7}) {  // whatever was played last
            const auto plan = attempt_setup::planDisciplines(lastPlayed, c.bests, 99);
            EXPECT_EQ(plan.first, c.first);
            EXPECT_EQ(plan.order, c.order);
        }
    }
}

// Once no best is missing, the stored last discipline decides the opening and only the other three
// are shuffled. They have 3! = 6 possible orders, and the 59 seeds tried must produce all of them.
TEST(AttemptSetupTest, WithEveryBestTheLastDisciplineComesFirstAndLastAfterAShuffle) {
    const StoredBests all{1, 1, 1.0f, 1.0f};
    std::vector<std::vector<TRACK_BY_SPORT_DISCIPLINE>> seen;
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
        const auto plan = attempt_setup::planDisciplines(DISCIPLINE_JAVELIN, all, seed);
        EXPECT_EQ(plan.first, DISCIPLINE_JAVELIN);
        ASSERT_EQ(plan.order.size(), 4u);
        EXPECT_EQ(plan.order.back(), DISCIPLINE_JAVELIN);
        std::vector<TRACK_BY_SPORT_DISCIPLINE> others(plan.order.begin(), plan.order.end() - 1);
        std::vector<TRACK_BY_SPORT_DISCIPLINE> sorted = others;
        std::sort(sorted.begin(), sorted.end());
        // The shuffled three are compared as a sorted copy, so the expected list has to be in
        // ascending enum order. This catches a discipline that is lost or repeated.
        EXPECT_EQ(sorted, (std::vector{DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_LONG_JUMP}));
        if (std::find(seen.begin(), seen.end(), others) == seen.end()) seen.push_back(others);
    }
    EXPECT_EQ(seen.size(), 6u) << "every order of the other three turns up";
    // 0 counts as running; a stored value that is no discipline too.
    EXPECT_EQ(attempt_setup::planDisciplines(0, all, 5).first, DISCIPLINE_RUNNING);
    EXPECT_EQ(attempt_setup::planDisciplines(42, all, 5).first, DISCIPLINE_RUNNING);
}

TEST(AttemptSetupTest, TheMinimalStandardGeneratorMatchesItsPublishedCheckValue) {
    attempt_setup::MinStdRandom random(1);
    EXPECT_EQ(random.next(), 16807u);
    // One value is drawn above and 9998 here, so the next call returns the 10000th.
    for (int i = 2; i < 10000; ++i) random.next();
    EXPECT_EQ(random.next(), 1043618065u);  // the 10000th value from seed 1
    attempt_setup::MinStdRandom zero(0);    // 0 would stay 0 for ever: it counts as 1
    EXPECT_EQ(zero.next(), 16807u);
    attempt_setup::MinStdRandom bounded(7);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(bounded.below(3), 3u);
}

// The narrower limit wins. At 540x960 the width fits, since 540 * 1.77 = 955.8 stays below 960; at
// 720x960 the height would have to be 1274.4, so it is capped at 960 and the width becomes 540.
// That is 9/16 of the height, not 960 / 1.77 = 542.4, so the two ratios are not exact inverses.
TEST(WorldGeometryTest, APortraitBoxFittedToTheScreen) {
    const WorldGeometry tall = WorldGeometry::fittedTo({540, 960});
    EXPECT_FLOAT_EQ(tall.width, 540);
    EXPECT_FLOAT_EQ(tall.height, 540 * 1.77f);
    const WorldGeometry wide = WorldGeometry::fittedTo({720, 960});
    EXPECT_FLOAT_EQ(wide.height, 960);
    EXPECT_FLOAT_EQ(wide.width, 540);
    EXPECT_FLOAT_EQ(wide.speedStart(), 270);
    EXPECT_FLOAT_EQ(wide.speedMax(), 675);
    EXPECT_FLOAT_EQ(wide.trackPosY(), 432);
    EXPECT_FLOAT_EQ(wide.trackHeight(), 127.2f);
    // 1.8 metres are 115.2 pixels in a box 960 high, or 64 pixels to the metre. The conversion
    // back must return the same 1.8.
    EXPECT_FLOAT_EQ(wide.metersToPixels(1.8f), 0.12f * 960);
    EXPECT_FLOAT_EQ(wide.pixelsToMeters(0.12f * 960), 1.8f);
    EXPECT_EQ(wide.playerPosDefault(), (engine::Vec2{108, 432}));
}

class GameplayLayerSetupTest : public GameplayLayerFixture {};

TEST_F(GameplayLayerSetupTest, ANewPlayerStandsAtTheStartOfARunningTrack) {
    // With no bests stored, this value must lose: the attempt still opens with running.
    Progress::getInstance().setLastPlayedDiscipline(DISCIPLINE_LONG_JUMP);
    ASSERT_NE(build(), nullptr);
    const WorldGeometry& box = layer->getGeometry();

    EXPECT_EQ(layer->world->getContentSize(), box.size());
    EXPECT_EQ(layer->world->getOpacity(), 0);
    EXPECT_EQ(layer->world->getLocalZOrder(), 2);
    ASSERT_NE(layer->theme, nullptr);
    // The scenery's order of 1 keeps it behind the world box, which has 2.
    EXPECT_EQ(layer->theme->getLocalZOrder(), 1);
    EXPECT_EQ(layer->theme->getType(), THEME_RIO_DE_JANEIRO);
    EXPECT_EQ(Progress::getInstance().lastTheme(), 1);

    ASSERT_EQ(layer->tracks.size(), 1u);
    EXPECT_EQ(layer->tracks[0]->getDiscipline(), DISCIPLINE_RUNNING);
    EXPECT_EQ(layer->tracks[0]->getPosition(), (engine::Vec2{0, layer->get_track_pos_y()}));
    // Running is already laid, so it waits at the back of the order, and index 0 refers to
    // hurdles.
    EXPECT_EQ(layer->discipline_order,
              (std::vector{DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP, DISCIPLINE_RUNNING}));
    EXPECT_EQ(layer->discipline_index, 0);

    Player* athlete = layer->player;
    EXPECT_EQ(athlete->getParent(), layer->world);
    EXPECT_EQ(athlete->getPosition(), layer->get_player_pos_default());
    // The same 0.12 of the box height is what 1.8 metres convert to, so the athlete is 1.8 metres
    // tall in world scale.
    EXPECT_FLOAT_EQ(athlete->getContentSize().height, box.height * 0.12f);
    EXPECT_EQ(athlete->getCurrentPartId(), PART_START);
    EXPECT_TRUE(athlete->getIsStopped());
    EXPECT_EQ(layer->camera->getFollowing(), athlete);

    stepFrames(30);  // before start() nothing moves and the start part fires nothing
    EXPECT_EQ(athlete->getPosition(), layer->get_player_pos_default());
    EXPECT_EQ(layer->world_speed, 0);
    EXPECT_TRUE(hud.calls.empty());
    // The camera keeps the athlete 0.2 of the box from the box's left edge on screen.
    const float screenPlace = layer->world->convertToWorldSpace(athlete->getPosition()).x -
                              0.5f * (layer->getContentSize().width - box.width);
    EXPECT_NEAR(screenPlace, 0.2f * box.width, 0.01f);
}

TEST_F(GameplayLayerSetupTest, OnAWideScreenTheBoxIsAsHighAsTheScreenAndCentred) {
    frameWidth = 960;
    frameHeight = 960;
    // SetUp has already run with the default frame size by the time the body starts, so the
    // fixture is taken down and set up again for the new size to count. Both must come before
    // build().
    TearDown();
    SetUp();
    ASSERT_NE(build(), nullptr);
    EXPECT_FLOAT_EQ(layer->world->getContentSize().height, 960);
    EXPECT_FLOAT_EQ(layer->world->getContentSize().width, 540);
    EXPECT_EQ(layer->world->getPosition(), (engine::Vec2{480, 480}));
}

TEST_F(GameplayLayerSetupTest, ExperiencedPlayersStartWithTheDisciplineTheyLastPlayedAndTheSceneryMovesOn) {
    // All four bests are needed here. If one were missing, that discipline would open the attempt
    // and the last one played would be ignored.
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1000);
    Progress::getInstance().setBestTime(DISCIPLINE_HURDLES, 1500);
    Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 60);
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 5);
    Progress::getInstance().setLastPlayedDiscipline(DISCIPLINE_JAVELIN);
    Progress::getInstance().setLastTheme(5);
    seed = 3;  // a draw decides the scenery; any outcome is 5 or wraps to 1
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(layer->tracks[0]->getDiscipline(), DISCIPLINE_JAVELIN);
    ASSERT_EQ(layer->discipline_order.size(), 4u);
    EXPECT_EQ(layer->discipline_order.back(), DISCIPLINE_JAVELIN);
    // Read after building, because the build may have moved the stored scenery on: 5 goes to 6,
    // which wraps to 1. The theme on screen must agree with whatever is stored now.
    const int theme = Progress::getInstance().lastTheme();
    EXPECT_TRUE(theme == 5 || theme == 1) << theme;
    EXPECT_EQ(layer->theme->getType(), theme);
}

TEST_F(GameplayLayerSetupTest, AGoldRushLaysOnlyTheGoldRushTrackInItsOwnScenery) {
    // The flag has to be set before build(), since the track, scenery and music checked below are
    // already chosen when the layer is built.
    Game::getInstance()->setIsGoldRush(true);
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(layer->theme->getType(), THEME_BONUS_LEVEL);
    ASSERT_EQ(layer->tracks.size(), 1u);
    EXPECT_EQ(layer->tracks[0]->getDiscipline(), DISCIPLINE_GOLD_RUSH);
    EXPECT_EQ(audio->backgroundMusicName(), "Sounds_Android/OGG/goldrush_music.ogg");
    // Running at twice the start speed for 600 frames carries the athlete far along, where an
    // append would show up as a second track.
    startRunning(2);
    stepFrames(600);
    EXPECT_EQ(layer->tracks.size(), 1u) << "nothing is appended in a gold rush";
}

TEST_F(GameplayLayerSetupTest, StartGetsTheAthleteGoingOnceIntoItsRunningLoop) {
    ASSERT_NE(build(), nullptr);
    EXPECT_EQ(audio->backgroundMusicName(), "Sounds_Android/OGG/halvernG_menu.ogg");
    layer->start();
    EXPECT_TRUE(layer->is_started);
    EXPECT_FALSE(layer->player->getIsStopped());
    EXPECT_EQ(layer->target_world_speed, layer->get_speed_start());
    EXPECT_EQ(layer->world_speed_rate, 0.08f);
    EXPECT_EQ(layer->player->getAnimationType(), 16);
    // The first animation hands over to the loop by itself as frames pass; nothing here sets it.
    ASSERT_GT(stepUntil([&] { return layer->player->getAnimationType() == 15; }, 120), 0);
    // A target of 0 serves as a marker: if the second start() did anything, it would put the
    // target back to the start speed.
    layer->change_world_speed_to(0, 0);
    layer->start();  // a second start changes nothing
    EXPECT_EQ(layer->target_world_speed, 0);
    EXPECT_GT(athleteX(), layer->get_player_pos_default().x);
}

// The layer is never started here, because the easing runs without start(). Speed is set back to 0
// before each change so that every run covers the whole gap.
TEST_F(GameplayLayerSetupTest, TheSpeedEasesPerFrameAndRatesOfZeroOrOneJumpAtOnce) {
    ASSERT_NE(build(), nullptr);
    for (float rate : {0.0f, 1.0f}) {
        layer->world_speed = 0;
        layer->change_world_speed_to(300, rate);
        stepFrames(1);
        EXPECT_EQ(layer->world_speed, 300) << "rate " << rate;
    }
    // The step is a share of the gap per frame: at 30 frames a second the same change
    // takes as many frames, so twice as long in seconds.
    auto framesToSettle = [&](float dt) {
        layer->world_speed = 0;
        layer->change_world_speed_to(400, 0.2f);
        int frames = 0;
        // The loop waits for exact equality, so the easing has to land on 400 and not merely
        // approach it. At a rate of 0.2 the first step is 80 and the next 64, a fifth of the
        // remaining 320. The cap of 1000 frames keeps a speed that never arrives from hanging the
        // test.
        while (layer->world_speed != 400 && frames < 1000) {
            stepFrames(1, dt);
            ++frames;
        }
        return frames;
    };
    const int at60 = framesToSettle(1.0f / 60);
    const int at30 = framesToSettle(1.0f / 30);
    EXPECT_EQ(at60, at30);
    // More than 10 frames shows that the speed really eased, unlike the jump at rates 0 and 1.
    EXPECT_GT(at60, 10);
}

// A frame is stepped after each press or lift before the flag is read. The attempt is not started,
// so the flag follows touches before start() as well.
TEST_F(GameplayLayerSetupTest, ATouchOnlyRaisesAFlagAndAfterTheEndTouchesChangeNothing) {
    ASSERT_NE(build(), nullptr);
    press();
    stepFrames(1);
    EXPECT_TRUE(layer->is_touching);
    lift();
    stepFrames(1);
    EXPECT_FALSE(layer->is_touching);
    // Setting the flag by hand stands for the end of an attempt without playing one. The finger is
    // already up, so only the next press could raise the touch flag again.
    layer->is_finished = true;
    press();
    stepFrames(1);
    EXPECT_FALSE(layer->is_touching);
}

}  // namespace
