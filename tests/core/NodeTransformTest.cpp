/*
 * Compares node geometry with positions worked out by hand. A pose is turned into a node, and the
 * node's transform is checked in both directions, through nested parents, and by the box that
 * encloses the result. Skew is applied first, then scale, then rotation, all about the anchor,
 * which lands on the node's position. Rotation is clockwise in degrees, with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "tests/core/CoreFixture.h"

using namespace engine;
using coretest::CoreFixture;

namespace {

// The tables fill this by position, so reordering the fields would silently change the meaning of
// the rows. Trailing values that are left out give an unscaled, unturned and unsheared node.
struct Pose {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1, scaleY = 1, rotation = 0, skewX = 0, skewY = 0;
};

Node* makeNode(const Pose& pose) {
    Node* node = Node::create();
    node->setContentSize(pose.size);
    node->setAnchorPoint(pose.anchor);
    node->setPosition(pose.position);
    node->setScale(pose.scaleX, pose.scaleY);
    node->setRotation(pose.rotation);
    node->setSkewX(pose.skewX);
    node->setSkewY(pose.skewY);
    return node;
}

// The tolerance absorbs the rounding of single-precision sines and tangents; the label names the
// failing row.
void expectNear(const Vec2& got, const Vec2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

}  // namespace

using CoreNodeTransform = CoreFixture;

TEST_F(CoreNodeTransform, LocalPointsLandOnHandComputedParentPoints) {
    struct Case {
        const char* name;
        Pose pose;
        Vec2 local;
        Vec2 parent;
    };
    // The parent point is the position plus the transformed offset from the anchor. For the right
    // middle turned by 90, the anchor is at (50, 25), so (100, 25) has the offset (50, 0);
    // clockwise that becomes (0, −50), and (200, 300) plus it gives (200, 250).
    const Case cases[] = {
        {"anchor centre", {{200, 300}, {0.5f, 0.5f}, {100, 50}}, {0, 0}, {150, 275}},
        {"anchor centre, far corner", {{200, 300}, {0.5f, 0.5f}, {100, 50}}, {100, 50}, {250, 325}},
        {"clockwise 90, right middle", {{200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90}, {100, 25}, {200, 250}},
        {"clockwise 90, top middle", {{200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90}, {50, 50}, {225, 300}},
        {"skew x 45 shears x by y", {{10, 10}, {0, 0}, {100, 100}, 1, 1, 0, 45}, {0, 100}, {110, 110}},
        {"skew x 45 leaves the base", {{10, 10}, {0, 0}, {100, 100}, 1, 1, 0, 45}, {100, 0}, {110, 10}},
        {"skew y 45 shears y by x", {{0, 0}, {0, 0}, {100, 100}, 1, 1, 0, 0, 45}, {100, 0}, {100, 100}},
        {"scale about the anchor", {{0, 0}, {0.5f, 0.5f}, {10, 10}, 2, 3}, {10, 10}, {10, 15}},
        {"negative scale mirrors", {{50, 0}, {0.5f, 0}, {20, 10}, -1, 1}, {0, 0}, {60, 0}},
        // skew, then scale, then turn: (0, 1) → (1, 1) → (2, 2) → (2, −2).
        {"skew, scale and turn", {{0, 0}, {0, 0}, {10, 10}, 2, 2, 90, 45}, {0, 1}, {2, -2}},
        // The anchor stays at the position; the shear grows with the height above it.
        {"skew about a centred anchor", {{0, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0, 45}, {5, 5}, {0, 0}},
        {"skew about a centred anchor, top", {{0, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 0, 45}, {5, 10}, {5, 5}},
    };
    for (const Case& c : cases) {
        Node* node = makeNode(c.pose);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.parent, c.name);
        // The same row is read backwards, so the inverse is checked against the hand-worked point
        // and not against the forward result.
        expectNear(node->getParentToNodeTransform().apply(c.parent), c.local, c.name);
    }
}

TEST_F(CoreNodeTransform, WorldConversionsThroughNestedParents) {
    Node* parent = makeNode({{100, 0}, {0, 0}, {50, 50}, 1, 1, 90});
    Node* child = makeNode({{10, 0}, {0.5f, 0.5f}, {4, 2}, 2, 2});
    scene->addChild(parent);
    parent->addChild(child);
    // The child's anchor sits at (10, 0) in the parent, which turns to (0, −10).
    expectNear(child->convertToWorldSpaceAR(Vec2{}), {100, -10}, "anchor to world");
    // The AR variants measure from the anchor, the plain ones from the lower left corner. For this
    // 4 × 2 child the anchor is at (2, 1) in its own points, so both calls name the same place.
    expectNear(child->convertToWorldSpace(child->getAnchorPointInPoints()), {100, -10}, "plain variant");
    expectNear(child->convertToNodeSpaceAR(Vec2{100, -10}), {0, 0}, "world to anchor");
    // One point right of the anchor in the child is 2 points right in the parent,
    // which the parent turns to 2 points down.
    expectNear(child->convertToWorldSpaceAR(Vec2{1, 0}), {100, -12}, "scaled and turned");
    expectNear(child->convertToNodeSpace(child->convertToWorldSpace(Vec2{3, 1})), {3, 1}, "round trip");

    Touch touch;
    touch.begin(1, Vec2{100, -10});
    // The touch lies on the child's anchor in the world, so the conversion has to give (2, 1),
    // measured from the corner.
    expectNear(child->convertTouchToNodeSpace(&touch), child->getAnchorPointInPoints(), "touch");
}

TEST_F(CoreNodeTransform, BoundingBoxesOfTurnedAndShearedNodes) {
    struct Case {
        const char* name;
        Pose pose;
        Rect box;
    };
    // Half the diagonal of a 10 × 10 square, about 7.07, which is how far its corners reach from
    // the centre after a turn of 45.
    const float h = 5 * std::sqrt(2.0f);
    // Turning 10 × 20 by 90 clockwise sends the corner (10, 20) to (20, −10), so the box starts at
    // y = −10 and is 20 wide. A shear of 45 along x moves the top edge by the full height, 100,
    // which doubles the width.
    const Case cases[] = {
        {"plain", {{7, 8}, {0, 0}, {10, 20}}, {7, 8, 10, 20}},
        {"anchored and scaled", {{0, 0}, {0.5f, 0.5f}, {10, 20}, 2, 0.5f}, {-10, -5, 20, 10}},
        {"turned 45", {{0, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 45}, {-h, -h, 2 * h, 2 * h}},
        {"turned 90", {{0, 0}, {0, 0}, {10, 20}, 1, 1, 90}, {0, -10, 20, 10}},
        {"sheared x 45", {{0, 0}, {0, 0}, {100, 100}, 1, 1, 0, 45}, {0, 0, 200, 100}},
        {"sheared y -45", {{0, 0}, {0, 0}, {100, 100}, 1, 1, 0, 0, -45}, {0, -100, 100, 200}},
    };
    for (const Case& c : cases) {
        // The box is in the parent's coordinates and upright, so turned nodes get a larger one
        // than their size.
        const Rect box = makeNode(c.pose)->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3) << c.name;
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3) << c.name;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3) << c.name;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3) << c.name;
    }
}
