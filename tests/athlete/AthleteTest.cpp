// The athlete with the real skeleton under the headless director: animation tracks as
// the gameplay uses them, the look of the run at each speed, the javelin and the outfit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SkeletonNode.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/shop/ShopManager.h"
#include "tests/fixtures/GameFixture.h"

namespace {

constexpr float kStart = 270;  // the 9:16 box of a 540-wide screen: 0.5 × its width
// This makes 675, so the run look reaches its limit at a speed of 270 + 675 = 945.
constexpr float kMax = kStart * 2.5f;
constexpr float kSide = 115;

class AthleteTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "no built assets";
        // The skeleton has to be in the cache before the athlete is created;
        // AthleteWithoutSkeletonTest below shows what happens otherwise.
        SpaceDirector::getInstance()->preload_spine_json_data(Player::kSkeletonName);
        player = Player::createWithSize({kSide, kSide});
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->getSkeleton(), nullptr);
        // With the anchor at the bottom centre the position is where the athlete stands, so y =
        // 400 is the ground the hop tests return to.
        player->setAnchorPoint({0.5f, 0});
        player->setPosition(200, 400);
        player->setSpeedStart(kStart);
        player->setSpeedMax(kMax);
        scene->addChild(player);
    }

    // An animation runs on the track with the number of its type, so playing(15) asks for the
    // running loop. An empty string means the track is free.
    std::string playing(int track) const {
        const engine::Animation* animation = player->getSkeleton()->getCurrent(track);
        return animation ? animation->name : "";
    }
    // Reads the bone's setup rotation, not the animated one, so a running animation does not
    // disturb the value.
    float lean() const { return player->getSkeleton()->getBoneSetupRotation("body_controller"); }

    Player* player = nullptr;
};

TEST_F(AthleteTest, StartsStoppedAndIdleWithASkeletonAsTallAsItself) {
    EXPECT_TRUE(player->getIsStopped());
    EXPECT_EQ(player->getAnimationType(), 1);
    EXPECT_EQ(playing(1), "00_idle_default");
    EXPECT_EQ(player->getOpacity(), 0);
    EXPECT_EQ(player->getCurrentPartId(), -1);
    EXPECT_EQ(player->getPreviousPartId(), -1);
    // The idle animation started at creation would change the measured height, so the tracks are
    // stopped and the pose refreshed first.
    player->stopAnimations();
    player->getSkeleton()->update(0);
    EXPECT_NEAR(player->getSkeleton()->getSkeletonBoundingBox().size.height, kSide, 0.5f);
    ASSERT_NE(player->getTriangle(), nullptr);
    EXPECT_NEAR(player->getTriangle()->getBoundingBox().size.height, 0.1f * kSide, 0.01f);
    EXPECT_EQ(player->getTriangle()->getColor(), (engine::Color3B{0, 0, 0}));
}

TEST_F(AthleteTest, HurdleJumpPlaysOverTheRunningLoopAndReportsItsOwnType) {
    player->setAnimationByType(15, true);
    std::vector<int> ended;
    player->setAnimationByType(36, false, [&](int type) { ended.push_back(type); });
    EXPECT_EQ(playing(15), "03_run");
    EXPECT_EQ(playing(36), "06_jup_over_hurdle");
    EXPECT_EQ(player->getNumberOfRunningActions(), 1) << "the hop";

    // At a sixtieth of a second per frame 70 frames are 1.17 s, enough for the hop to finish.
    stepFrames(70);  // the hop takes 1.05 s at the time scale of 1 the athlete starts with
    EXPECT_EQ(ended, std::vector<int>{36});
    EXPECT_EQ(playing(36), "");
    EXPECT_EQ(playing(15), "03_run") << "the loop underneath keeps running";
    EXPECT_FLOAT_EQ(player->getPositionY(), 400) << "the hop lands where it left";
}

TEST_F(AthleteTest, PoseReplacingAnimationsClearEveryTrackFirst) {
    // Both lower tracks are started again in each round, because the type tested before has just
    // cleared them.
    for (int type : {8, 23, 24, 25, 26, 27, 28, 29, 47}) {
        player->setAnimationByType(15, true);
        player->setAnimationByType(46, true);
        player->setAnimationByType(type, false);
        EXPECT_EQ(playing(15), "") << type;
        EXPECT_EQ(playing(46), "") << type;
        EXPECT_EQ(playing(type), Game::get_player_animation_name_by_Type(type)) << type;
    }
    // An overlay type does not.
    player->setAnimationByType(15, true);
    player->setAnimationByType(34, false);
    EXPECT_EQ(playing(15), "03_run");
}

