// The laid track: parts side by side, the part and the element under the athlete,
// the end check, showing, hiding and deleting by distance, and the tap effect.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/track/Track.h"
#include "tests/track/TrackScene.h"

namespace track_tests {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// With the centre line at y = 300, a track of this height covers y 280-320; the points above and
// below the track in the tests are chosen from that.
constexpr float kHeight = 40;

// Gives the tests a real track in the scene and a single athlete to move over it. Lookups work in
// world space, so both have to hang in the scene before anything is asked.
class TrackRuntime : public TrackScene {
protected:
    // A track on stage whose centre line runs at y = 300, its origin at scene x `x`.
    Track* trackOnStage(std::vector<float> widths, float x = 0) {
        Track* track = Track::create();
        // Anchored at the left end and half way up, so that the track's position is the start of
        // its centre line.
        track->setAnchorPoint({0, 0.5f});
        // The width starts at 0 because adding parts makes it grow.
        track->setContentSize({0, kHeight});
        for (float width : widths) track->add_track_part(TrackPart::createWithSize({width, kHeight}));
        // The first part is centred on the origin, not started there. With x = 100 and parts 100
        // wide, the first one covers world x 50-150.
        track->setPosition(x, 300);
        scene->addChild(track);
        return track;
    }
    // The athlete: any node, here standing in the scene at (x, y).
    Node* athleteAt(float x, float y = 300) {
        // The node is made once and then only moved, so a table of cases does not fill the scene
        // with athletes. Every call returns the same node, and an earlier result moves along with
        // it.
        if (!athlete_) {
            athlete_ = Node::create();
            scene->addChild(athlete_);
        }
        athlete_->setPosition(x, y);
        return athlete_;
    }

private:
    Node* athlete_ = nullptr;
};

// The width that a tilt of 25 degrees adds to the bounding box of something this high: tan(25°) is
// about 0.466, so a height of 40 adds about 18.7.
float slantOver(float height) { return static_cast<float>(std::tan(25 * std::numbers::pi / 180)) * height; }

TEST_F(TrackRuntime, PartsAreCentredSideBySideFromTheOrigin) {
    Track* track = trackOnStage({100, 50, 100});
    EXPECT_EQ(track->getOpacity(), 0);
    EXPECT_EQ(track->getColor(), engine::Color3B::BLACK);
    // Each centre is the previous one plus half of both widths: 0, then 0 + 50 + 25 = 75, then 75
    // + 25 + 50 = 150.
    const float centres[] = {0, 75, 150};
    for (int i = 0; i < 3; ++i) {
        TrackPart* part = track->get_trackpart(i);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->getIndex(), i);
        EXPECT_EQ(part->getParent(), track);
        EXPECT_EQ(part->getPosition(), Vec2(centres[i], 0.5f * kHeight));
    }
    EXPECT_EQ(track->getContentSize(), Size(200, kHeight));  // half the first part lies left of the origin
    // An index past either end gives nullptr, so callers can probe without knowing the count.
    EXPECT_EQ(track->get_trackpart(3), nullptr);
    EXPECT_EQ(track->get_trackpart(-1), nullptr);
}

TEST_F(TrackRuntime, PartsAreFoundByIdFirstOneFirst) {
    Track* track = trackOnStage({100, 100, 100});
    track->get_trackpart(1)->setTrackpart_id(PART_BUILD_UP);
    track->get_trackpart(2)->setTrackpart_id(PART_BUILD_UP);
    EXPECT_EQ(track->get_track_part_by_id(PART_BUILD_UP), track->get_trackpart(1));
    // Part 0 was given no id, so this also shows that a new part counts as a spacer.
    EXPECT_EQ(track->get_track_part_by_id(PART_SPACER), track->get_trackpart(0));
    EXPECT_EQ(track->get_track_part_by_id(PART_SAND_PIT), nullptr);
}

