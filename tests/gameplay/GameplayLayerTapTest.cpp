// Taps on the speed-up marks and hurdle marks of scripted attempts, marks run past
// untapped, hurdles knocked over or brushed, and what a fall stores and reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/track/Hardle.h"
#include "game/track/Track.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

using gameplay_testing::GameplayLayerFixture;

// Plays scripted attempts on the gameplay layer and checks how touches, marks and hurdles are
// judged. Typically a test builds the layer, starts the run at a multiple of the start speed, puts
// the athlete just short of a chosen point and steps frames by hand. The outcome is read from the
// layer's own fields, the recorded HUD and scene calls, the sounds played and the counts in
// Progress. The order matters: elements can be looked up once build() has laid the track, and tap
// positions depend on the speed that startRunning() sets.
class GameplayLayerTapTest : public GameplayLayerFixture {
protected:
    // How far the athlete moves in the next frame.
    float nextStep() const { return (1.0f / 60) * layer->world_speed * (1 + layer->speed_bonus); }
    // A tap judged with the athlete at x: it is put so that the frame's run brings it there.
    void tapAt(float x) {
        // The start point is worked out from the speed before the frame. At a world speed of 600
        // with no bonus a frame covers 10, so a tap at 1000 starts from 990. The press comes
        // before the frame so that this frame judges it, and the lift comes after it so that the
        // next call is a fresh touch.
        putAthleteAt(x - nextStep());
        press();
        stepFrames(1);
        lift();
    }
    bool played(const std::string& sound) const {
        const auto sounds = soundsPlayed();
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }
    // Counts the direct children of the tracks drawn at z order 9999, adding each comparison as 0
    // or 1. A tap effect is recognised by that z order alone, so another direct child given the
    // same order would be counted too.
    int tapEffects() const {
        int bars = 0;
        for (const Track* track : layer->tracks) {
            for (const engine::Node* child : track->getChildren()) bars += child->getLocalZOrder() == 9999;
        }
        return bars;
    }
    // A stored best time for the running track makes the layer open with hurdles, which the second
    // assertion confirms. The time has to be stored before build(), as the first track is chosen
    // there. The helper returns void because the ASSERT macros need that.
    void runOnHurdles() {
        Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1000);
        ASSERT_NE(build(), nullptr);
        ASSERT_EQ(layer->tracks[0]->getDiscipline(), DISCIPLINE_HURDLES);
        startRunning(1.5f);
    }
};

TEST_F(GameplayLayerTapTest, APerfectTapSpeedsUpScoresTwoAndSpendsStripAndMark) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    TrackPartElement* strip = elementsOf(ELEMENT_BOOST_PERFECT).at(0);
    TrackPartElement* mark = elementsOf(ELEMENT_BOOST).at(0);
    // Two units inside the strip's left edge, where strip and mark overlap; the strip decides the
    // judgement.
    tapAt(leftEdge(strip) + 2);

    const float S = layer->get_speed_start();
    // The new target is the current speed plus a quarter of the start speed: a run at 1.5 S aims
    // for 1.75 S. The rate of 0.8 checked next is ten times that of a good tap, so a perfect tap
    // is felt much sooner.
    EXPECT_FLOAT_EQ(layer->target_world_speed, layer->world_speed + 0.25f * S);
    EXPECT_FLOAT_EQ(layer->world_speed_rate, 0.8f);
    EXPECT_EQ(layer->score, 2);
    // One tap spends both elements. If the mark stayed active, running past it would end the
    // attempt as a miss.
    EXPECT_FALSE(strip->isActive());
    EXPECT_FALSE(mark->isActive());
    EXPECT_EQ(strip->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"PERFECT!"});
    EXPECT_EQ(hud.statusType, STATUS_FIELD_PERFECT);
    EXPECT_TRUE(played("perfect_dash_1"));
    EXPECT_EQ(layer->perfect_streak, 1);
    EXPECT_EQ(tapEffects(), 1);
    EXPECT_FALSE(layer->is_touching) << "the tap is used up";
    EXPECT_EQ(hud.scoreText, "2");

    // Running on past the spent mark is no miss.
    ASSERT_GT(stepUntil([&] { return athleteX() > rightEdge(mark) + 10; }, 60), 0);
    EXPECT_FALSE(layer->is_finished);
}