TEST_F(AthleteTest, FallReportsItsStopEventAndEndWithItsType) {
    player->setAnimationByType(15, true);
    std::vector<std::pair<int, std::string>> events;
    std::vector<int> ended;
    // The first callback hears the end of the animation, the second the events inside it. Both are
    // given the type, so one handler can serve several animations.
    player->setAnimationByType(
        26, false, [&](int type) { ended.push_back(type); },
        [&](int type, const std::string& name) { events.emplace_back(type, name); });
    EXPECT_EQ(playing(15), "");
    stepFrames(90);
    // Comparing the whole list also proves that the event is reported once, not once per frame.
    EXPECT_EQ(events, (std::vector<std::pair<int, std::string>>{{26, "stop"}}));
    EXPECT_EQ(ended, std::vector<int>{26});
}

TEST_F(AthleteTest, OnlyTheChainStartedLastHearsTheEnd) {
    int firstChain = 0, secondChain = 0;
    player->setAnimationByType(36, false, [&](int) { ++firstChain; });
    // The athlete keeps one end callback, and this call replaces the one given with type 36. Track
    // 36 still plays on, so its end goes to the new callback as well and the count reaches 2.
    player->setAnimationByType(43, false, [&](int) { ++secondChain; });
    stepFrames(60);
    EXPECT_EQ(firstChain, 0);
    EXPECT_EQ(secondChain, 2) << "both tracks end and the stored callback hears each";
}

TEST_F(AthleteTest, AnEndCallbackMayStartTheNextAnimation) {
    // Start run, then the loop: the callback replaces itself while it runs.
    player->setAnimationByType(16, false, [this](int type) {
        // This call comes without a callback and so drops the one that is running. The athlete has
        // to keep the function alive until it returns. The check on the type limits the follow-up
        // to the end of the start run.
        if (type == 16) player->setAnimationByType(15, true);
    });
    stepFrames(60);
    EXPECT_EQ(player->getAnimationType(), 15);
    EXPECT_EQ(playing(15), "03_run");
    EXPECT_EQ(playing(16), "");
}

// Types 0 and 49 lie just outside the valid range. Each logs one line and is still stored as the
// current type, while the loop already playing goes on.
TEST_F(AthleteTest, ATypeWithoutAnimationChangesNoTrack) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    player->setAnimationByType(15, true);
    player->setAnimationByType(49, true);
    player->setAnimationByType(0, false);
    // The sink refers to a local vector, so the previous one has to be back before the test ends.
    engine::setLogSink(previous);
    EXPECT_EQ(player->getAnimationType(), 0);
    EXPECT_EQ(playing(15), "03_run");
    EXPECT_EQ(lines.size(), 2u);
    stepFrames(2);
}

// With f = (v - start) / max held between 0 and 1, the time scale is 1.2 + 2f and the lean -40f.
// For v = 270 + 337.5 f is 0.5, which gives 2.2 and -20; for v = 135 it would be -0.5 and is held
// at 0.
TEST_F(AthleteTest, RunLookFollowsTheSpeedBetweenStartAndStartPlusMax) {
    struct Case {
        float v, timeScale, lean;
    };
    const Case cases[] = {
        {0, 1.2f, 0},                    // standing
        {kStart, 1.2f, 0},               // upright at the start speed
        {kStart + kMax / 2, 2.2f, -20},  // half way
        {kStart + kMax, 3.2f, -40},      // flat out
        {kStart + 2 * kMax, 3.2f, -40},  // no further than flat out
        {kStart / 2, 1.2f, 0},           // no backward lean when slower than the start
    };
    for (const Case& c : cases) {
        player->setSpeedStep(c.v);
        EXPECT_FLOAT_EQ(player->getTimeScale(), c.timeScale) << c.v;
        // The scale is kept by the athlete and handed on to its skeleton, and the two have to
        // agree.
        EXPECT_FLOAT_EQ(player->getSkeleton()->getTimeScale(), c.timeScale) << c.v;
        EXPECT_FLOAT_EQ(lean(), c.lean) << c.v;
    }
    // Standing still after a sprint: whatever the stored step, upright and slow.
    player->setSpeedStep(kStart + kMax);
    player->setSpeedStep(0);
    EXPECT_FLOAT_EQ(player->getTimeScale(), 1.2f);
    EXPECT_FLOAT_EQ(lean(), 0);
}

