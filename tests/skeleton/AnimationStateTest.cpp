#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixture.h"

using engine::AnimationState;
using engine::Skeleton;
using engine::SkeletonEvent;
using skeleton_test::LogCapture;

namespace {

// The runner fixture with its tracks, and everything the listeners heard, in order.
struct Runner {
    std::shared_ptr<const engine::SkeletonData> data = skeleton_test::runnerData();
    Skeleton skeleton{data};
    AnimationState state{data};
    std::vector<std::string> heard;  // "event <track> <name> <int>" or "end <track>"

    Runner() {
        state.setEventListener([this](int track, const SkeletonEvent& e) {
            heard.push_back("event " + std::to_string(track) + " " + std::string(e.name) + " " +
                            std::to_string(e.intValue));
        });
        state.setEndListener([this](int track) { heard.push_back("end " + std::to_string(track)); });
    }
    void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) state.update(dt, skeleton);
    }
    float rotation(const char* bone) { return skeleton.pose(skeleton.findBone(bone)).rotation; }
};

}  // namespace

TEST(SkeletonTracks, EventsFireOncePerPassAlsoAcrossTheLoop) {
    Runner r;
    r.state.setAnimation(0, "walk", true);
    r.step(0.125f, 20);  // 2.5 s in eighths: keys at 0 and 0.5 of each 1 s pass
    const std::vector<std::string> passes = {"event 0 step 1", "event 0 step 2", "event 0 step 1",
                                             "event 0 step 2", "event 0 step 1", "event 0 step 2"};
    EXPECT_EQ(r.heard, passes);

    // One long frame from 0.5 over the loop's end to 1.25: the 0 key of the next pass only.
    r.heard.clear();
    r.step(0.75f);
    EXPECT_EQ(r.heard, (std::vector<std::string>{"event 0 step 1"}));
    EXPECT_NEAR(r.state.getTrackTime(0), 0.25f, 1e-5f);
}

TEST(SkeletonTracks, AHigherTrackOverridesWhatItKeysAndLeavesTheRest) {
    Runner r;
    r.state.setAnimation(0, "walk", true);
    r.state.setAnimation(5, "jump", false);
    r.step(0.25f);
    EXPECT_NEAR(r.rotation("body"), 90 + 45, 1e-4f);  // jump keys the body
    EXPECT_NEAR(r.rotation("arm"), 0.6590f, 1e-3f);   // only walk keys the arm
    EXPECT_NEAR(r.skeleton.pose(r.skeleton.findBone("head")).scaleX, 2 - 0.25f / 0.4f, 1e-4f);

    // Below the walk, the jump loses the body but still scales the head.
    Runner low;
    low.state.setAnimation(0, "walk", true);
    low.state.setAnimation(-3, "jump", false);
    low.step(0.25f);
    EXPECT_NEAR(low.rotation("body"), 90 + 15, 1e-4f);
    EXPECT_GT(low.skeleton.pose(low.skeleton.findBone("head")).scaleX, 1.3f);
}

TEST(SkeletonTracks, ANonLoopingTrackEndingReportsItsIndexAndRevealsTheTrackBelow) {
    Runner r;
    r.state.setAnimation(0, "walk", true);
    r.state.setAnimation(122, "jump", false);
    r.step(0.25f);
    r.heard.clear();
    r.step(0.25f);  // passes the jump's end at 0.4, and the walk's key at 0.5
    EXPECT_EQ(r.heard, (std::vector<std::string>{"event 0 step 2", "event 122 stop 0", "end 122"}));
    EXPECT_NEAR(r.rotation("body"), 90 + 45, 1e-4f);  // the last pose shows for that frame
    EXPECT_EQ(r.state.getCurrent(122), nullptr);
    r.step(0.25f);
    EXPECT_NEAR(r.rotation("body"), 90 + 15, 1e-4f);  // walk at 0.75
    EXPECT_EQ(r.heard.size(), 3u);                    // nothing more from the cleared track
}

TEST(SkeletonTracks, ListenersMaySetAndClearTracks) {
    Runner r;
    r.state.setAnimation(2, "jump", false);
    r.state.setEndListener([&](int track) {
        r.heard.push_back("end " + std::to_string(track));
        r.state.setAnimation(track, "walk", true);  // chain the next animation on the same track
    });
    r.step(0.5f);
    EXPECT_EQ(r.state.getCurrent(2), r.data->findAnimation("walk"));

    // A listener that hands over to another: the new one hears the next end, the old one never again.
    int oldHeard = 0, newHeard = 0;
    r.state.setEndListener([&](int) {
        ++oldHeard;
        r.state.setEndListener([&](int) { ++newHeard; });
    });
    r.state.setAnimation(3, "jump", false);
    r.step(0.5f);
    r.state.setAnimation(3, "jump", false);
    r.step(0.5f);
    EXPECT_EQ(oldHeard, 1);
    EXPECT_EQ(newHeard, 1);

    // An event listener that stops everything: the end queued in the same frame is not told.
    Runner s;
    s.state.setAnimation(1, "jump", false);
    s.state.setEventListener([&](int, const SkeletonEvent&) {
        s.heard.push_back("event");
        s.state.clearTracks();
    });
    s.step(1);
    EXPECT_EQ(s.heard, (std::vector<std::string>{"event"}));
    EXPECT_TRUE(s.state.isEmpty());
}

TEST(SkeletonTracks, TimeScaleSpeedsUpAndFreezes) {
    Runner r;
    r.state.setAnimation(0, "walk", true);
    r.state.setTimeScale(2);
    r.step(0.25f);
    EXPECT_NEAR(r.rotation("body"), 120, 1e-4f);
    r.state.setTimeScale(0);
    r.step(0.25f);
    EXPECT_NEAR(r.rotation("body"), 120, 1e-4f);
    r.state.setTimeScale(-1);
    EXPECT_EQ(r.state.getTimeScale(), 0);
}

TEST(SkeletonTracks, UnknownNamesAndClearedTracks) {
    Runner r;
    r.state.setAnimation(4, "walk", true);
    LogCapture log;
    EXPECT_FALSE(r.state.setAnimation(4, "", false));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(r.state.getCurrent(4), r.data->findAnimation("walk"));
    r.step(0.25f);
    r.state.clearTrack(4);
    r.step(0.25f);
    EXPECT_NEAR(r.rotation("body"), 90, 1e-4f);  // back to the setup pose
    EXPECT_EQ(r.heard.size(), 1u);               // the walk's first step; clearing is silent
}

TEST(SkeletonTracks, AZeroLengthPoseShowsOnceAndEnds) {
    const auto data = engine::SkeletonJson::read(R"({
        "bones": [ { "name": "root" } ],
        "animations": { "pose": { "bones": { "root": { "rotate": [ { "angle": 30 } ] } } } } })",
                                                 nullptr, "pose.json");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    AnimationState state(data);
    int ends = 0;
    state.setEndListener([&](int) { ++ends; });
    state.setAnimation(10, "pose", false);
    state.update(0, skeleton);
    EXPECT_NEAR(skeleton.pose(0).rotation, 30, 1e-4f);
    EXPECT_EQ(ends, 1);
    state.update(0, skeleton);
    EXPECT_NEAR(skeleton.pose(0).rotation, 0, 1e-4f);
    EXPECT_EQ(ends, 1);
}
