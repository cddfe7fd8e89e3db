// The field events in scripted attempts: the run-up charge held and released, held
// too long, left empty or pressed over bare ground; the javelin thrown from a full
// charge; the long jump's length, landing and foul.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/SkeletonNode.h"
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/Progress.h"
#include "game/gameplay/AttemptRules.h"
#include "game/gameplay/CustomFollow.h"
#include "game/track/Javelin.h"
#include "game/track/Track.h"
#include "game/track/TrackPartBuildUp.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

using gameplay_testing::GameplayLayerFixture;

// Checks the rules of the javelin and the long jump, first as plain attempt_rules functions and
// then in attempts on a real layer. Each fixture lays one track, sets the athlete just inside the
// part under test and steps a frame so the layer notices; this setup must run first, since it
// fills the pointers the tests use. The finger is then moved one frame ahead of a chosen place,
// and the outcome is read from the score, the player's bonuses, the recording HUD and the counts
// in Progress.
TEST(AttemptRulesTest, ChargePointsAndMetresByLevelAndFill) {
    struct Case {
        track_part_level level;
        float filled;
        int points;
        float javelin;
        float longJump;
    };
    // Points double from half a charge on, and a fill of exactly 0.5 already counts as half:
    // medium gives 2 at 0.4 and 4 at 0.5. Metres are the level's full value times the fill, held
    // at 1: a medium fill of 0.4 is worth 26 * 0.4 = 10.4 in the javelin and 2.5 * 0.4 = 1 in the
    // long jump, while a hard fill of 1.6 stays at 30 and 3.
    for (const Case& c : std::vector<Case>{{PART_LEVEL_EASY, 0.4f, 1, 23 * 0.4f, 2 * 0.4f},
                                           {PART_LEVEL_MEDIUM, 0.4f, 2, 26 * 0.4f, 2.5f * 0.4f},
                                           {PART_LEVEL_MEDIUM, 0.5f, 4, 26 * 0.5f, 2.5f * 0.5f},
                                           {PART_LEVEL_HARD, 0.7f, 6, 30 * 0.7f, 3 * 0.7f},
                                           {PART_LEVEL_HARD, 1.6f, 6, 30, 3},  // overlapping bars count as full
                                           {PART_LEVEL_EASY, 0, 0, 0, 0},
                                           {PART_LEVEL_NONE, 0.8f, 0, 0, 0}}) {
        EXPECT_EQ(attempt_rules::chargePoints(c.level, c.filled), c.points) << c.level << " " << c.filled;
        EXPECT_FLOAT_EQ(attempt_rules::chargeBonus(DISCIPLINE_JAVELIN, c.level, c.filled), c.javelin);
        EXPECT_FLOAT_EQ(attempt_rules::chargeBonus(DISCIPLINE_LONG_JUMP, c.level, c.filled), c.longJump);
        // Running has no distance to add to, so a charge is worth nothing there at any level.
        EXPECT_EQ(attempt_rules::chargeBonus(DISCIPLINE_RUNNING, c.level, c.filled), 0);
    }
}