TEST_F(GameplayLayerTapTest, AGoodTapScoresOneAndASecondTapOnTheSpentMarkChangesNothing) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    TrackPartElement* strip = elementsOf(ELEMENT_BOOST_PERFECT).at(0);
    TrackPartElement* mark = elementsOf(ELEMENT_BOOST).at(0);
    // Guards the layout the test relies on: the tap 4 units into the mark must be well clear of
    // the strip, or it would be judged perfect.
    ASSERT_LT(leftEdge(mark) + 20, leftEdge(strip));
    tapAt(leftEdge(mark) + 4);

    const float S = layer->get_speed_start();
    // A good tap adds 0.15 of the start speed, so a run at 1.5 S aims for 1.65 S.
    EXPECT_FLOAT_EQ(layer->target_world_speed, layer->world_speed + 0.15f * S);
    EXPECT_FLOAT_EQ(layer->world_speed_rate, 0.08f);
    EXPECT_EQ(layer->score, 1);
    EXPECT_FALSE(mark->isActive());
    EXPECT_FALSE(strip->isActive());
    EXPECT_TRUE(hud.statuses().empty());
    EXPECT_TRUE(played("dash"));
    EXPECT_EQ(layer->perfect_streak, 0);

    const float target = layer->target_world_speed;
    stepFrames(1);
    // Adding the step that tapAt() takes off again leaves the athlete where it is. From 500 with a
    // step of 10 the tap is aimed at 510 and the athlete is put back at 500, so the run goes on
    // without a jump.
    tapAt(athleteX() + nextStep());  // still on the spent mark
    EXPECT_EQ(layer->score, 1);
    // Compared exactly, because a tap that changes nothing must not work the target out again.
    EXPECT_EQ(layer->target_world_speed, target);
    EXPECT_FALSE(layer->is_finished);
    EXPECT_EQ(tapEffects(), 1) << "a spent mark draws no tap effect";
}

TEST_F(GameplayLayerTapTest, ATapOnBareTrackInAJudgedPartIsAFallThatSaysWhy) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    TrackPartElement* mark = elementsOf(ELEMENT_BOOST).at(0);
    // The part is needed for its own extent, as the tap has to land on the same part as the mark
    // but off the mark itself. The check of the id makes sure that it is a part where taps are
    // judged.
    const TrackPart* part = static_cast<const TrackPart*>(mark->getParent());
    ASSERT_EQ(part->getTrackpart_id(), PART_RUN_ELEMENT);
    // A part's position is its middle, so this is a twentieth of its width in from the left edge.
    // For a part 1000 wide centred at 3000 the tap falls at 2550, with the left edge at 2500.
    tapAt(worldX(part) - 0.45f * part->getContentSize().width);

    EXPECT_TRUE(layer->is_finished);
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"TOO EARLY!"}) << "the mark was still ahead";
    EXPECT_EQ(hud.statusType, STATUS_FIELD_MISSED);
    EXPECT_EQ(tapEffects(), 1);
    // A fall is counted twice over, in the overall count and under the discipline being run.
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::GAME_OVERS), 1);
    EXPECT_EQ(Progress::getInstance().gameOvers(DISCIPLINE_RUNNING), 1);
    EXPECT_EQ(sceneDelegate.fallsStarted, 1);
    EXPECT_TRUE(hud.called("score_hide 1"));
    EXPECT_TRUE(hud.called("timer_hide 0"));
    EXPECT_TRUE(hud.called("timer_pause"));
    EXPECT_TRUE(played("fall_down"));
    EXPECT_EQ(layer->player->getAnimationType(), athlete_anim::kFallSlow) << "1.5 start speeds falls slowly";

    // At the fall's "stop" the world halts and the scene hears of the end.
    ASSERT_GT(stepUntil([&] { return !sceneDelegate.gameOvers.empty(); }, 180), 0);
    EXPECT_EQ(sceneDelegate.gameOvers, std::vector<int>{0});
    EXPECT_EQ(layer->target_world_speed, 0);
    EXPECT_TRUE(played("fall_down_fans"));
    // Touches after the end change nothing.
    press();
    stepFrames(1);
    EXPECT_FALSE(layer->is_touching);
}

// Just past a mark already tapped, a second tap is too late for it.
TEST_F(GameplayLayerTapTest, ATapOnBareTrackJustPastAMarkIsTooLate) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    TrackPartElement* mark = elementsOf(ELEMENT_BOOST).at(0);
    // This tap spends the mark, so the athlete can go beyond it without a miss. The second tap is
    // then judged as a tap on bare track behind a mark.
    tapAt(leftEdge(mark) + 4);
    ASSERT_FALSE(layer->is_finished);
    tapAt(rightEdge(mark) + 6);
    EXPECT_TRUE(layer->is_finished);
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"TOO LATE!"});
}

