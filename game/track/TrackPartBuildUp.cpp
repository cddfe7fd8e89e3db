/*
 * Builds the ground segments of a build-up part and keeps account of how much of them gets filled.
 * createWithSize() leads through init() and configure() to laySegment(), which places the pictures
 * and records the ground in groundSegments_. Repeated filling_in_progress() calls then stretch one
 * open bar, currentFill_, until filling_end() swaps it for a bar of fixed width in filledBars_.
 * getFilledPercent() compares those two lists, so an open bar does not count yet.
 */
#include "game/track/TrackPartBuildUp.h"

#include <cmath>

#include "game/track/TrackConfig.h"
#include "game/track/TrackSprites.h"

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

constexpr Color3B kStartStripColour{255, 232, 52};
constexpr Color3B kDashColour{126, 132, 130};
constexpr Color3B kFillColour = TrackPartBuildUp::kFillColour;
constexpr uint8_t kStripBackgroundOpacity = 145;

struct SegmentLayout {
    int count;
    float widthOfPart;
};

// clang-format off
// level | segments | segment width (of the part's width)
constexpr SegmentLayout kEasyLayout  {1, 0.8f};    // 0, and any level other than 1 or 2
constexpr SegmentLayout kMediumLayout{2, 0.4f};    // 1
// Three segments and two gaps take 3 × 0.266 + 2 × 0.1 = 0.998 of the width, so the leftmost one
// still starts inside the part.
constexpr SegmentLayout kHardLayout  {3, 0.266f};  // 2
// clang-format on
constexpr float kGapOfPart = 0.1f;

SegmentLayout layoutOf(track_part_level level) {
    switch (level) {
        case PART_LEVEL_MEDIUM: return kMediumLayout;
        case PART_LEVEL_HARD: return kHardLayout;
        default: return kEasyLayout;
    }
}

Sprite* fillBar(float width, float height, Vec2 at) {
    Sprite* bar = createPlainRect(width, height, kFillColour);
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(at);
    return bar;
}

}  // namespace

TrackPartBuildUp* TrackPartBuildUp::createWithSize(const Size& size, track_part_level level) {
    return engine::createRef<TrackPartBuildUp>(size, level);
}

bool TrackPartBuildUp::init(const Size& size, track_part_level level) {
    if (!TrackPart::init(size)) return false;
    setColor({255, 0, 0});
    // Stored before configure(), which picks the layout from it; the other way round, the default
    // easy layout would be laid whatever the level.
    level_ = level;
    configure();
    return true;
}

// Adds to the part and its lists without clearing them, so it is meant to run once per part.
void TrackPartBuildUp::configure() {
    const SegmentLayout layout = layoutOf(level_);
    for (int i = 0; i < layout.count; ++i) laySegment(i, layout.widthOfPart * getContentSize().width);
}