TEST_F(AthleteTest, RunLookCalmsDownByItselfInFlight) {
    for (int type : {21, 23, 25, 26, 27, 42, 43, 44, 47}) {
        // Returning to the running loop ends the flight of the round before, so that the next
        // setSpeedStep() takes the full speed again.
        player->setAnimationByType(15, true);
        player->setSpeedStep(kStart + kMax);
        player->setAnimationByType(type, false);
        // The world speed stays high, but the step halves each frame down to 0.
        std::vector<float> steps;
        for (int frame = 0; frame < 16; ++frame) {
            // In flight the value passed in does not set the step: each call halves the stored
            // one, so 945 becomes 472.5 and then 236.25.
            player->setSpeedStep(kStart + kMax);
            steps.push_back(player->getSpeedStep());
        }
        EXPECT_FLOAT_EQ(steps[0], (kStart + kMax) / 2) << type;
        EXPECT_FLOAT_EQ(steps[1], (kStart + kMax) / 4) << type;
        // Sixteen halvings of 945 leave about 0.014, which would fail this check. Small steps
        // therefore have to be cut to exactly 0.
        EXPECT_FLOAT_EQ(steps.back(), 0) << type;
        EXPECT_FLOAT_EQ(player->getTimeScale(), 1.2f) << type;
        EXPECT_FLOAT_EQ(lean(), 0) << type;
    }
    // The first halving of a long-jump flight still shows some speed.
    player->setAnimationByType(15, true);
    player->setSpeedStep(kStart + kMax);
    player->setAnimationByType(43, false);
    player->setSpeedStep(kStart + kMax);
    // One halving leaves 472.5, so the scale is 2 × (472.5 - 270) / 675 + 1.2 = 1.8.
    EXPECT_NEAR(player->getTimeScale(), 2 * ((kStart + kMax) / 2 - kStart) / kMax + 1.2f, 1e-5f);
    // Back on the ground the look follows the speed again.
    player->setAnimationByType(15, true);
    player->setSpeedStep(kStart + kMax);
    EXPECT_FLOAT_EQ(player->getTimeScale(), 3.2f);
}

// The maximum speed is the divisor of the run look, so 0 has to be handled apart: even at twice
// the start speed the athlete stays upright and slow.
TEST_F(AthleteTest, WithoutAMaxSpeedTheRunLookStaysAtRest) {
    player->setSpeedMax(0);
    player->setSpeedStep(kStart * 2);
    EXPECT_FLOAT_EQ(player->getTimeScale(), 1.2f);
    EXPECT_FLOAT_EQ(lean(), 0);
}

TEST_F(AthleteTest, HurdleHopLastsOneJumpAtTheCurrentTimeScale) {
    // The speed has to be set before the hop starts, so that the hop gets the faster time scale.
    player->setSpeedStep(kStart + kMax);  // time scale 3.2: the hop takes 1.05 / 3.2 s
    player->setAnimationByType(36, false);
    // The hop takes 0.328 s. At a sixtieth of a second per frame, 19 frames are 0.317 s and 21 are
    // 0.35 s, so the two checks enclose its end.
    stepFrames(19);
    EXPECT_GT(player->getNumberOfRunningActions(), 0);
    stepFrames(2);
    EXPECT_EQ(player->getNumberOfRunningActions(), 0);
    EXPECT_FLOAT_EQ(player->getPositionY(), 400);
}