TEST_F(GameplayLayerTapTest, AMarkRunPastUntappedIsMissedTheFrameTheAthletePassesItsFarEdge) {
    ASSERT_NE(build(), nullptr);
    startRunning(2.0f);
    TrackPartElement* mark = elementsOf(ELEMENT_BOOST).at(0);
    putAthleteAt(leftEdge(mark) - 30);
    // The wait also ends when the attempt finishes, so a miss that came too early stops it here
    // and fails the next check. A result above 0 means that the condition was met within the given
    // number of frames.
    ASSERT_GT(stepUntil([&] { return layer->is_finished || athleteX() > worldX(mark); }, 120), 0);
    EXPECT_FALSE(layer->is_finished) << "past the middle the mark is still there to tap";
    // Either event ends the wait, and both are then expected to be true. That pins them to one
    // frame: a miss a frame early would leave the athlete short of the edge, and one a frame late
    // would leave the attempt unfinished.
    ASSERT_GT(stepUntil([&] { return layer->is_finished || athleteX() > rightEdge(mark); }, 120), 0);
    EXPECT_GT(athleteX(), rightEdge(mark));
    EXPECT_TRUE(layer->is_finished) << "the same frame";
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"MISSED"});
    EXPECT_EQ(hud.statusType, STATUS_FIELD_MISSED);
    EXPECT_EQ(layer->player->getAnimationType(), athlete_anim::kFallNormal) << "2 start speeds falls hard";
}

// Every point of a mark the player sees can be tapped, its right half and the right
// half of its strip too, up to the last point the athlete stands on it.
TEST_F(GameplayLayerTapTest, TheRightHalfOfAMarkAndOfItsStripIsJudgedNotMissed) {
    struct Case {
        const char* where;
        bool onStrip;
        float fromRightEdge;  // how far before the right edge the tap is judged
        int score;
        std::vector<std::string> statuses;
    };
    const Case cases[] = {
        {"the strip's right end", true, 0.5f, 2, {"PERFECT!"}},
        {"the mark's right end", false, 0.5f, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The HUD record outlives the layer, so it is emptied for each case. Otherwise the
        // PERFECT! of the first case would still be there when the second expects no status.
        hud.calls.clear();
        // There is no layer on the first pass; on the second the old one is taken out before a new
        // one is built.
        if (layer) layer->removeFromParent();
        ASSERT_NE(build(), nullptr);
        startRunning(1.5f);
        TrackPartElement* strip = elementsOf(ELEMENT_BOOST_PERFECT).at(0);
        TrackPartElement* mark = elementsOf(ELEMENT_BOOST).at(0);
        // The strip must end well before the mark does, or the tap half a unit from the mark's end
        // would land on the strip and score 2.
        ASSERT_GT(rightEdge(mark), rightEdge(strip) + 10);
        tapAt((c.onStrip ? rightEdge(strip) : rightEdge(mark)) - c.fromRightEdge);
        EXPECT_FALSE(layer->is_finished);
        EXPECT_EQ(layer->score, c.score);
        EXPECT_EQ(hud.statuses(), c.statuses);
        // Running on shows that the tap really spent the mark: one left active would be missed at
        // its right edge.
        ASSERT_GT(stepUntil([&] { return athleteX() > rightEdge(mark) + 10; }, 60), 0);
        EXPECT_FALSE(layer->is_finished);
    }
}

TEST_F(GameplayLayerTapTest, APerfectTapAfterAGoodOneStartsTheStreakAgain) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    const auto strips = elementsOf(ELEMENT_BOOST_PERFECT);
    const auto marks = elementsOf(ELEMENT_BOOST);
    // Two points for the first strip, one for the second mark and two for the third strip make the
    // score of 5. The good tap in the middle is what breaks the streak.
    tapAt(leftEdge(strips.at(0)) + 2);
    tapAt(leftEdge(marks.at(1)) + 4);
    tapAt(leftEdge(strips.at(2)) + 2);
    EXPECT_EQ(layer->score, 5);
    std::vector<std::string> perfect;
    for (const std::string& s : soundsPlayed()) {
        // Searching backwards from position 0 can match only at the start of the string, so this
        // keeps the names that begin with the prefix, whatever number follows.
        if (s.rfind("perfect_dash", 0) == 0) perfect.push_back(s);
    }
    // The number in the sound's name follows the streak, so the same sound twice means that the
    // second perfect tap counted as a first one.
    EXPECT_EQ(perfect, (std::vector<std::string>{"perfect_dash_1", "perfect_dash_1"}));
    EXPECT_FALSE(layer->is_finished);
}