TEST(AttemptRulesTest, TapResultsAndTheMetresASpeedUpTapAdds) {
    // The order of the checks shows here: with nothing under the athlete the other arguments do
    // not matter, with the last argument false even a perfect mark is spent, and a coin is spent
    // although that argument is true.
    EXPECT_EQ(attempt_rules::tapResult(false, ELEMENT_NONE, true), TAP_NOTHING_UNDER);
    EXPECT_EQ(attempt_rules::tapResult(true, ELEMENT_BOOST_PERFECT, false), TAP_SPENT);
    EXPECT_EQ(attempt_rules::tapResult(true, ELEMENT_COIN, true), TAP_SPENT);
    EXPECT_EQ(attempt_rules::tapResult(true, ELEMENT_BONUS_HURDLE, true), TAP_GOOD_JUMP);
    EXPECT_EQ(attempt_rules::tapResult(true, ELEMENT_TAKEOFF_BOOST_PERFECT, true), TAP_PERFECT_TAKEOFF);
    EXPECT_FLOAT_EQ(attempt_rules::tapBonus(TAP_GOOD, DISCIPLINE_JAVELIN, PART_LEVEL_HARD), 3.5f);
    EXPECT_FLOAT_EQ(attempt_rules::tapBonus(TAP_PERFECT, DISCIPLINE_JAVELIN, PART_LEVEL_EASY), 4.0f);
    EXPECT_FLOAT_EQ(attempt_rules::tapBonus(TAP_GOOD, DISCIPLINE_LONG_JUMP, PART_LEVEL_MEDIUM), 0.25f);
    EXPECT_FLOAT_EQ(attempt_rules::tapBonus(TAP_PERFECT, DISCIPLINE_LONG_JUMP, PART_LEVEL_HARD), 0.35f);
    // Metres need both a field discipline and a good or perfect tap: a perfect tap in running and
    // a good jump on the javelin track each add nothing.
    EXPECT_EQ(attempt_rules::tapBonus(TAP_PERFECT, DISCIPLINE_RUNNING, PART_LEVEL_EASY), 0);
    EXPECT_EQ(attempt_rules::tapBonus(TAP_GOOD_JUMP, DISCIPLINE_JAVELIN, PART_LEVEL_EASY), 0);
}

class GameplayLayerFieldTest : public GameplayLayerFixture {
protected:
    // A javelin track whose plan depends on `score` (a stored best makes it count).
    void runOnJavelin(int score) {
        Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 40);
        ASSERT_NE(build(), nullptr);
        layOnly(DISCIPLINE_JAVELIN, score);
        startRunning(1.5f);
        buildUp = dynamic_cast<TrackPartBuildUp*>(partOf(PART_BUILD_UP));
        // The asserts here end only this helper, which has to return void for them to compile.
        ASSERT_NE(buildUp, nullptr);
        // Leftmost segment first.
        segments = buildUp->getGroundSegments();
        std::sort(segments.begin(), segments.end(),
                  [this](const engine::Sprite* a, const engine::Sprite* b) { return worldX(a) < worldX(b); });
        // Two units inside the left edge of the build-up, on bare ground before the first segment.
        // The frame stepped next lets the layer update the current part.
        putAthleteAt(worldX(buildUp) - 0.5f * buildUp->getContentSize().width + 2);
        stepFrames(1);
        ASSERT_EQ(layer->player->getCurrentPartId(), PART_BUILD_UP);
    }
    float segmentStart(const engine::Sprite* segment) const {
        return worldX(segment) - 0.5f * segment->getContentSize().width;
    }
    float segmentEnd(const engine::Sprite* segment) const {
        return worldX(segment) + 0.5f * segment->getContentSize().width;
    }
    float segmentsWidth() const {
        float total = 0;
        // Gaps are left out, so a share of this width is about the same share of the gauge.
        for (const engine::Sprite* segment : segments) total += segment->getContentSize().width;
        return total;
    }
    // How far the athlete gets in the next frame, which must match the layer's own movement: at
    // world speed 600 with a bonus of 0.1 it is 10 * 1.1 = 11.
    float nextStep() const { return (1.0f / 60) * layer->world_speed * (1 + layer->speed_bonus); }
    // The finger goes down (or up) so that the first frame it counts in finds the athlete at x.
    void pressAt(float x) {
        // With a step of 11 and x at 100 this stops once the athlete is at 89 or more, so the
        // press counts at 100 or up to a step beyond it, not before.
        ASSERT_GT(stepUntil([&] { return athleteX() + nextStep() >= x; }), 0);
        press();
    }
    void liftAt(float x) {
        ASSERT_GT(stepUntil([&] { return athleteX() + nextStep() >= x; }), 0);
        lift();
    }
    bool leftTheBuildUp() const { return layer->player->getCurrentPartId() != PART_BUILD_UP; }

    // Both point into the layer and own nothing; they hold only while the build-up part is alive.
    TrackPartBuildUp* buildUp = nullptr;
    std::vector<engine::Sprite*> segments;
};

