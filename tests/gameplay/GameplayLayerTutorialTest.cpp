// The tutorial run played through: it stops at each speed-up mark and hurdle until a
// tap, asks for a hold at the build-up and a release before its end, and reports the
// finish; a finger already down at a stop does not count, and nothing can fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/gameplay/Gameplay_tutorial_delegate.h"
#include "game/themes/Theme.h"
#include "game/track/Track.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

// Plays the tutorial as a learner would and records what the overlay is asked to show. The
// recorder keeps the message on display apart from the full list of messages: the test reads the
// first to choose its next gesture and the second to check the whole order at the end. The run
// halts at each stop until the right gesture comes, so the frame loop, the text on display and the
// finger's state drive one another.
class RecordingOverlay : public Gameplay_tutorial_delegate {
public:
    void enable_black_lines(bool) override { ++bandsShown; }
    void disable_black_lines(bool) override { ++bandsHidden; }
    void enable_message_text(const std::string& text, bool) override {
        messages.push_back(text);
        showing = text;
    }
    // Clears only the text on display; the list stays, so hidden messages still count in the final
    // comparison.
    void disable_message_text(bool) override { showing.clear(); }
    void enable_tap_circle_effect() override { ++circles; }
    void show_dont_tap_now() override { ++dontTapNow; }

    std::vector<std::string> messages;
    std::string showing;
    int bandsShown = 0;
    int bandsHidden = 0;
    int circles = 0;
    int dontTapNow = 0;
};

class GameplayLayerTutorialTest : public gameplay_testing::GameplayLayerFixture {
protected:
    void SetUp() override {
        GameplayLayerFixture::SetUp();
        // A skip in the base set-up returns from that function only, so it has to be asked for
        // here before anything is built.
        if (IsSkipped()) return;
        // Must come before the build, which lays the tutorial track according to this flag. The
        // overlay is joined on afterwards because the layer has to exist first.
        Game::getInstance()->setIsTutorial(true);
        ASSERT_NE(build(), nullptr);
        layer->tutorial_delegate = &overlay;
    }
    RecordingOverlay overlay;
};

TEST_F(GameplayLayerTutorialTest, EachStopWaitsForItsGestureUpToTheFinish) {
    EXPECT_EQ(layer->theme->getType(), THEME_RIO_DE_JANEIRO);
    ASSERT_EQ(layer->tracks.size(), 1u);
    EXPECT_EQ(layer->tracks[0]->getDiscipline(), DISCIPLINE_TUTORIAL);
    EXPECT_EQ(Game::getInstance()->getTutorialStep(), 1);
    layer->start();
    EXPECT_FLOAT_EQ(layer->target_world_speed, 1.5f * layer->get_speed_start());
    bool holding = false;
    // The limit of 7200 frames is two minutes of play, so a stop that never lets go fails the
    // checks below instead of hanging the test.
    for (int frame = 0; frame < 60 * 120 && sceneDelegate.tutorialsCompleted == 0; ++frame) {
        stepFrames(1);
        // Acts only when the run is both waiting and halted; on other frames a touch would come
        // too early.
        if (!layer->tutorial_waiting || !layer->is_paused) continue;
        if (overlay.showing == "TAP TO BOOST" || overlay.showing == "TAP TO JUMP") {
            const float x = athleteX();
            stepFrames(20);  // the run waits
            // Exact equality is meant: a halted run may not move the athlete at all.
            EXPECT_EQ(athleteX(), x);
            tap(270, 480);
        } else if (overlay.showing == "HOLD TO CHARGE" && !holding) {
            // The holding flag lets the finger go down once, although the same text can still be
            // showing on later frames.
            press();
            holding = true;
        } else if (overlay.showing == "RELEASE!" && holding) {
            stepFrames(20);  // a finger kept down keeps the run waiting
            EXPECT_TRUE(layer->is_paused);
            lift();
            holding = false;
        }
    }
    EXPECT_EQ(sceneDelegate.tutorialsCompleted, 1);
    EXPECT_TRUE(layer->is_finished);
    EXPECT_TRUE(layer->tutorial_build_up_done);
    EXPECT_EQ(overlay.messages, (std::vector<std::string>{"TAP TO BOOST", "TAP TO JUMP", "TAP TO BOOST", "TAP TO JUMP",
                                                          "HOLD TO CHARGE", "RELEASE!"}));
    EXPECT_EQ(overlay.circles, 5) << "no circle with RELEASE!";
    // Starting from step 1, the six messages each move the tutorial on by one, which ends at 7.
    EXPECT_EQ(Game::getInstance()->getTutorialStep(), 7);
    EXPECT_EQ(sceneDelegate.fallsStarted, 0);
    // Two boosts and two jumps count as perfect taps; the hold and the release add nothing.
    EXPECT_EQ(layer->perfect_streak, 4);
}

TEST_F(GameplayLayerTutorialTest, AFingerAlreadyDownAtAStopDoesNotCountAndEarlyTapsAreTold) {
    layer->start();
    // The start part has been left but the first stop is not reached yet, so a tap here is an
    // early one.
    ASSERT_GT(stepUntil([&] { return layer->player->getPreviousPartId() == PART_TUTORIAL_START; }, 600), 0);
    tap(270, 480);
    EXPECT_EQ(overlay.dontTapNow, 1);
    press();  // held from before the stop
    ASSERT_GT(stepUntil([&] { return layer->tutorial_waiting; }, 600), 0);
    stepFrames(30);
    EXPECT_TRUE(layer->tutorial_waiting) << "a fresh tap is needed";
    // The old touch has to end, and a frame has to pass, before the next tap can count as a new
    // one.
    lift();
    stepFrames(1);
    tap(270, 480);
    EXPECT_FALSE(layer->tutorial_waiting);
    EXPECT_FALSE(layer->is_paused);
}

}  // namespace