TEST_F(GameplayLayerTapTest, ATapOnTheLastMarkOfTheRunShowsTheTimer) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    TrackPartElement* strip = elementsOf(ELEMENT_BOOST_PERFECT).back();
    // The flag for the last element belongs to the part that holds the strip, not to the strip.
    auto* last = static_cast<TrackPart*>(strip->getParent());
    ASSERT_TRUE(last->getIsLastElementPart());
    // Emptied just before the tap, so that a timer_show found afterwards comes from this tap and
    // not from the start of the run.
    hud.calls.clear();
    tapAt(leftEdge(strip) + 2);
    EXPECT_FALSE(last->getIsLastElementPart());
    EXPECT_TRUE(hud.called("timer_show 1"));
}

TEST_F(GameplayLayerTapTest, AHurdleReachedWhileRunningFallsOverAndEndsTheAttempt) {
    runOnHurdles();
    auto* hurdle = static_cast<Hardle*>(elementsOf(ELEMENT_HURDLE_BAR).at(0));
    // No tap is made, so the athlete arrives at the bar still running, which is what knocks the
    // hurdle over.
    putAthleteAt(leftEdge(hurdle) - 40);
    ASSERT_GT(stepUntil([&] { return layer->is_finished; }, 60), 0);
    EXPECT_TRUE(hurdle->isFallen());
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"MISSED"});
    EXPECT_EQ(Progress::getInstance().gameOvers(DISCIPLINE_HURDLES), 1);
}

TEST_F(GameplayLayerTapTest, OverTheBarTheHurdleOnlyWobbles) {
    runOnHurdles();
    auto* hurdle = static_cast<Hardle*>(elementsOf(ELEMENT_HURDLE_BAR).at(0));
    // The next frame carries the athlete 1 unit past the hurdle's left edge. With the edge at 1000
    // and a step of 10 it goes from 991 to 1001, so the hurdle is met in exactly the one frame
    // stepped.
    putAthleteAt(leftEdge(hurdle) - nextStep() + 1);
    // The animation is set by hand, since what happens at the bar depends on the phase of the jump
    // the athlete is in.
    layer->player->setAnimationByType(athlete_anim::kHurdleFly, false);
    stepFrames(1);
    EXPECT_TRUE(hurdle->isCollided());
    EXPECT_FALSE(hurdle->isFallen());
    EXPECT_FALSE(layer->is_finished);

    // Rising and landing over the bar do nothing at all.
    auto* next = static_cast<Hardle*>(elementsOf(ELEMENT_HURDLE_BAR).at(1));
    // Both phases can be tried on the same hurdle because neither may leave a trace on it. The
    // first hurdle would not do here, as it has already been brushed.
    for (PLAYER_ANIMATION_TYPE a : {athlete_anim::kHurdleJumpUp, athlete_anim::kHurdleLand}) {
        putAthleteAt(leftEdge(next) - nextStep() + 1);
        layer->player->setAnimationByType(a, false);
        stepFrames(1);
        EXPECT_FALSE(next->isCollided() || next->isFallen() || layer->is_finished) << a;
    }
}

TEST_F(GameplayLayerTapTest, InAGoldRushAHurdleCanBeKnockedOverButDoesNotWobble) {
    // Set before build(), so that the layer is made for the gold rush from the start.
    Game::getInstance()->setIsGoldRush(true);
    ASSERT_NE(build(), nullptr);
    startRunning(2.0f);
    const auto hurdles = elementsOf(ELEMENT_HURDLE_BAR);
    ASSERT_GE(hurdles.size(), 13u);
    auto* brushed = static_cast<Hardle*>(hurdles[0]);
    putAthleteAt(leftEdge(brushed) - nextStep() + 1);
    layer->player->setAnimationByType(athlete_anim::kHurdleFly, false);
    stepFrames(1);
    EXPECT_FALSE(brushed->isCollided());
    EXPECT_FALSE(layer->is_finished);

    auto* knocked = static_cast<Hardle*>(hurdles[1]);
    putAthleteAt(leftEdge(knocked) - nextStep() + 1);
    // Back to the running animation, which turns the brush of the first hurdle into a knock at the
    // second.
    layer->player->setAnimationByType(athlete_anim::kRun, true);
    stepFrames(1);
    EXPECT_TRUE(knocked->isFallen());
    EXPECT_TRUE(layer->is_finished);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.2f) << "the gold rush music drops";
    ASSERT_GT(stepUntil([&] { return !sceneDelegate.goldRushEnds.empty(); }, 180), 0);
    // The false says that the gold rush ended in a fall. It is reported through its own call, so
    // the ordinary game over must stay empty.
    EXPECT_EQ(sceneDelegate.goldRushEnds, std::vector<bool>{false});
    EXPECT_TRUE(sceneDelegate.gameOvers.empty());
}