TEST_F(TrackRuntime, ThePartUnderTheAthleteIgnoresTheSlantOfItsTilt) {
    // World x of the parts: 50-150, 150-250 (tilted, its box 118.6 wide), 250-350.
    Track* track = trackOnStage({100, 100, 100}, 100);
    // The tilt makes the box reach about 9 units into both neighbours, from 140.7 to 259.3. If the
    // lookup used that box as it is, the athlete at 251 would be found on part 1 instead of part
    // 2.
    track->get_trackpart(1)->setSkewX(25);
    ASSERT_NEAR(track->get_trackpart(1)->getBoundingBox().size.width, 100 + slantOver(kHeight), 1e-3);
    // The edges belong to the track: y = 320 is still on it, 320.5 is not. An expected value of -1
    // stands for no part.
    const std::vector<std::pair<Vec2, int>> cases = {
        {{100, 300}, 0}, {{150, 300}, 0},  // an edge belongs to the first part that has it
        {{151, 300}, 1}, {{249, 300}, 1},  {{251, 300}, 2},     {{350, 320}, 2},
        {{49, 300}, -1}, {{351, 300}, -1}, {{200, 320.5f}, -1}, {{200, 279}, -1},
    };
    for (const auto& [point, expected] : cases) {
        SCOPED_TRACE("athlete at " + std::to_string(point.x) + ", " + std::to_string(point.y));
        EXPECT_EQ(track->interact_trackpart_with_player(athleteAt(point.x, point.y)),
                  expected < 0 ? nullptr : track->get_trackpart(expected));
    }
    // The athlete's own parent counts: it is placed in world space.
    Node* world = Node::create();
    // The runner's own x of 120 would lie on part 0. With the parent's 50 added it stands at 170,
    // on part 1, so a lookup that forgot the parent would fail here.
    world->setPosition(50, 0);
    scene->addChild(world);
    Node* runner = Node::create();
    runner->setPosition(120, 300);
    world->addChild(runner);
    EXPECT_EQ(track->interact_trackpart_with_player(runner), track->get_trackpart(1));
    EXPECT_EQ(track->interact_trackpart_with_player(nullptr), nullptr);
}

TEST_F(TrackRuntime, ACentreStripWinsOverItsMark) {
    Track* track = trackOnStage({kTrackHeight * 4}, 0);
    // The helper built everything 40 high, so the height of the track, the height of the part and
    // the part's y have to be changed together. The centre line stays at y = 300 because the track
    // is anchored half way up.
    track->setContentSize({0, kTrackHeight});  // a track as high as its part
    TrackPart* part = track->get_trackpart(0);
    part->setContentSize({kTrackHeight * 4, kTrackHeight});
    part->setPositionY(0.5f * kTrackHeight);
    // Only an ELEMENT_BOOST is added here, yet the athlete meets ELEMENT_BOOST_PERFECT at its
    // centre: the strip comes along with the mark.
    TrackPartElement* mark = part->add_element(ELEMENT_BOOST, {0.5f, 0.5f}, Size::ZERO, PART_LEVEL_EASY, true);
    const Vec2 centre = part->convertToWorldSpace(mark->getPosition());
    // The content size is unscaled, so the scale has to be multiplied in to get the width the
    // athlete really meets. Any tilt is left out on purpose, as the lookup ignores it.
    const float halfMark = 0.5f * mark->getContentSize().width * mark->getScaleX();
    const float halfStrip = 0.5f * 0.25f * kTrackHeight;
    // Every limit is tried half a unit to either side: out of the strip the mark itself is met,
    // and out of the mark nothing is.
    const std::vector<std::pair<float, trackpart_element>> cases = {
        {0, ELEMENT_BOOST_PERFECT},        {halfStrip - 0.5f, ELEMENT_BOOST_PERFECT}, {halfStrip + 0.5f, ELEMENT_BOOST},
        {-halfMark + 0.5f, ELEMENT_BOOST}, {halfMark - 0.5f, ELEMENT_BOOST},          {halfMark + 0.5f, ELEMENT_NONE},
        {-halfMark - 0.5f, ELEMENT_NONE},
    };
    for (const auto& [dx, expected] : cases) {
        SCOPED_TRACE("athlete " + std::to_string(dx) + " from the mark's centre");
        TrackPartElement* met = track->interact_trackpart_element_with_player(athleteAt(centre.x + dx, centre.y));
        // No element at all is mapped to ELEMENT_NONE, so that one table can hold hits and misses.
        EXPECT_EQ(met ? met->getKind() : ELEMENT_NONE, expected);
    }
}