// Sizes are those of the unskewed part.
void TrackPartBuildUp::laySegment(int i, float segmentWidth) {
    const float W = getContentSize().width;
    const float H = getContentSize().height;
    Sprite* ground = createPlainRect(segmentWidth, H, kGroundColour);
    // Counts from the right edge: segment i moves left by i times a segment and a gap. In a medium
    // part 1000 wide, segments of 400 get their centres at 800 and 300, covering 600 to 1000 and
    // 100 to 500.
    ground->setPosition(W - 0.5f * segmentWidth - static_cast<float>(i) * (segmentWidth + kGapOfPart * W), 0.5f * H);
    addChild(ground, 14);
    add_stripes_default(nullptr);
    const Size groundSize = ground->getContentSize();
    const float groundLeft = ground->getPositionX() - 0.5f * groundSize.width;
    const float groundRight = ground->getPositionX() + 0.5f * groundSize.width;

    TrackPartElement* start = TrackPartElement::create();
    start->setKind(ELEMENT_BUILD_UP_START);
    start->setLevel(level_);
    start->setTextureRect(Rect(0, 0, 0.25f * H, H));
    start->setColor(kStartStripColour);
    start->setPosition(groundLeft + 0.5f * start->getContentSize().width, 0.5f * H);
    addChild(start, 17);
    appendElement(start);
    // Overwritten by the next segment. Since laying runs from right to left, the strip that stays
    // here belongs to the leftmost segment.
    startStrip_ = start;
    const float startWidth = start->getContentSize().width;
    Sprite* startBackground =
        createPlainRect(0.09f * H, H, TrackConfig::get_transparent_run_dash_sides_bg(), kStripBackgroundOpacity);
    // 0.045 H is half the background's width, so its right edge meets the ground's left edge and
    // it lies wholly outside the segment.
    startBackground->setPosition(start->getPositionX() - 0.5f * startWidth - 0.045f * H, 0.5f * H);
    addChild(startBackground, 13);
    Sprite* arrows = Sprite::create("track_parts/arrows_build_up.png");
    // A picture without width keeps its scale, as dividing by it would give no usable factor.
    if (arrows->getContentSize().width > 0) arrows->setScale(0.3f * startWidth / arrows->getContentSize().width);
    arrows->setPosition(0.5f * startWidth, 0.5f * H);
    start->addChild(arrows);

    const float dashStep = 0.45f * H;
    // The test keeps a part without height from dividing by zero. A segment 2 H wide gets floor(2
    // / 0.45) = 4 dashes, the last at 1.8 H from its left end.
    const int dashes = dashStep > 0 ? static_cast<int>(std::floor(groundSize.width / dashStep)) : 0;
    for (int j = 0; j < dashes; ++j) {
        Sprite* dash = createPictureAtHeight("track_parts/dashed_line.png", groundSize.height);
        dash->setScaleX(dash->getScaleX() * 0.8f);
        dash->setPosition(dashStep * static_cast<float>(j + 1), 0.5f * groundSize.height);
        dash->setColor(kDashColour);
        ground->addChild(dash, 15);
    }

    TrackPartElement* end = TrackPartElement::create();
    end->setKind(ELEMENT_BUILD_UP_END);
    end->setLevel(level_);
    end->setTextureRect(Rect(0, 0, 0.25f * groundSize.height, groundSize.height));
    end->setColor(kEndStripColour);
    const float endWidth = end->getContentSize().width;
    end->setPosition(groundRight - 0.5f * endWidth, 0.5f * groundSize.height);
    addChild(end, 17);
    appendElement(end);
    endStrip_ = end;
    Sprite* endBackground =
        createPlainRect(0.09f * H, H, TrackConfig::get_transparent_run_dash_sides_bg(), kStripBackgroundOpacity);
    endBackground->setPosition(end->getPositionX() + 0.5f * endWidth + 0.045f * H, 0.5f * H);
    addChild(endBackground, 13);
    Sprite* finish = Sprite::create("track_parts/arrows_build_up_finish.png");
    if (finish->getContentSize().width > 0) finish->setScale(0.3f * endWidth / finish->getContentSize().width);
    finish->setPosition(0.38f * endWidth, 0.5f * end->getContentSize().height);
    finish->setColor(kStartStripColour);
    end->addChild(finish);

    groundSegments_.push_back(ground);
}

Sprite* TrackPartBuildUp::get_ground_by_pos(Vec2 localPoint) const {
    for (Sprite* ground : groundSegments_) {
        // Both the box and the point are in the part's space, so callers convert world points
        // first. Height counts too: a point above or below the ground finds nothing.
        if (ground->getBoundingBox().containsPoint(localPoint)) return ground;
    }
    return nullptr;
}

bool TrackPartBuildUp::filling_in_progress(Vec2 worldPoint) {
    const Vec2 local = convertToNodeSpace(worldPoint);
    Sprite* ground = get_ground_by_pos(local);
    if (!ground || local.x < 0) return false;
    if (!currentFill_) {
        const float height = ground->getContentSize().height;
        // The bar starts 1 wide with its anchor on the left edge, so its position stays where the
        // touch began and scaling moves the right edge alone.
        currentFill_ = fillBar(1, height, {local.x, 0.5f * height});
        addChild(currentFill_, 16);
    }
    // Begun at 30 with the point now at 80, the bar is scaled to 50. Over a gap the method has
    // already returned, so the bar keeps its last width and stretches across once the next segment
    // is reached.
    currentFill_->setScaleX((local.x - currentFill_->getPositionX()) / currentFill_->getContentSize().width);
    return true;
}

bool TrackPartBuildUp::filling_end(Vec2 worldPoint) {
    if (!currentFill_) return true;
    if (!get_ground_by_pos(convertToNodeSpace(worldPoint))) return false;
    const Size box = currentFill_->getBoundingBox().size;
    // The width comes from the last filling_in_progress() call, not from `worldPoint`. The new bar
    // has it as its content size, which getFilledPercent() adds up; the scaled bar's own content
    // width is still 1. Its box and position must be read before it is removed.
    Sprite* bar = fillBar(box.width, box.height, currentFill_->getPosition());
    addChild(bar, 16);
    filledBars_.push_back(bar);
    removeChild(currentFill_, true);
    // Cleared so that the next touch starts a new bar instead of using the removed one.
    currentFill_ = nullptr;
    return true;
}

float TrackPartBuildUp::getFilledPercent() const {
    float filled = 0;
    // With two segments of 400, one frozen bar of 200 gives 200 / 800 = 0.25.
    for (const Sprite* bar : filledBars_) filled += bar->getContentSize().width;
    float ground = 0;
    for (const Sprite* segment : groundSegments_) ground += segment->getContentSize().width;
    // A build-up laid from an exhausted plan has no width to fill.
    return ground > 0 ? filled / ground : 0.0f;
}
