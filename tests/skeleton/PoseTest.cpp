/*
 * Poses the runner skeleton, and one built inline, and compares the numbers with values worked out
 * by hand. Local poses, reached through pose(), are what animations and game code change;
 * updateWorldTransform() turns them into the world transforms that corners and bounds depend on.
 * Rotation keys are offsets from the setup pose, so an expected angle is setup plus key, such as
 * 90 + 30. setToSetupPose() undoes what an animation set but keeps an attachment chosen through
 * setSlotAttachment().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixture.h"

using engine::Skeleton;
using skeleton_test::LogCapture;

namespace {

constexpr float kTolerance = 1e-4f;

// World transform as a 2x2 matrix and a position: a local point (px, py) lands at (a*px + b*py +
// x, c*px + d*py + y). So (a, c) is the bone's x axis and (b, d) its y axis.
struct WorldCase {
    const char* bone;
    float a, b, c, d, x, y;
};

}  // namespace

TEST(SkeletonPose, SetupWorldTransformsMatchHandComputedValues) {
    const auto data = skeleton_test::runnerData();
    ASSERT_TRUE(data);
    // The constructor already computes the world transforms, so no updateWorldTransform() is
    // needed before reading them.
    const Skeleton skeleton(data);
    const float h = std::sqrt(0.5f);
    // The hand sits at 10 on the arm, whose x axis is (0, 2), so it lands 20 above the arm: 40 +
    // 20 = 60.
    const WorldCase cases[] = {
        {"root", 1, 0, 0, 1, 5, 0},   {"body", 0, -1, 1, 0, 5, 10},  // turned a quarter counter-clockwise
        {"head", 1, 0, 0, 1, 5, 50},                                 // 40 up the body, turned back
        {"arm", 0, -1, 2, 0, 5, 40},                                 // its x axis stretched twice, pointing up
        {"hand", 0, -1, 2, 0, 5, 60},                                // 10 along the stretched arm
        {"badge", 1, 0, 0, 1, 5, 20},                                // moves with the body but keeps its own axes
        {"flag", 1, -h, 0, h, -5, 0},                                // y axis sheared 45 degrees
    };
    for (const WorldCase& c : cases) {
        const auto& w = skeleton.world(skeleton.findBone(c.bone));
        EXPECT_NEAR(w.a, c.a, kTolerance) << c.bone;
        EXPECT_NEAR(w.b, c.b, kTolerance) << c.bone;
        EXPECT_NEAR(w.c, c.c, kTolerance) << c.bone;
        EXPECT_NEAR(w.d, c.d, kTolerance) << c.bone;
        EXPECT_NEAR(w.x, c.x, kTolerance) << c.bone;
        EXPECT_NEAR(w.y, c.y, kTolerance) << c.bone;
    }
    EXPECT_NEAR(skeleton.worldRotation(skeleton.findBone("body")), 90, kTolerance);
    EXPECT_NEAR(skeleton.worldRotation(skeleton.findBone("head")), 0, kTolerance);
}

TEST(SkeletonPose, PicturesAndBoundsFollowThePose) {
    const auto data = skeleton_test::runnerData();
    Skeleton skeleton(data);
    float corners[8];
    // The body picture is turned back upright on its upright-turned bone.
    ASSERT_TRUE(skeleton.worldCorners(0, corners));
    // x, y pairs from the lower left corner, then upper left, upper right and lower right, with y
    // pointing up.
    const float body[8] = {-5, 10, -5, 50, 15, 50, 15, 10};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(corners[i], body[i], kTolerance) << i;
    EXPECT_FALSE(skeleton.worldCorners(3, corners));  // the hat slot starts empty

    auto box = skeleton.bounds();
    EXPECT_NEAR(box.x, -5, kTolerance);
    EXPECT_NEAR(box.y, 10, kTolerance);
    EXPECT_NEAR(box.width, 20, kTolerance);
    // The top is 10 + 74 = 84, which is 44 above the arm bone at 40: 22 along the arm, doubled by
    // its stretch.
    EXPECT_NEAR(box.height, 74, kTolerance);  // up to the tip of the stretched arm

    skeleton.pose(skeleton.findBone("root")).x += 100;
    skeleton.pose(skeleton.findBone("arm")).rotation = -90;  // arm now points along +x
    // The edits above touch local values alone; without this call bounds() would still use the old
    // world transforms.
    skeleton.updateWorldTransform();
    box = skeleton.bounds();
    EXPECT_NEAR(box.x, 95, kTolerance);
    EXPECT_NEAR(box.y, 10, kTolerance);
    EXPECT_NEAR(box.height, 56, kTolerance);  // the head is now the top
}

TEST(SkeletonPose, AnimationPoseAtKeysAndBetweenThemForEachCurve) {
    const auto data = skeleton_test::runnerData();
    Skeleton skeleton(data);
    const auto* walk = data->findAnimation("walk");
    const int body = skeleton.findBone("body"), head = skeleton.findBone("head"), arm = skeleton.findBone("arm");
    struct Case {
        float time;
        float bodyRotation;  // linear keys 0, 30, 0 at 0, 0.5, 1 over a setup of 90
        float headX, headY;  // stepped to 0.5, then linear back
        // Bezier (0.5, 0, 0.5, 0) from 0 to 80: time 1.5s(1-s) + s^3, value s^3 at parameter s.
        float armRotation;
    };
    // The arm at 0.5 shows the curve: s = 0.5 gives time 1.5 * 0.25 + 0.125 = 0.5 and value 0.125,
    // so 0.125 * 80 = 10 rather than the 40 of a straight line.
    const Case cases[] = {
        {0, 90, 40, 0, 0},
        {0.25f, 105, 40, 0, 0.6590f},  // s = 0.20196
        {0.5f, 120, 50, 4, 10},        // s = 0.5
        {0.75f, 105, 45, 2, 40.659f},  // s = 0.79804
        {1, 90, 40, 0, 80},
        {2, 90, 40, 0, 80},  // held after the end
    };
    for (const Case& c : cases) {
        // Starts every case from the setup pose, so no value can be left over from the previous
        // time.
        skeleton.setToSetupPose();
        walk->apply(skeleton, c.time);
        EXPECT_NEAR(skeleton.pose(body).rotation, c.bodyRotation, 1e-3f) << c.time;
        EXPECT_NEAR(skeleton.pose(head).x, c.headX, 1e-3f) << c.time;
        EXPECT_NEAR(skeleton.pose(head).y, c.headY, 1e-3f) << c.time;
        EXPECT_NEAR(skeleton.pose(arm).rotation, c.armRotation, 1e-3f) << c.time;
    }
    skeleton.setToSetupPose();
    walk->apply(skeleton, 0.5f);
    EXPECT_NEAR(skeleton.slot(1).color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(skeleton.slot(1).color.a, 0.5f, 1e-4f);
}

TEST(SkeletonPose, SlotAttachmentsDrawOrderAndScaleFromAnimation) {
    const auto data = skeleton_test::runnerData();
    Skeleton skeleton(data);
    const auto* jump = data->findAnimation("jump");
    jump->apply(skeleton, 0.2f);
    EXPECT_NE(skeleton.slot(3).attachment, nullptr);
    // Slot indices in the order they are drawn: slot 0 has moved from first to just after slot 2.
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_NEAR(skeleton.pose(skeleton.findBone("head")).scaleX, 1.5f, 1e-5f);
    EXPECT_NEAR(skeleton.pose(skeleton.findBone("body")).rotation, 135, 1e-5f);
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.slot(3).attachment, nullptr);
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SkeletonPose, RotationTurnsTheShortWayAndWaitsForItsFirstKey) {
    const auto data = engine::SkeletonJson::read(R"({
        "bones": [ { "name": "root", "rotation": 10 } ],
        "animations": { "turn": { "bones": { "root": { "rotate": [
            { "time": 1, "angle": 170 }, { "time": 2, "angle": -170 } ] } } } } })",
                                                 nullptr, "turn.json");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const auto* turn = data->findAnimation("turn");
    turn->apply(skeleton, 0.5f);
    EXPECT_NEAR(skeleton.pose(0).rotation, 10, 1e-4f);  // before the first key
    turn->apply(skeleton, 1.5f);
    // From 170 to -170 is -340, which wraps to +20. Halfway is 170 + 10 = 180, added to the setup
    // rotation of 10; a plain average of the keys would give 0.
    EXPECT_NEAR(skeleton.pose(0).rotation, 10 + 180, 1e-3f);  // through 180, not through 0
}

TEST(SkeletonPose, SkinsAndSlotAttachmentsResolveByName) {
    const auto data = skeleton_test::runnerData();
    Skeleton skeleton(data);
    const int head = data->findSlot("head");
    EXPECT_EQ(skeleton.slot(head).attachment->path, "head");
    EXPECT_TRUE(skeleton.setSkin("black"));
    EXPECT_EQ(skeleton.slot(head).attachment->path, "head_black");
    EXPECT_EQ(skeleton.slot(0).attachment->path, "body");  // from the default skin

    EXPECT_TRUE(skeleton.setSlotAttachment("hat", "hat"));
    EXPECT_NE(skeleton.slot(3).attachment, nullptr);
    skeleton.setToSetupPose();
    EXPECT_NE(skeleton.slot(3).attachment, nullptr);  // what the game set outlives the frame
    EXPECT_TRUE(skeleton.setSlotAttachment("hat", ""));
    EXPECT_EQ(skeleton.slot(3).attachment, nullptr);

    LogCapture log;
    // An unknown skin returns false and puts the default look back instead of keeping black.
    EXPECT_FALSE(skeleton.setSkin("purple"));
    EXPECT_EQ(skeleton.slot(head).attachment->path, "head");
    EXPECT_FALSE(skeleton.setSlotAttachment("tail", "hat"));
    EXPECT_EQ(log.lines.size(), 2u);
    // For a known slot an unknown attachment name still returns true and empties the slot; the
    // false above came from an unknown slot.
    EXPECT_TRUE(skeleton.setSlotAttachment("head", "nothing"));
    EXPECT_EQ(skeleton.slot(head).attachment, nullptr);
}