TEST_F(TrackRuntime, TheHighestKindUnderTheAthleteIsMetAndPassedElementsAreSkipped) {
    Track* track = trackOnStage({400, 400}, 0);
    TrackPart* first = track->get_trackpart(0);
    TrackPart* second = track->get_trackpart(1);
    // Part 0 spans world x -200-200, part 1 200-600; centre line y = 300.
    first->add_element(ELEMENT_PLAIN, {0.5f, 0.5f}, {400, kHeight}, PART_LEVEL_NONE, false);
    // Part 0 has its centre at world x 0, so this area covers -30 to 30 and the two coins added
    // next cover -10 to 10. All of them lie on top of the plain area.
    TrackPartElement* flagArea =
        first->add_element(ELEMENT_FINISH_FLAG, {0.5f, 0.5f}, {60, kHeight}, PART_LEVEL_NONE, false);
    TrackPartElement* coinA = first->add_element(ELEMENT_COIN, {0.5f, 0.5f}, {20, kHeight}, PART_LEVEL_NONE, false);
    first->add_element(ELEMENT_COIN, {0.5f, 0.5f}, {20, kHeight}, PART_LEVEL_NONE, false);
    TrackPartElement* end = second->add_element(ELEMENT_BONUS_END, {0.5f, 0.5f}, {50, kHeight}, PART_LEVEL_NONE, false);
    // Slanted the other way, its box without the slant is wider than its box: the part
    // beyond the box is already passed.
    TrackPartElement* backward = second->add_element(ELEMENT_COIN, {0.9f, 0.5f}, {20, kHeight}, PART_LEVEL_NONE, false);
    backward->setSkewX(-25);
    // The box is 20 + 18.7 = 38.7 wide and ends 19.3 right of the centre. Taking off a negative
    // slant adds to it instead, about 57.3 wide, which would reach 28.7. The athlete 0.5 beyond
    // the box is inside that wider range, and only the check for passed elements turns it away.
    const float backwardCentre = 200 + 0.9f * 400;
    const float backwardHalfBox = 0.5f * backward->getBoundingBox().size.width;

    const std::vector<std::pair<Vec2, TrackPartElement*>> cases = {
        {{0, 300}, coinA},      // coins (24) over the flag area (9); the first of two equal kinds
        {{25, 300}, flagArea},  // off the coins, on the flag area
        {{100, 300}, nullptr},  // only the plain area (not a kind the athlete meets)
        {{400, 300}, end},
        {{400, 321}, nullptr},  // above the track
        {{backwardCentre + backwardHalfBox - 0.5f, 300}, backward},
        {{backwardCentre + backwardHalfBox + 0.5f, 300}, nullptr},
    };
    for (const auto& [point, expected] : cases) {
        SCOPED_TRACE("athlete at " + std::to_string(point.x) + ", " + std::to_string(point.y));
        EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(point.x, point.y)), expected);
    }
}

TEST_F(TrackRuntime, TheEndIsNearOnceTheLastPartIsReached) {
    // A track without parts counts as ended wherever the athlete is, even far to its left.
    EXPECT_TRUE(trackOnStage({})->is_close_to_end(athleteAt(-1000)));
    // The centres lie at 10, 85 and 160, and 160 - 50 gives the edge at 110. Standing exactly on
    // it is not enough; the athlete has to be past it.
    Track* track = trackOnStage({100, 50, 100}, 10);  // the last part's left edge at world x 110
    EXPECT_FALSE(track->is_close_to_end(athleteAt(110)));
    EXPECT_TRUE(track->is_close_to_end(athleteAt(110.5f)));
    EXPECT_TRUE(track->is_close_to_end(athleteAt(5000)));
}