TEST_F(GameplayLayerTapTest, AStripTapJumpsTheHurdleAndTheBarIsPassedBeforeTheLanding) {
    runOnHurdles();
    TrackPartElement* strip = elementsOf(ELEMENT_HURDLE_PERFECT).at(0);
    TrackPartElement* mark = elementsOf(ELEMENT_HURDLE).at(0);
    auto* hurdle = static_cast<Hardle*>(elementsOf(ELEMENT_HURDLE_BAR).at(0));
    tapAt(leftEdge(strip) + 2);
    EXPECT_EQ(layer->score, 2);
    EXPECT_FALSE(strip->isActive());
    EXPECT_FALSE(mark->isActive());
    EXPECT_EQ(hud.statuses(), std::vector<std::string>{"PERFECT!"});
    EXPECT_TRUE(played("jump"));
    EXPECT_EQ(layer->player->getAnimationType(), athlete_anim::kHurdleJumpUp);
    // A perfect hurdle tap adds 0.15 of the start speed, less than the 0.25 of a perfect speed-up
    // tap.
    EXPECT_FLOAT_EQ(layer->target_world_speed, layer->world_speed + 0.15f * layer->get_speed_start());

    // The running animation returns only when the jump is over, so the position then tells where
    // the athlete landed.
    ASSERT_GT(stepUntil([&] { return layer->player->getAnimationType() == athlete_anim::kRun; }, 120), 0);
    EXPECT_GT(athleteX(), rightEdge(hurdle)) << "landed behind the bar";
    EXPECT_FALSE(hurdle->isFallen());
    EXPECT_FALSE(layer->is_finished);
}

TEST_F(GameplayLayerTapTest, ATapAnywhereOnAHurdleStripJumpsInTimeAtEverySpeed) {
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1000);
    // From the start speed (time scale 1.2) to start + max speed (time scale 3.2).
    for (const float startSpeeds : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f}) {
        // The two ends of the strip are the earliest and the latest perfect take-off. With six
        // speeds that makes twelve jumps, each on a newly built layer.
        for (const bool stripLeftEdge : {true, false}) {
            if (layer) layer->removeFromParent();
            ASSERT_NE(build(), nullptr);
            startRunning(startSpeeds);
            TrackPartElement* strip = elementsOf(ELEMENT_HURDLE_PERFECT).at(0);
            auto* hurdle = static_cast<Hardle*>(elementsOf(ELEMENT_HURDLE_BAR).at(0));
            tapAt(stripLeftEdge ? leftEdge(strip) + 1 : rightEdge(strip) - 1);
            ASSERT_EQ(layer->player->getAnimationType(), athlete_anim::kHurdleJumpUp);
            const int frames = stepUntil(
                [&] {
                    // Repeated before each frame's check, because the tap has raised the target
                    // speed and the jump is to be measured at the speed under test.
                    layer->change_world_speed_to(startSpeeds * layer->get_speed_start(), 1.0f);  // no help from the tap
                    return layer->is_finished || layer->player->getAnimationType() == athlete_anim::kRun;
                },
                120);
            ASSERT_GT(frames, 0);
            EXPECT_FALSE(layer->is_finished) << startSpeeds << " start speeds, left edge " << stripLeftEdge;
            EXPECT_FALSE(hurdle->isFallen());
            EXPECT_GT(athleteX(), rightEdge(hurdle)) << "back on its feet behind the bar";
        }
    }
}

TEST_F(GameplayLayerTapTest, AFallOnAnExtraStretchOfJavelinFieldCountsForTheJavelin) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    layer->player->setDiscipline(DISCIPLINE_JAVELIN_FIELD);
    // Called directly, with no frame after the discipline was set, since a frame may give the
    // player the track's discipline again. The fall is booked by what the player holds, not by the
    // track that was laid.
    layer->player_fall();
    EXPECT_EQ(Progress::getInstance().gameOvers(DISCIPLINE_JAVELIN), 1);
    EXPECT_EQ(Progress::getInstance().gameOvers(DISCIPLINE_JAVELIN_FIELD), 1)
        << "the extra field counts as javelin throw";
}

}  // namespace
