/*
 * Pins down the edge rules of the plain value types: rectangles, affine transforms and colour
 * channels. Rectangles count their borders as inside, transforms apply the right-hand factor
 * first, and inputs without a proper answer give a fixed fallback. These functions need neither a
 * fixture nor a running director.
 */
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

using namespace engine;

TEST(CoreRect, ContainsCountsEdgesAndCorners) {
    const Rect r{10, 20, 30, 40};
    struct Case {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{40, 60}, true},     {{25, 20}, true},      {{40, 40}, true},
        {{25, 40}, true}, {{9.99f, 30}, false}, {{40.01f, 30}, false}, {{25, 60.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(CoreRect, IntersectsIncludesTouchingEdges) {
    const Rect a{0, 0, 10, 10};
    EXPECT_TRUE(a.intersectsRect({5, 5, 10, 10}));
    EXPECT_TRUE(a.intersectsRect({10, 0, 5, 5}));   // shares the right edge
    EXPECT_TRUE(a.intersectsRect({10, 10, 1, 1}));  // shares a corner
    EXPECT_TRUE(a.intersectsRect({2, 2, 1, 1}));    // inside
    EXPECT_FALSE(a.intersectsRect({10.5f, 0, 5, 5}));
    // This one spans y from −6 to −1, so it stops one unit below the rectangle.
    EXPECT_FALSE(a.intersectsRect({0, -6, 5, 5}));
    EXPECT_EQ(a.intersection({5, 5, 10, 10}), (Rect{5, 5, 5, 5}));
    EXPECT_EQ(a.intersection({20, 20, 1, 1}), Rect::ZERO);
    // The union spans x from 0 to 21 and y from −5 to 10, hence 21 wide and 15 high.
    EXPECT_EQ(a.unionWithRect({20, -5, 1, 1}), (Rect{0, -5, 21, 15}));
}

TEST(CoreAffineTransform, ComposesRightToLeftAndInverts) {
    const AffineTransform move = AffineTransform::translation(10, 0);
    const AffineTransform turn = AffineTransform::rotationClockwise(90);
    // turn first, then move: (1, 0) turns to (0, -1), then moves to (10, -1).
    const Vec2 p = (move * turn).apply(Vec2{1, 0});
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, -1, 1e-5);
    const AffineTransform t = move * turn * AffineTransform::scale(2, 3);
    // The unequal scales 2 and 3 together with the turn make a swapped axis or a wrong order in
    // the inverse visible.
    const Vec2 back = t.inverse().apply(t.apply(Vec2{3, -7}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, -7, 1e-4);
    // A zero scale cannot be undone; it inverts to the identity rather than to NaN.
    EXPECT_EQ(AffineTransform::scale(0, 1).inverse(), AffineTransform::IDENTITY);
}

TEST(CoreColor, ChannelProductIsExactAtTheEnds) {
    EXPECT_EQ(multiplyChannel(255, 77), 77);
    EXPECT_EQ(multiplyChannel(0, 200), 0);
    // 128 · 128 / 255 ≈ 64.25, which comes out as 64.
    EXPECT_EQ(multiplyChannel(128, 128), 64);
}