TEST_F(GameplayLayerFieldTest, AChargeReleasedBelowHalfOnLevelOneScoresTwo) {
    // The score picks the plan: 20 gives a medium build-up of two segments, 45 a hard one of
    // three, as the tests assert.
    runOnJavelin(20);
    ASSERT_EQ(buildUp->getLevel(), PART_LEVEL_MEDIUM);
    ASSERT_EQ(segments.size(), 2u);
    pressAt(segmentStart(segments[0]) + 2);
    liftAt(segmentStart(segments[0]) + 0.4f * segmentsWidth());
    ASSERT_GT(stepUntil([&] { return leftTheBuildUp(); }), 0);
    // The press comes 2 units late and the lift up to a step late, so the fill is near 0.4 but not
    // exact. The metres are therefore checked against the fill that was read: 0.42 would give 26 *
    // 0.42 = 10.92.
    const float filled = buildUp->getFilledPercent();
    EXPECT_GT(filled, 0.39f);
    EXPECT_LT(filled, 0.45f);
    EXPECT_EQ(layer->score, 2);
    EXPECT_FLOAT_EQ(layer->player->getChargeBonus(), 26 * filled);
    EXPECT_FALSE(layer->is_finished);
}

TEST_F(GameplayLayerFieldTest, HeldIntoAGapTheAthleteFalls) {
    runOnJavelin(20);
    pressAt(segmentStart(segments[0]) + 2);
    ASSERT_GT(stepUntil([&] { return layer->is_finished; }), 0);
    // The attempt ends between the two segments, so it is the gap that fells the athlete and not
    // the end of the build-up.
    EXPECT_GT(athleteX(), segmentEnd(segments[0]));
    EXPECT_LT(athleteX(), segmentStart(segments[1]));
}

TEST_F(GameplayLayerFieldTest, AFillLeftOpenOverAGapRunsOnAcrossItAndPastHalfScoresFour) {
    runOnJavelin(20);
    // Lifted over the gap the fill stays open; pressed again beyond it, it runs on.
    pressAt(segmentStart(segments[0]) + 2);
    // One unit past the edge is already over the gap, where lifting does not close the fill, and
    // early enough to escape the fall of the test above.
    liftAt(segmentEnd(segments[0]) + 1);
    pressAt(segmentStart(segments[1]) + 2);
    liftAt(segmentStart(segments[1]) + 20);
    ASSERT_GT(stepUntil([&] { return leftTheBuildUp(); }), 0);
    EXPECT_GE(buildUp->getFilledPercent(), 0.5f);
    // The same medium level gave 2 points below half.
    EXPECT_EQ(layer->score, 4);
    EXPECT_FALSE(layer->is_finished);
}

TEST_F(GameplayLayerFieldTest, AFingerHeldPastTheBuildUpIsTooMuch) {
    // At score 0 a held finger can cross the whole build-up. With the two segments of score 20 the
    // athlete would fall in the gap before reaching the end.
    runOnJavelin(0);
    pressAt(segmentStart(segments[0]) + 2);
    ASSERT_GT(stepUntil([&] { return leftTheBuildUp(); }), 0);
    EXPECT_TRUE(layer->is_finished);
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"TOO MUCH"});
    EXPECT_EQ(hud.statusType, STATUS_FIELD_MISSED);
    // Holding too long is counted as a failed build-up; the empty gauge in the next test ends the
    // attempt too but leaves this count at 0.
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::BUILD_UP_FAILED), 1);
    EXPECT_EQ(buildUp->getEndStrip()->getColor(), (engine::Color3B{255, 42, 0}));
}

TEST_F(GameplayLayerFieldTest, AnEmptyGaugeIsMissed) {
    runOnJavelin(0);
    ASSERT_GT(stepUntil([&] { return leftTheBuildUp(); }), 0);
    EXPECT_TRUE(layer->is_finished);
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"MISSED"});
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::BUILD_UP_FAILED), 0);
    EXPECT_EQ(buildUp->getEndStrip()->getColor(), (engine::Color3B{255, 42, 0}));
}

