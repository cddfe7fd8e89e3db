// What add_element builds for each kind: pictures and sizes, colours, tilt, the mark
// decoration with its strip and hurdle, and the extras of flags, fields, pits and coins.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/Label.h"
#include "game/track/FinishFlag.h"
#include "game/track/Hardle.h"
#include "game/track/Javelin.h"
#include "game/track/TrackConfig.h"
#include "tests/track/TrackScene.h"

namespace track_tests {
namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

constexpr Size kPart{kWorldWidth, kTrackHeight};
// Positions passed to add_element are fractions of the part, so this is its middle and not half a
// unit.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color3B kStripYellow{255, 232, 52};

// Content size leaves out the scale, so it is multiplied in here. Skew and rotation don't count.
float heightOf(const engine::Node* node) { return node->getContentSize().height * node->getScaleY(); }

class TrackElements : public TrackScene {};

// The kinds that stand alone: their picture, drawn height, colour and opacity.
struct OwnLook {
    trackpart_element kind;
    track_part_level level;
    const char* picture;  // null: no picture
    float heightOfPart;   // drawn height over the part's height; 0 when there is no picture
    Color3B colour;
    uint8_t opacity;
};

TEST_F(TrackElements, EachKindHasItsPictureHeightAndColour) {
    const Color3B red{255, 0, 0};
    // For boosts and marks the level picks the picture, with easy, medium and hard ending in 1, 2
    // and 3. A row with no picture is either left white and opaque, or coloured with opacity 0, so
    // that it holds a place without being seen itself.
    const std::vector<OwnLook> looks = {
        {ELEMENT_FLAG_RUNNING, PART_LEVEL_NONE, "track_parts/trak_part_flag_running.png", 1.2f, Color3B::WHITE, 255},
        {ELEMENT_FLAG_HURDLES, PART_LEVEL_NONE, "track_parts/hurdles_flag.png", 1.2f, Color3B::WHITE, 255},
        {ELEMENT_FLAG_JAVELIN, PART_LEVEL_NONE, "track_parts/javelin_throw_flag.png", 1.2f, Color3B::WHITE, 255},
        {ELEMENT_FLAG_LONG_JUMP, PART_LEVEL_NONE, "track_parts/long_jump_flag.png", 1.2f, Color3B::WHITE, 255},
        {ELEMENT_FLAG_BONUS, PART_LEVEL_NONE, "track_parts/bonus_flag.png", 1.2f, Color3B::WHITE, 255},
        {ELEMENT_BOOST, PART_LEVEL_EASY, "track_parts/boost1.png", 1, Color3B::WHITE, 255},
        {ELEMENT_BOOST, PART_LEVEL_MEDIUM, "track_parts/boost2.png", 1, Color3B::WHITE, 255},
        {ELEMENT_BOOST, PART_LEVEL_HARD, "track_parts/boost3.png", 1, Color3B::WHITE, 255},
        {ELEMENT_HURDLE, PART_LEVEL_EASY, "track_parts/jump_mark_01.png", 1, Color3B::WHITE, 255},
        {ELEMENT_HURDLE, PART_LEVEL_HARD, "track_parts/jump_mark_03.png", 1, Color3B::WHITE, 255},
        {ELEMENT_TAKEOFF_BOOST, PART_LEVEL_MEDIUM, "track_parts/jump_mark_02.png", 1, Color3B::WHITE, 255},
        {ELEMENT_BONUS_HURDLE, PART_LEVEL_EASY, "track_parts/jump_mark_01.png", 1, Color3B::WHITE, 255},
        {ELEMENT_TRIPLE_BOOST, PART_LEVEL_HARD, "track_parts/tripple_boost_3.png", 1, Color3B::WHITE, 255},
        {ELEMENT_BOOST, static_cast<track_part_level>(3), nullptr, 0, Color3B::WHITE, 255},
        {ELEMENT_BOOST_PERFECT, PART_LEVEL_EASY, nullptr, 0, Color3B::WHITE, 255},
        {ELEMENT_MARKER_10, PART_LEVEL_NONE, nullptr, 0, Color3B::WHITE, 255},
        {ELEMENT_JAVELIN_FIELD, PART_LEVEL_NONE, nullptr, 0, TrackConfig::get_javelin_ground_color(), 0},
        {ELEMENT_FINISH_FLAG, PART_LEVEL_NONE, nullptr, 0, red, 0},
        {ELEMENT_TRACK_END, PART_LEVEL_NONE, nullptr, 0, red, 0},
        {ELEMENT_PLAIN, PART_LEVEL_NONE, nullptr, 0, red, 0},
        {ELEMENT_COIN, PART_LEVEL_NONE, nullptr, 0, red, 0},
        {ELEMENT_BONUS_END, PART_LEVEL_NONE, nullptr, 0, red, 0},
        {ELEMENT_TUTORIAL_END, PART_LEVEL_NONE, nullptr, 0, red, 0},
    };
    for (const OwnLook& look : looks) {
        SCOPED_TRACE("kind " + std::to_string(look.kind) + " level " + std::to_string(look.level));
        TrackPart* part = partOnStage(kPart);
        // The fifth argument asks for the tilt: true gives the skew of 25 checked below, false
        // leaves it at 0.
        TrackPartElement* element = part->add_element(look.kind, kCentre, Size::ZERO, look.level, true);
        EXPECT_EQ(element->getKind(), look.kind);
        EXPECT_EQ(element->getLevel(), look.level);
        EXPECT_TRUE(element->isActive());
        EXPECT_EQ(element->getTexture(), look.picture ? picture(look.picture) : nullptr);
        if (look.picture) {
            EXPECT_NEAR(heightOf(element), look.heightOfPart * kTrackHeight, 1e-3);
        }
        // One scale for both directions keeps the picture's proportions; only the height is fixed
        // by the part.
        EXPECT_EQ(element->getScaleX(), element->getScaleY());
        EXPECT_EQ(element->getColor(), look.colour);
        EXPECT_EQ(element->getOpacity(), look.opacity);
        EXPECT_FLOAT_EQ(element->getSkewX(), 25);
        EXPECT_EQ(element->getLocalZOrder(), 12);
        EXPECT_EQ(element->getParent(), part);
    }
}

TEST_F(TrackElements, LinesAreWhiteRectanglesOfLineWidths) {
    TrackPart* part = partOnStage(kPart);
    const float line = part->getLine_H();
    EXPECT_FLOAT_EQ(line, 0.02f * kTrackHeight);
    TrackPartElement* thin = part->add_element(ELEMENT_LINE, kCentre, Size::ZERO, PART_LEVEL_NONE, false);
    TrackPartElement* finish = part->add_element(ELEMENT_FINISH_LINE, kCentre, {99, 99}, PART_LEVEL_NONE, false);
    EXPECT_EQ(thin->getTextureRect(), engine::Rect(0, 0, 1.5f * line, kTrackHeight));
    EXPECT_EQ(finish->getTextureRect(), engine::Rect(0, 0, 3 * line, kTrackHeight));  // the kind's size wins
    EXPECT_EQ(thin->getColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(thin->getSkewX(), 0);
}

TEST_F(TrackElements, InvisibleAreasTakeTheSizePassedAndStandAtThePointWhenPosIsZero) {
    // The second, larger part shows which numbers follow the part: the point (300, 20) stays,
    // while the fraction (0.25, 0.5) lands on (500, 150).
    for (Size partSize : {kPart, Size{2000, 300}}) {
        TrackPart* part = partOnStage(partSize);
        TrackPartElement* area =
            part->add_element(ELEMENT_PLAIN, Vec2::ZERO, {40, 30}, PART_LEVEL_NONE, true, {300, 20});
        EXPECT_EQ(area->getPosition(), Vec2(300, 20));
        EXPECT_EQ(area->getContentSize(), Size(40, 30));
        // A position other than zero wins over the point: (300, 20) is passed here too but has no
        // effect.
        TrackPartElement* byFraction =
            part->add_element(ELEMENT_PLAIN, {0.25f, 0.5f}, Size::ZERO, PART_LEVEL_NONE, true, {300, 20});
        EXPECT_EQ(byFraction->getPosition(), Vec2(0.25f * partSize.width, 0.5f * partSize.height));
    }
}

// The overlay is laid by add_element itself, so two calls leave two of them stacked at the same
// place, each the size of the part.
TEST_F(TrackElements, EveryElementLaysOneStripesOverlayOfFourStripes) {
    TrackPart* part = partOnStage(kPart);
    part->add_element(ELEMENT_PLAIN, kCentre, kPart, PART_LEVEL_NONE, true);
    part->add_element(ELEMENT_LINE, {0.2f, 0.5f}, Size::ZERO, PART_LEVEL_NONE, true);
    int overlays = 0;
    for (engine::Node* child : part->getChildren()) {
        // Overlays are told from elements by their z-order, 10 against 12. The stripes carry 10
        // too, but they are children of an overlay and are not met in this loop.
        if (child->getLocalZOrder() != 10) continue;
        ++overlays;
        EXPECT_EQ(child->getContentSize(), kPart);
        EXPECT_EQ(child->getOpacity(), 0);
        EXPECT_FLOAT_EQ(child->getSkewX(), 25);
        EXPECT_EQ(child->getPosition(), Vec2(0.5f * kPart.width, 0.5f * kPart.height));
        ASSERT_EQ(child->getChildrenCount(), 4u);
        const float ys[] = {0.08f, 0.35f, 0.65f, 0.97f};
        for (int i = 0; i < 4; ++i) {
            const auto* stripe = static_cast<engine::Sprite*>(child->getChildren()[static_cast<std::size_t>(i)]);
            EXPECT_EQ(stripe->getTextureRect(), engine::Rect(0, 0, kPart.width, part->getLine_H()));
            EXPECT_EQ(stripe->getColor(), Color3B::WHITE);
            EXPECT_FLOAT_EQ(stripe->getPositionY(), ys[i] * kPart.height);
            EXPECT_EQ(stripe->getLocalZOrder(), 10);
        }
    }
    EXPECT_EQ(overlays, 2);
}

TEST_F(TrackElements, HurdleMarkListsItsStripThenItsHurdleThenItself) {
    TrackPart* part = partOnStage(kPart);
    // What the mark brings along is registered before the mark, so the element returned is the
    // last of the list and the first entry is the strip.
    TrackPartElement* mark = part->add_element(ELEMENT_HURDLE, kCentre, Size::ZERO, PART_LEVEL_MEDIUM, true);
    ASSERT_EQ(kindsOf(part), (std::vector{ELEMENT_HURDLE_PERFECT, ELEMENT_HURDLE_BAR, ELEMENT_HURDLE}));
    EXPECT_EQ(part->getElements().back().get(), mark);
    EXPECT_EQ(mark->getTexture(), picture("track_parts/jump_mark_02.png"));

    TrackPartElement* strip = part->getElements()[0].get();
    EXPECT_EQ(strip->getLevel(), PART_LEVEL_MEDIUM);
    EXPECT_EQ(strip->getColor(), kStripYellow);
    EXPECT_EQ(strip->getLocalZOrder(), 40);
    EXPECT_FLOAT_EQ(strip->getSkewX(), 25);
    EXPECT_NEAR(heightOf(strip), kTrackHeight, 1e-3);
    // Right-aligned with the mark, at its height.
    EXPECT_NEAR(strip->getBoundingBox().getMaxX(), mark->getBoundingBox().getMaxX(), 1e-3);
    EXPECT_FLOAT_EQ(strip->getPositionY(), mark->getPositionY());

    auto* hurdle = dynamic_cast<Hardle*>(part->getElements()[1].get());
    ASSERT_NE(hurdle, nullptr);
    ASSERT_NE(hurdle->getSkeleton(), nullptr);
    EXPECT_EQ(hurdle->getLocalZOrder(), 50);
    EXPECT_NEAR(hurdle->getBoundingBox().size.height, 1.1f * mark->getBoundingBox().size.height, 1e-2);
    // The hurdle's offsets come from its own scaled box, while the mark's half width enters
    // without its scale. With a mark at x 500 whose content is 200 wide and a hurdle box of 50 by
    // 110, the hurdle stands at 500 + 100 + 60 = 660 and is raised by 33.
    const Size hurdleBox = hurdle->getBoundingBox().size;
    EXPECT_NEAR(hurdle->getPositionX(),
                mark->getPositionX() + 0.5f * mark->getContentSize().width + 1.2f * hurdleBox.width, 1e-3);
    EXPECT_NEAR(hurdle->getPositionY(), mark->getPositionY() + 0.3f * hurdleBox.height, 1e-3);

    // The dark red background sits behind the mark, wider by 0.18 of its height.
    ASSERT_EQ(mark->getChildrenCount(), 1u);
    const auto* background = static_cast<engine::Sprite*>(mark->getChildren()[0]);
    // The background is a child of the mark, so it is measured in the mark's unscaled content
    // units and scales with it. For a mark of 200 by 100 it is 218 wide and, being centred, shows
    // 9 on either side.
    const Size m = mark->getContentSize();
    EXPECT_EQ(background->getTextureRect().size, Size(m.width + 0.18f * m.height, m.height));
    EXPECT_EQ(background->getColor(), TrackConfig::get_transparent_run_dash_sides_bg());
    EXPECT_EQ(background->getOpacity(), 145);
    EXPECT_EQ(background->getLocalZOrder(), -1);
    EXPECT_EQ(background->getPosition(), Vec2(0.5f * m.width, 0.5f * m.height));
}

TEST_F(TrackElements, SpeedUpMarkCarriesACentredStripOfItsLevel) {
    TrackPart* part = partOnStage(kPart);
    TrackPartElement* mark = part->add_element(ELEMENT_BOOST, kCentre, Size::ZERO, PART_LEVEL_HARD, true);
    ASSERT_EQ(kindsOf(part), (std::vector{ELEMENT_BOOST_PERFECT, ELEMENT_BOOST}));
    EXPECT_EQ(mark->getTexture(), picture("track_parts/boost3.png"));
    TrackPartElement* strip = part->getElements()[0].get();
    EXPECT_EQ(strip->getLevel(), PART_LEVEL_HARD);
    EXPECT_EQ(strip->getPosition(), mark->getPosition());
    // The strip's width hangs on the mark's height: a mark 100 high gets a strip 25 wide, however
    // long the mark is.
    EXPECT_EQ(strip->getTextureRect().size, Size(0.25f * mark->getContentSize().height, mark->getContentSize().height));
}

TEST_F(TrackElements, TakeOffMarkStandsAtThePartsRightEndWithANarrowBackground) {
    TrackPart* part = partOnStage(kPart);
    TrackPartElement* mark = part->add_element(ELEMENT_TAKEOFF_BOOST, kCentre, Size::ZERO, PART_LEVEL_EASY, true);
    ASSERT_EQ(kindsOf(part), (std::vector{ELEMENT_TAKEOFF_BOOST_PERFECT, ELEMENT_TAKEOFF_BOOST}));
    // The x of the position passed has no effect: the mark is pushed until its right edge meets
    // the part's. A mark drawn 120 wide on a part of 1000 stands at 940. The y is still half the
    // part's height.
    const float scaledWidth = mark->getContentSize().width * mark->getScaleX();
    EXPECT_NEAR(mark->getPositionX(), kPart.width - 0.5f * scaledWidth, 1e-3);
    EXPECT_FLOAT_EQ(mark->getPositionY(), 0.5f * kPart.height);
    const auto* background = static_cast<engine::Sprite*>(mark->getChildren()[0]);
    const Size m = mark->getContentSize();
    // The extra width is half that of a hurdle mark's background, and the shift to the left is
    // half of that extra, so all of it shows on the left. For a mark of 200 by 100 the width is
    // 209 and the centre 95.5, so it runs from -9 to 200, flush with the mark's right edge.
    EXPECT_EQ(background->getTextureRect().size, Size(m.width + 0.09f * m.height, m.height));
    EXPECT_NEAR(background->getPositionX(), 0.5f * m.width - 0.045f * m.height, 1e-3);
    EXPECT_NEAR(part->getElements()[0]->getBoundingBox().getMaxX(), mark->getBoundingBox().getMaxX(), 1e-3);
}

TEST_F(TrackElements, GoldRushHurdleHasNoStrip) {
    TrackPart* part = partOnStage(kPart);
    part->add_element(ELEMENT_BONUS_HURDLE, {0.1f, 0.5f}, Size::ZERO, PART_LEVEL_HARD, true);
    // The bar still comes before the mark, as for an ordinary hurdle, but with no strip ahead of
    // it the bar is the first entry.
    EXPECT_EQ(kindsOf(part), (std::vector{ELEMENT_HURDLE_BAR, ELEMENT_BONUS_HURDLE}));
}

TEST_F(TrackElements, HurdleFallsAndWobblesOnlyOnce) {
    Hardle* hurdle = Hardle::create();
    scene->addChild(hurdle);
    EXPECT_EQ(hurdle->getKind(), ELEMENT_NONE);
    EXPECT_EQ(hurdle->getLevel(), PART_LEVEL_NONE);
    ASSERT_NE(hurdle->getSkeleton(), nullptr);
    EXPECT_EQ(hurdle->getContentSize(), hurdle->getSkeleton()->getSkeletonBoundingBox().size);
    EXPECT_EQ(hurdle->getSkeleton()->getPosition(),
              Vec2(0.5f * hurdle->getContentSize().width, 0.5f * hurdle->getContentSize().height));

    engine::SkeletonNode* skeleton = hurdle->getSkeleton();
    hurdle->colide_hardle();
    // Both animations play on track 111, so the fall replaces the wobble.
    ASSERT_NE(skeleton->getCurrent(111), nullptr);
    EXPECT_EQ(skeleton->getCurrent(111)->name, "not_perfect");
    EXPECT_TRUE(hurdle->isCollided());
    // Six frames are a tenth of a second at 60 frames a second. Had the second call started the
    // animation afresh, the track time would be back near 0 and not past 0.05.
    stepFrames(6);
    hurdle->colide_hardle();  // a second brush does not start the wobble again
    EXPECT_GT(skeleton->getAnimationState().getTrackTime(111), 0.05f);

    hurdle->fall_hardle();
    EXPECT_EQ(skeleton->getCurrent(111)->name, "fall");
    EXPECT_TRUE(hurdle->isFallen());
    stepFrames(6);
    hurdle->fall_hardle();
    EXPECT_EQ(skeleton->getCurrent(111)->name, "fall");
    EXPECT_GT(skeleton->getAnimationState().getTrackTime(111), 0.05f);
}

TEST_F(TrackElements, FinishFlagStandsUprightOnTheFinishArea) {
    TrackPart* part = partOnStage(kPart);
    const Size area{0.5f * kTrackHeight, kTrackHeight};
    TrackPartElement* element = part->add_element(ELEMENT_FINISH_FLAG, {1.0f, 0.5f}, area, PART_LEVEL_NONE, true);
    auto* flag = dynamic_cast<FinishFlag*>(element->getChildByTag(9));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getTexture(), picture("track_parts/small_flag_base.png"));
    // The element itself is tilted by 25, and the flag's -25 cancels that so it stands upright.
    EXPECT_FLOAT_EQ(flag->getSkewX(), -25);
    EXPECT_NEAR(heightOf(flag), 0.7f * area.height, 1e-3);
    // On an area of 50 by 100 the flag is 70 high and is placed at x 20 and y 100 + 42 = 142,
    // above the top of the area.
    EXPECT_NEAR(flag->getPositionX(), 0.4f * area.width, 1e-3);
    EXPECT_NEAR(flag->getPositionY(), area.height + 0.6f * flag->getBoundingBox().size.height, 1e-3);
    ASSERT_EQ(flag->getChildrenCount(), 1u);
    EXPECT_NEAR(heightOf(flag->getChildren()[0]), 0.33f * flag->getContentSize().height, 1e-3);
}

TEST_F(TrackElements, JavelinFieldIsAGreenGroundWithStripes) {
    TrackPart* part = partOnStage({4 * kWorldWidth, kTrackHeight});
    const Size size = part->getContentSize();
    TrackPartElement* field = part->add_element(ELEMENT_JAVELIN_FIELD, {0.504f, 0.5f}, size, PART_LEVEL_NONE, true);
    EXPECT_EQ(field->getContentSize(), size);
    ASSERT_EQ(field->getChildrenCount(), 5u);  // the ground and four stripes
    // The field element has opacity 0 and just carries its children; the first of them is the
    // opaque ground. On a part 100 high that ground is 84 high.
    const auto* ground = static_cast<engine::Sprite*>(field->getChildren()[0]);
    EXPECT_EQ(ground->getTextureRect().size, Size(size.width, 0.84f * size.height));
    EXPECT_EQ(ground->getColor(), TrackConfig::get_javelin_ground_color());
    EXPECT_EQ(ground->getOpacity(), 255);
}

TEST_F(TrackElements, ThrowMarkBringsAnEdgeOfItsKindAtItsLeft) {
    TrackPart* part = partOnStage(kPart);
    const Size size{0.5f * kTrackHeight, kTrackHeight};
    TrackPartElement* mark = part->add_element(ELEMENT_THROW_MARK, {0.2f, 0.5f}, size, PART_LEVEL_NONE, true);
    ASSERT_EQ(kindsOf(part), (std::vector{ELEMENT_THROW_MARK, ELEMENT_THROW_MARK}));
    // The edge goes into the part's list ahead of the mark, though its parent is the mark. Both
    // have the same kind, so a search by kind from the front meets the edge first.
    TrackPartElement* edge = part->getElements()[0].get();
    EXPECT_EQ(edge->getParent(), mark);
    EXPECT_EQ(edge->getPosition(), Vec2(0, 0.5f * size.height));
    EXPECT_EQ(edge->getContentSize(), size);
    EXPECT_EQ(edge->getOpacity(), 0);
}

TEST_F(TrackElements, PickUpHoldsAJavelinStandingInTheGround) {
    TrackPart* part = partOnStage(kPart);
    const Size size{0.2f * kTrackHeight, kTrackHeight};
    TrackPartElement* pickup = part->add_element(ELEMENT_JAVELIN_PICKUP, kCentre, size, PART_LEVEL_NONE, false);
    auto* javelin = dynamic_cast<Javelin*>(pickup->getChildByTag(17));
    ASSERT_NE(javelin, nullptr);
    ASSERT_NE(javelin->getSkeleton(), nullptr);
    EXPECT_FALSE(javelin->isDone());
    EXPECT_FALSE(javelin->isLanded());
    EXPECT_FLOAT_EQ(javelin->getRotation(), 75);
    EXPECT_EQ(javelin->getLocalZOrder(), 60);
    // The javelin lies along its width before it is turned, so its length is the scaled width and
    // not the height. It is made as long as the pick-up is high.
    const float length = javelin->getContentSize().width * javelin->getScaleX();
    EXPECT_NEAR(length, size.height, 1e-3);
    // For a pick-up 100 high the length is 100 and the javelin is placed at 50 + 40 = 90.
    EXPECT_NEAR(javelin->getPositionY(), 0.5f * size.height + 0.4f * length, 1e-3);
    ASSERT_NE(javelin->getSkeleton()->getCurrent(122), nullptr);
    EXPECT_EQ(javelin->getSkeleton()->getCurrent(122)->name, "in_the_ground");
}

TEST_F(TrackElements, SandPitTilesItsWidthAndCarriesElevenMetreSigns) {
    TrackPart* part = partOnStage({3.85f * kWorldWidth, kTrackHeight});
    const Size size = part->getContentSize();
    TrackPartElement* pit = part->add_element(ELEMENT_SAND_PIT, kCentre, size, PART_LEVEL_NONE, true);
    // The pit's children are sorted by z-order: 70 is sand, 71 a sign. lastSandRight ends up as
    // the right side of the sand that reaches furthest.
    int sand = 0;
    std::vector<int> signs;
    float lastSandRight = 0;
    for (engine::Node* child : pit->getChildren()) {
        if (child->getLocalZOrder() == 70) {
            ++sand;
            EXPECT_NEAR(child->getBoundingBox().size.height, size.height, 1e-2);
            lastSandRight = std::max(lastSandRight, child->getBoundingBox().getMaxX());
        } else if (child->getLocalZOrder() == 71) {
            const auto* label = dynamic_cast<engine::Label*>(child->getChildren().at(0));
            ASSERT_NE(label, nullptr);
            signs.push_back(std::stoi(label->getString()));
            // The number read from the label has to agree with the place of the sign: sign 5
            // stands at 0.41 of the width and the eleventh at 0.902.
            EXPECT_NEAR(child->getPositionX(), static_cast<float>(signs.back()) * 0.082f * size.width, 1e-2);
            EXPECT_FLOAT_EQ(child->getSkewX(), -25);
        }
    }
    // The rounded ends and, per whole tile, a tile and its ripples.
    const float tile = picture("track_parts/sand02.png")->getPixelsWide() * size.height /
                       picture("track_parts/sand02.png")->getPixelsHigh();
    // Both end pictures are scaled by the pixel height of sand01. The sum is multiplied by the
    // float height before the division, so this is not an integer division that would drop the
    // fraction.
    const float ends =
        (picture("track_parts/sand01.png")->getPixelsWide() + picture("track_parts/sand03.png")->getPixelsWide()) *
        size.height / picture("track_parts/sand01.png")->getPixelsHigh();
    // Whole tiles only: with a width of 1000, ends of 100 and tiles of 250, 900 / 250 = 3.6 gives
    // 3 tiles, so 2 + 2 * 3 = 8 pieces of sand. The rest is shorter than a tile and gets none,
    // which keeps the sand from passing the right end.
    const int tiles = static_cast<int>(std::floor((size.width - ends) / tile));
    EXPECT_EQ(sand, 2 + 2 * tiles);
    EXPECT_LE(lastSandRight, size.width + 1e-2);
    EXPECT_EQ(signs, (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(TrackElements, CoinBobsAboveItsShadow) {
    TrackPart* part = partOnStage(kPart);
    const Size size{0.35f * kTrackHeight, kTrackHeight};
    TrackPartElement* coin = part->add_element(ELEMENT_COIN, {0.5f, 0.5f}, size, PART_LEVEL_NONE, false);
    // This local hides the picture() helper used in the other tests, so the helper can't be called
    // by that name in the rest of this one.
    engine::Node* picture = coin->getChildByTag(111);
    engine::Node* shadow = coin->getChildByTag(112);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(picture->getLocalZOrder(), 999);
    EXPECT_NEAR(heightOf(picture), 0.28f * size.height, 1e-3);
    EXPECT_NEAR(heightOf(shadow), 0.265f * size.height, 1e-3);
    EXPECT_EQ(picture->getPosition(), Vec2(0.5f * size.width, 0.8f * size.height));
    stepFrames(120);  // two seconds: down at the bottom of the bob
    EXPECT_NEAR(picture->getPositionY(), 0.71f * size.height, 1e-2);
    // On an element 100 high the coin sinks from 80 to 71 while the shadow grows from 26.5 to 30.
    // Another 120 frames bring the coin back up, so a full bob takes four seconds.
    EXPECT_NEAR(heightOf(shadow), 0.3f * size.height, 1e-2);
    stepFrames(120);
    EXPECT_NEAR(picture->getPositionY(), 0.8f * size.height, 1e-2);
}

}  // namespace
}  // namespace track_tests