TEST_F(TrackRuntime, LookupsFollowWhatMovesAfterTheTrackIsLaid) {
    Track* track = trackOnStage({400}, 200);  // the part spans world x 0-400
    TrackPart* part = track->get_trackpart(0);
    TrackPartElement* coin = part->add_element(ELEMENT_COIN, {0.5f, 0.5f}, {20, kHeight}, PART_LEVEL_NONE, false);
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(200)), coin);

    // The lookup just above has already run once, so a position remembered from it would show up
    // here as a coin still found at 200.
    coin->setPositionX(coin->getPositionX() + 100);
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(200)), nullptr);
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(300)), coin);

    // At its old width the coin would cover 290-310 and miss the athlete at 325; scaled, it covers
    // 270-330.
    coin->setScale(3);  // 60 wide now
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(325)), coin);
    // The kind is read at the time of the lookup as well: turned into a plain area, the coin is no
    // longer met, although it has not moved.
    coin->setKind(ELEMENT_PLAIN);
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(300)), nullptr);
    coin->setKind(ELEMENT_COIN);

    // Held by a plain node inside the part, it is still found where it now stands.
    coin->retain();
    // Leaving its parent drops a reference to the coin, so it is retained around the move and
    // released only once the holder has it.
    coin->removeFromParent();
    Node* holder = Node::create();
    // The coin keeps its own x of 300, which now counts from the holder: 300 - 250 puts it at
    // world x 50, and 300 - 150 at 150 further down.
    holder->setPosition(-250, 0);
    part->addChild(holder);
    holder->addChild(coin);
    coin->release();
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(50)), coin);
    holder->setPositionX(-150);  // a plain node moving is seen too
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(150)), coin);

    // Raises the part to y 380-420 while the track stays where it is, so the height has to be
    // taken from the part and not from the track.
    part->setPositionY(part->getPositionY() + 100);
    EXPECT_EQ(track->interact_trackpart_with_player(athleteAt(200, 300)), nullptr);
    EXPECT_EQ(track->interact_trackpart_with_player(athleteAt(200, 400)), part);

    // The athlete in the next check stands exactly where the coin was last, so finding nothing can
    // only come from the removal.
    part->removeElementAt(0);
    EXPECT_EQ(track->interact_trackpart_element_with_player(athleteAt(150, 400)), nullptr);
}

// A part that is not shown may still be kept: it waits to the right of the screen. One that is
// gone to the left is neither shown nor kept.
struct VisibilityCase {
    float worldX;  // of the part's centre
    bool shown, kept;
};

TEST_F(TrackRuntime, PartsWithinSixTenthsOfTheirWidthOfTheScreenAreShown) {
    const float screen = director->getVisibleSize().width;
    // Measured from the part's centre, not from its edge. A part 100 wide whose centre is 60 left
    // of the screen ends at -10, so it is already out of sight when it goes.
    const float margin = 0.6f * 100;
    // Exactly on the margin still counts as shown. Half a unit further, the left side deletes the
    // part while the right side only hides it.
    const std::vector<VisibilityCase> cases = {
        {-margin, true, true},         {-margin - 0.5f, false, false},        {0, true, true},
        {screen + margin, true, true}, {screen + margin + 0.5f, false, true},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE("part centred at " + std::to_string(c.worldX));
        Track* track = trackOnStage({100}, c.worldX);
        TrackPart* part = track->get_trackpart(0);
        // The track may delete the part in the next step, and the checks after it still read the
        // part, so the test holds a reference of its own until they are done.
        part->retain();
        track->regulate_visibility();
        EXPECT_EQ(part->isVisible(), c.shown);
        EXPECT_EQ(track->getParts().size(), c.kept ? 1u : 0u);
        EXPECT_EQ(part->getParent(), c.kept ? track : nullptr);
        part->release();
    }
    // A part hidden on the right comes back when it scrolls into view.
    Track* track = trackOnStage({100}, screen + 200);
    track->regulate_visibility();
    EXPECT_FALSE(track->get_trackpart(0)->isVisible());
    // Puts the part's centre on the right edge of the screen, well within the margin of 60.
    track->setPositionX(screen);
    track->regulate_visibility();
    EXPECT_TRUE(track->get_trackpart(0)->isVisible());
}

TEST_F(TrackRuntime, PartsGoneLeftAreDeletedOneAfterAnother) {
    // The first three centres lie beyond the limit of -60, and -40 does not. A single call has to
    // remove all three, so removing one must not make the walk skip the next.
    Track* track = trackOnStage({100, 100, 100, 100}, -340);  // centres at -340, -240, -140, -40
    TrackPart* last = track->get_trackpart(3);
    track->regulate_visibility();
    ASSERT_EQ(track->getParts().size(), 1u);
    // After a deletion, get_trackpart counts the parts that are left, while getIndex keeps the
    // number from when the part was laid. The two must not be used for one another.
    EXPECT_EQ(track->get_trackpart(0), last);
    EXPECT_EQ(last->getIndex(), 3);
}