TEST_F(AthleteTest, JavelinShowsInTheHandAndIsFoundThere) {
    engine::Skeleton& skeleton = player->getSkeleton()->getSkeleton();
    const int slot = skeleton.data().findSlot("assets/javelin2");
    ASSERT_GE(slot, 0);
    player->show_spine_javelin();
    // The attachment name is a pointer that may be null, so it is checked before it is read.
    ASSERT_NE(skeleton.slot(slot).attachmentName, nullptr);
    EXPECT_EQ(*skeleton.slot(slot).attachmentName, "assets/javelin_on");
    player->hide_spine_javelin();
    // Hiding swaps in another attachment and does not empty the slot, so the name can still be
    // read.
    EXPECT_EQ(*skeleton.slot(slot).attachmentName, "assets/javelin_off");

    stepFrames(1);
    const engine::Vec2 hand = player->get_javelin_pos();
    const engine::Rect body = player->getBoundingBox();
    // The hand may reach beyond the body's box, so half a side, 57.5, is allowed to the left and
    // right. The height has to stay inside the box.
    EXPECT_GT(hand.x, body.getMinX() - kSide * 0.5f);
    EXPECT_LT(hand.x, body.getMaxX() + kSide * 0.5f);
    EXPECT_GT(hand.y, body.getMinY());
    EXPECT_LT(hand.y, body.getMaxY());
    // No frame is stepped after the move from 200 to 300, so the javelin position has to be worked
    // out from the athlete's current place and not from the last frame.
    player->setPositionX(300);
    EXPECT_NEAR(player->get_javelin_pos().x, hand.x + 100, 0.01f) << "a scene position";
}

TEST_F(AthleteTest, OutfitFollowsTheSelectedItems) {
    auto shop = ShopManager::getInstance();
    shop->set_item_purchase(1004);
    shop->set_item_selected(1004);  // a black man's head: the dark skin
    shop->set_item_purchase(2001);
    shop->set_item_selected(2001);  // the cosmonaut's suit
    // Selecting an item changes the shop's state; the athlete takes the outfit over when
    // refresh_skin() is called.
    player->refresh_skin();
    engine::Skeleton& skeleton = player->getSkeleton()->getSkeleton();
    ASSERT_NE(skeleton.skin(), nullptr);
    EXPECT_EQ(skeleton.skin()->name, "black");
    // Gives an empty string both for a slot the skeleton lacks and for one that shows nothing, so
    // either makes a comparison with a name fail.
    const auto shows = [&](const char* slotName) {
        const int slot = skeleton.data().findSlot(slotName);
        return slot >= 0 && skeleton.slot(slot).attachmentName ? *skeleton.slot(slot).attachmentName : std::string();
    };
    EXPECT_EQ(shows("head_ac"), "assets/black_man_sweatband/ac");
    EXPECT_EQ(shows("body"), "assets/cosmo/body");
    EXPECT_EQ(shows("cosmo_body_bot"), "assets/cosmo/body_bot");
    EXPECT_EQ(shows("N_hand_R"), "assets/off");

    shop->set_item_selected(1000);
    shop->set_item_selected(2000);
    player->refresh_skin();
    EXPECT_EQ(skeleton.skin()->name, "normal");
    EXPECT_EQ(shows("body"), "assets/standart/body");
    // The plain suit has no lower cosmonaut part, so refreshing has to switch off slots the former
    // outfit used, or pieces of it would stay visible.
    EXPECT_EQ(shows("cosmo_body_bot"), "assets/off");
}

// Outside the fixture's assets: an athlete whose skeleton was never preloaded.
class AthleteWithoutSkeletonTest : public testing_support::GameFixture {};

// Needs no built assets and so does not skip. It goes through the calls the game makes on an
// athlete and expects each to cope with a null skeleton.
TEST_F(AthleteWithoutSkeletonTest, StaysUnseenAndSafeWithOneLogLine) {
    std::vector<std::string> lines;
    // Installed before the athlete is created, so that messages from its creation are caught too.
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Player* player = Player::createWithSize({kSide, kSide});
    ASSERT_NE(player, nullptr);
    scene->addChild(player);
    EXPECT_EQ(player->getSkeleton(), nullptr);
    // The end callback fails the test if it is called: with no animation there is no end to
    // report, even after the frames stepped below.
    player->setAnimationByType(36, false, [](int) { FAIL() << "no skeleton, no end"; });
    player->setSpeedMax(kMax);
    player->setSpeedStep(kStart);
    player->show_spine_javelin();
    player->refresh_skin();
    stepFrames(3);
    engine::setLogSink(previous);
    ASSERT_FALSE(lines.empty());
    // The first message has to name the skeleton, so that the log tells which preload was left
    // out.
    EXPECT_NE(lines.front().find("spine/player/olimpic_char"), std::string::npos);
}

}  // namespace