TEST_F(GameplayLayerFieldTest, PressingOverBareGroundOfTheBuildUpEndsTheAttemptAtOnce) {
    runOnJavelin(0);
    // The test only means something while the athlete is still short of the first segment.
    ASSERT_LT(athleteX(), segmentStart(segments[0]));
    press();
    stepFrames(1);
    EXPECT_TRUE(layer->is_finished);
    EXPECT_FALSE(layer->is_part_armed);
    // Unlike a charge held too long or left empty, this fall shows no status text.
    EXPECT_TRUE(hud.statuses().empty());
}

TEST_F(GameplayLayerFieldTest, AFullLevelTwoChargeWithoutTapsThrowsEightyMetres) {
    runOnJavelin(45);
    ASSERT_EQ(buildUp->getLevel(), PART_LEVEL_HARD);
    ASSERT_EQ(segments.size(), 3u);
    // The first two segments are each lifted just over the gap behind them, so the fill stays open
    // and runs on into the next.
    for (std::size_t i = 0; i < 2; ++i) {
        pressAt(segmentStart(segments[i]) + 2);
        liftAt(segmentEnd(segments[i]) + 1);
    }
    pressAt(segmentStart(segments[2]) + 2);
    // Lifted well before the end, since a finger still down there would be too much. The fill is
    // full all the same, as the bonus of 30 below shows.
    liftAt(segmentEnd(segments[2]) - 30);
    ASSERT_GT(stepUntil([&] { return leftTheBuildUp(); }), 0);
    EXPECT_FLOAT_EQ(layer->player->getChargeBonus(), 30);
    EXPECT_EQ(layer->player->getTapBonus(), 0);
    EXPECT_EQ(layer->score, 6);

    ASSERT_GT(stepUntil([&] { return layer->javelin != nullptr; }, 120), 0);
    Javelin* thrown = layer->javelin;
    // While the javelin flies the athlete waits and the camera follows the throw.
    EXPECT_TRUE(layer->player->getIsStopped());
    EXPECT_EQ(layer->camera->getFollowing(), thrown);
    EXPECT_TRUE(hud.called("distance_mode 1"));
    layer->player_throw_javelin(10);  // a second throw while one flies is ignored
    EXPECT_EQ(layer->javelin, thrown);

    ASSERT_GT(stepUntil([&] { return thrown->isLanded(); }, 400), 0);
    // The hit plays on animation track 1, and the entry may be null, so it is checked before its
    // name is read.
    const engine::Animation* hit = thrown->getSkeleton()->getCurrent(1);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "ground_hit");
    // The charge gives 30 of the 80 and taps give none, which leaves about 50 for the bare throw.
    EXPECT_NEAR(hud.distance, 80, 8) << "about the throw, measured from the end of the throw part";
    // On landing the athlete is set exactly one layer width behind the javelin and released, so it
    // can run back into view.
    EXPECT_FLOAT_EQ(athleteX(), layer->javelin->getPositionX() - layer->getContentSize().width);
    EXPECT_FALSE(layer->player->getIsStopped());
    EXPECT_FLOAT_EQ(layer->target_world_speed, 1.8f * layer->get_speed_start());
    EXPECT_TRUE(layer->result_recorded);
    // The point the throw was measured from is dropped once the result is recorded.
    EXPECT_EQ(layer->javelin_origin, nullptr);
    // The ground went on under the flight: extra stretches of javelin field.
    const bool fieldLaid = std::any_of(layer->tracks.begin(), layer->tracks.end(),
                                       [](const Track* t) { return t->getDiscipline() == DISCIPLINE_JAVELIN_FIELD; });
    EXPECT_TRUE(fieldLaid);
    EXPECT_GT(layer->connector_counter, 1);

    // The athlete runs in, the camera takes it back, and the javelin goes once out of sight.
    ASSERT_GT(stepUntil([&] { return layer->javelin == nullptr; }, 600), 0);
    EXPECT_EQ(layer->camera->getFollowing(), layer->player);
    EXPECT_FALSE(layer->is_finished);
}

