// The build-up part: its segments by level with their strips and dashes, the fill
// under a held finger, and the share of ground filled.
#include <gtest/gtest.h>

#include "game/track/TrackPartBuildUp.h"
#include "tests/track/TrackScene.h"

namespace track_tests {
namespace {

using engine::Size;
using engine::Sprite;
using engine::Vec2;

// With a width of 1000 each unit is a thousandth of the part, so the spans below read as fractions
// of it.
constexpr Size kPart{1000, 100};

class TrackBuildUp : public TrackScene {
protected:
    // Bottom-left corner at the scene's origin, so a point at mid-height reads the same
    // in the part whatever its skew.
    TrackPartBuildUp* buildUpOnStage(track_part_level level, float skew = 0) {
        TrackPartBuildUp* part = TrackPartBuildUp::createWithSize(kPart, level);
        // Half the size puts the bottom-left corner at the origin because the part is placed by
        // its centre.
        part->setPosition(0.5f * kPart.width, 0.5f * kPart.height);
        part->setSkewX(skew);
        scene->addChild(part);
        return part;
    }
    static Vec2 at(float x) { return {x, 0.5f * kPart.height}; }
};

struct SegmentSpan {
    float left, right;
};

TEST_F(TrackBuildUp, SegmentsAreLaidFromTheRightEndByLevel) {
    // Easy ground is one run of 0.8 of the width, medium two of 0.4 and hard three of 0.266, with
    // gaps of 0.1. For hard, the first run starts at 1000 - 266 = 734, the next ends 100 further
    // left at 634, and the last starts at 2. A level outside these three gets the easy layout.
    const std::vector<std::pair<track_part_level, std::vector<SegmentSpan>>> layouts = {
        {PART_LEVEL_EASY, {{200, 1000}}},
        {PART_LEVEL_MEDIUM, {{600, 1000}, {100, 500}}},
        {PART_LEVEL_HARD, {{734, 1000}, {368, 634}, {2, 268}}},  // ends 0.002 of the width short of the left edge
        {PART_LEVEL_NONE, {{200, 1000}}},
        {static_cast<track_part_level>(7), {{200, 1000}}},
    };
    for (const auto& [level, spans] : layouts) {
        SCOPED_TRACE("level " + std::to_string(level));
        TrackPartBuildUp* part = buildUpOnStage(level);
        EXPECT_EQ(part->getOpacity(), 0);
        EXPECT_EQ(part->getColor(), engine::Color3B(255, 0, 0));
        const auto& segments = part->getGroundSegments();
        // Has to stop here on a mismatch, since both lists are indexed by i below.
        ASSERT_EQ(segments.size(), spans.size());
        std::vector<trackpart_element> strips;
        // The spans are in the order laid, rightmost first. The dash count drops the fraction: 800
        // / 45 gives 17, 400 / 45 gives 8 and 266 / 45 gives 5.
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const engine::Rect box = segments[i]->getBoundingBox();
            EXPECT_NEAR(box.getMinX(), spans[i].left, 1e-2);
            EXPECT_NEAR(box.getMaxX(), spans[i].right, 1e-2);
            EXPECT_EQ(box.size.height, kPart.height);
            EXPECT_EQ(segments[i]->getColor(), engine::Color3B(56, 54, 54));
            EXPECT_EQ(segments[i]->getLocalZOrder(), 14);
            // Dashes every 0.45 of the height along the segment.
            EXPECT_EQ(segments[i]->getChildrenCount(), static_cast<std::size_t>((spans[i].right - spans[i].left) / 45));
            // Each segment adds a start strip and then an end strip, so three segments list six
            // elements.
            strips.insert(strips.end(), {ELEMENT_BUILD_UP_START, ELEMENT_BUILD_UP_END});
        }
        EXPECT_EQ(kindsOf(part), strips);
        // The strips kept are the last laid, on the leftmost segment, inside its ends.
        const SegmentSpan& leftmost = spans.back();
        EXPECT_NEAR(part->getStartStrip()->getBoundingBox().getMinX(), leftmost.left, 1e-2);
        EXPECT_NEAR(part->getEndStrip()->getBoundingBox().getMaxX(), leftmost.right, 1e-2);
        EXPECT_EQ(part->getStartStrip()->getTextureRect().size, Size(25, 100));
        EXPECT_EQ(part->getStartStrip()->getColor(), engine::Color3B(255, 232, 52));
        EXPECT_EQ(part->getEndStrip()->getColor(), engine::Color3B(253, 138, 36));
        EXPECT_EQ(part->getStartStrip()->getLevel(), level);
        EXPECT_FLOAT_EQ(part->getFilledPercent(), 0);
    }
}

// A stretch is opened by a first filling_in_progress, widened by later ones and closed by
// filling_end, after which getCurrentFill is null and getFilledBars has one more entry. The share
// is the sum of the widths over the 800 units of ground.
TEST_F(TrackBuildUp, FillRunsFromWhereTheTouchBeganAndCountsInFull) {
    for (float skew : {0.0f, 25.0f}) {
        SCOPED_TRACE("skew " + std::to_string(skew));
        TrackPartBuildUp* part = buildUpOnStage(PART_LEVEL_MEDIUM, skew);  // ground 100-500 and 600-1000
        EXPECT_TRUE(part->filling_end(at(300)));                           // nothing held: nothing changes
        EXPECT_TRUE(part->getFilledBars().empty());

        EXPECT_FALSE(part->filling_in_progress(at(550)));  // the gap cannot be filled
        EXPECT_EQ(part->getCurrentFill(), nullptr);

        ASSERT_TRUE(part->filling_in_progress(at(150)));
        ASSERT_TRUE(part->filling_in_progress(at(350)));
        Sprite* fill = part->getCurrentFill();
        ASSERT_NE(fill, nullptr);
        EXPECT_NEAR(fill->getBoundingBox().getMinX(), 150, 1e-2);
        EXPECT_NEAR(fill->getBoundingBox().getMaxX(), 350, 1e-2);
        EXPECT_EQ(fill->getColor(), engine::Color3B(254, 233, 65));
        EXPECT_TRUE(part->filling_end(at(350)));
        EXPECT_EQ(part->getCurrentFill(), nullptr);
        ASSERT_EQ(part->getFilledBars().size(), 1u);
        EXPECT_NEAR(part->getFilledPercent(), 200.0f / 800, 1e-4);

        // Across the gap: released over it the fill stays open, and runs on to the next segment.
        ASSERT_TRUE(part->filling_in_progress(at(450)));
        EXPECT_FALSE(part->filling_in_progress(at(550)));
        EXPECT_FALSE(part->filling_end(at(550)));
        EXPECT_NE(part->getCurrentFill(), nullptr);
        ASSERT_TRUE(part->filling_in_progress(at(700)));
        EXPECT_TRUE(part->filling_end(at(700)));
        // The open fill ran from 450 to 700 and counts 250, the 100 of the gap included: 200 + 250
        // = 450.
        EXPECT_NEAR(part->getFilledPercent(), 450.0f / 800, 1e-4);

        // Overlapping fills add up past a full gauge.
        ASSERT_TRUE(part->filling_in_progress(at(150)));
        ASSERT_TRUE(part->filling_in_progress(at(350)));
        EXPECT_TRUE(part->filling_end(at(350)));
        ASSERT_TRUE(part->filling_in_progress(at(600)));
        ASSERT_TRUE(part->filling_in_progress(at(1000)));
        EXPECT_TRUE(part->filling_end(at(1000)));
        // 200 + 250 + 200 + 400 = 1050 over 800 is about 1.31: neither ground filled twice nor the
        // gap is taken off.
        EXPECT_NEAR(part->getFilledPercent(), 1050.0f / 800, 1e-4);
        EXPECT_EQ(part->getFilledBars().size(), 4u);
    }
}

TEST_F(TrackBuildUp, ExactlyCoveredSegmentsReadAsFull) {
    TrackPartBuildUp* part = buildUpOnStage(PART_LEVEL_EASY);
    // Both ends of the ground belong to it: 200 opens the fill and 1000 still widens it, giving
    // 800 / 800.
    ASSERT_TRUE(part->filling_in_progress(at(200)));
    ASSERT_TRUE(part->filling_in_progress(at(1000)));
    EXPECT_TRUE(part->filling_end(at(1000)));
    EXPECT_NEAR(part->getFilledPercent(), 1, 1e-5);
}

TEST_F(TrackBuildUp, BuildUpOfNoSizeFillsNothing) {
    TrackPartBuildUp* part = TrackPartBuildUp::createWithSize(Size::ZERO, PART_LEVEL_NONE);
    scene->addChild(part);
    EXPECT_FALSE(part->filling_in_progress({5, 50}));
    // With no ground there is no length to divide by, and the share still has to read 0 and not
    // NaN.
    EXPECT_FLOAT_EQ(part->getFilledPercent(), 0);
}

TEST_F(TrackBuildUp, GroundIsFoundByItsBox) {
    TrackPartBuildUp* part = buildUpOnStage(PART_LEVEL_HARD);
    const auto& segments = part->getGroundSegments();
    // Index 0 is the rightmost segment, since they are laid from the right end.
    EXPECT_EQ(part->get_ground_by_pos({900, 50}), segments[0]);
    EXPECT_EQ(part->get_ground_by_pos({368, 0}), segments[1]);  // edges count
    EXPECT_EQ(part->get_ground_by_pos({2, 100}), segments[2]);
    // 1 lies in the sliver left over at the left edge, 300 in the gap from 268 to 368, and 101 is
    // above the top.
    EXPECT_EQ(part->get_ground_by_pos({1, 50}), nullptr);
    EXPECT_EQ(part->get_ground_by_pos({300, 50}), nullptr);
    EXPECT_EQ(part->get_ground_by_pos({900, 101}), nullptr);
}

}  // namespace
}  // namespace track_tests