TEST_F(TrackRuntime, OnlyTaggedElementsAreShownHiddenAndDeletedOnTheirOwn) {
    Track* track = trackOnStage({2000}, 1000);  // the part spans world x 0-2000
    TrackPart* part = track->get_trackpart(0);
    // This coin and the next share the same place and differ only in the tag set below. The part's
    // left edge is at world x 0, so positions inside it are world positions too.
    TrackPartElement* untagged =
        part->add_element(ELEMENT_COIN, Vec2::ZERO, {20, kHeight}, PART_LEVEL_NONE, false, {-100, 20});
    TrackPartElement* gone =
        part->add_element(ELEMENT_COIN, Vec2::ZERO, {20, kHeight}, PART_LEVEL_NONE, false, {-100, 20});
    TrackPartElement* ahead =
        part->add_element(ELEMENT_COIN, Vec2::ZERO, {20, kHeight}, PART_LEVEL_NONE, false, {1900, 20});
    TrackPartElement* near =
        part->add_element(ELEMENT_COIN, Vec2::ZERO, {20, kHeight}, PART_LEVEL_NONE, false, {-12, 20});
    gone->setTag(7);
    ahead->setTag(7);
    near->setTag(7);
    track->regulate_visibility();
    // Four were added and one is gone. The one ahead is hidden but kept, just like a part waiting
    // on the right.
    EXPECT_EQ(part->getElements().size(), 3u);
    EXPECT_EQ(part->get_track_part_element_by(ELEMENT_COIN), untagged);
    EXPECT_TRUE(untagged->isVisible());
    EXPECT_FALSE(ahead->isVisible());
    EXPECT_TRUE(near->isVisible());  // its centre 12 left of the screen, within 0.6 of its 20
    // Only the address is compared, as the deleted element may no longer exist and must not be
    // read.
    for (const auto& element : part->getElements()) EXPECT_NE(element.get(), gone);
}

TEST_F(TrackRuntime, TapEffectIsATiltedBarWithArrowsBelowAndAbove) {
    Track* track = trackOnStage({1000}, 0);
    // Only the x of the point is kept: y 310 is dropped and the bar sits at 20, half the track's
    // height.
    engine::Sprite* bar = track->add_action_begin_line({120, 310});
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), track);
    EXPECT_EQ(bar->getLocalZOrder(), 9999);
    // At a height of 40 the bar is 1.2 wide, as both measures follow the track's height.
    EXPECT_EQ(bar->getTextureRect().size, Size(0.03f * kHeight, kHeight));
    EXPECT_EQ(bar->getPosition(), Vec2(120, 0.5f * kHeight));
    EXPECT_EQ(bar->getColor(), engine::Color3B::BLACK);
    EXPECT_FLOAT_EQ(bar->getSkewX(), 25);
    ASSERT_EQ(bar->getChildrenCount(), 2u);
    const float barHeight = bar->getBoundingBox().size.height;
    // The casts and the names rely on the order of the children: the lower arrow is added first.
    const auto* below = static_cast<engine::Sprite*>(bar->getChildren()[0]);
    const auto* above = static_cast<engine::Sprite*>(bar->getChildren()[1]);
    EXPECT_EQ(below->getTexture(), picture("gameplay/arrow_up.png"));
    EXPECT_NEAR(below->getBoundingBox().size.height, 0.1f * barHeight, 1e-4);
    EXPECT_GT(below->getScaleX(), 0);
    // Both scales are negative, which turns the upper arrow right round, so it points down at the
    // bar while the lower one points up.
    EXPECT_LT(above->getScaleX(), 0);
    EXPECT_LT(above->getScaleY(), 0);
    // The upper arrow's offsets are checked with this box as well, so the two arrows have to keep
    // the same size.
    const Size box = below->getBoundingBox().size;
    EXPECT_NEAR(below->getPositionX(), -0.2f * box.width, 1e-4);
    EXPECT_NEAR(below->getPositionY(), -0.65f * box.height, 1e-4);
    EXPECT_NEAR(above->getPositionX(), 0.32f * box.width, 1e-4);
    EXPECT_NEAR(above->getPositionY(), barHeight + 0.65f * box.height, 1e-4);
    EXPECT_EQ(above->getColor(), engine::Color3B::BLACK);
}

}  // namespace
}  // namespace track_tests