class GameplayLongJumpTest : public GameplayLayerFixture {
protected:
    void runToTheTakeOff() {
        ASSERT_NE(build(), nullptr);
        layOnly(DISCIPLINE_LONG_JUMP, 0);
        startRunning(1.8f);
        takeOffPart = partOf(PART_TAKEOFF);
        ASSERT_NE(takeOffPart, nullptr);
        // The left edge is 0.5 of the width from the middle, so 0.45 is a twentieth inside it: 20
        // units in on a part 400 wide.
        putAthleteAt(worldX(takeOffPart) - 0.45f * takeOffPart->getContentSize().width);
        stepFrames(1);
        ASSERT_EQ(layer->player->getCurrentPartId(), PART_TAKEOFF);
    }
    TrackPart* takeOffPart = nullptr;
};

TEST_F(GameplayLongJumpTest, AJumpWithoutBonusesIsSixAthleteHeightsAndLandsInTheSand) {
    runToTheTakeOff();
    TrackPartElement* mark = elementsOf(ELEMENT_TAKEOFF_BOOST).at(0);
    const float step = (1.0f / 60) * layer->world_speed * (1 + layer->speed_bonus);
    const float takeOffX = leftEdge(mark) + 3;
    // Placed one step short, so the frame in which the press counts finds the athlete exactly at
    // takeOffX, 3 units into the mark. The lengths below rely on that.
    putAthleteAt(takeOffX - step);
    press();
    stepFrames(1);
    lift();
    ASSERT_TRUE(layer->player->getIsJumping());
    EXPECT_EQ(layer->score, 1);
    EXPECT_EQ(layer->target_world_speed, 0);
    const PLAYER_ANIMATION_TYPE up = layer->player->getAnimationType();
    // Either of the two take-off animations may be picked.
    EXPECT_TRUE(up == athlete_anim::kLongJumpUp || up == athlete_anim::kLongJumpUp2) << up;
    ASSERT_NE(layer->jump_origin, nullptr);
    const float origin = layer->jump_origin->getPositionX();
    // The jump is measured from the right edge of the take-off part, not from where the athlete
    // left the ground.
    EXPECT_FLOAT_EQ(origin, worldX(takeOffPart) + 0.5f * takeOffPart->getBoundingBox().size.width);

    ASSERT_GT(stepUntil([&] { return !layer->player->getIsJumping(); }, 120), 0);
    const float length = athleteX() - takeOffX;
    EXPECT_NEAR(length, 6 * layer->getGeometry().playerSide(), 0.05f);
    // A jump without bonuses is 4 metres, less what was given away before the line. The gap is
    // divided by 2.7 before conversion: 270 units short goes in as 100, and if that came to 0.3
    // metres the display would read 3.7.
    EXPECT_NEAR(hud.distance, 4.0f - layer->convert_pixels_to_meters((origin - takeOffX) / 2.7f), 0.001f);
    EXPECT_TRUE(layer->result_recorded);
    EXPECT_EQ(layer->jump_origin, nullptr);
    int sandMarks = 0;
    for (const Track* track : layer->tracks) {
        // The marks are recognised by their z order alone, 99 on a track for sand and 999 in the
        // world for dust, so a change to either order must be made here too.
        for (const engine::Node* child : track->getChildren()) sandMarks += child->getLocalZOrder() == 99;
    }
    EXPECT_EQ(sandMarks, 1);
    int dust = 0;
    for (const engine::Node* child : layer->world->getChildren()) dust += child->getLocalZOrder() == 999;
    EXPECT_EQ(dust, 10);
    // The flight animation slows the world at the landing, then gets the athlete running.
    ASSERT_GT(stepUntil([&] { return layer->player->getAnimationType() == athlete_anim::kRun; }, 300), 0);
    EXPECT_FALSE(layer->is_finished);
}

TEST_F(GameplayLongJumpTest, RunningIntoTheSandWithoutATakeOffIsAFoul) {
    runToTheTakeOff();
    // No press is made, so the athlete runs off the take-off part and the attempt ends in the sand
    // pit.
    ASSERT_GT(stepUntil([&] { return layer->is_finished; }, 240), 0);
    EXPECT_EQ(layer->player->getCurrentPartId(), PART_SAND_PIT);
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"MISSED"});
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::LONG_JUMP_FAILED), 1);
}

}  // namespace
