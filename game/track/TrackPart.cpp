/*
 * Builds one stretch of track: add_element creates an element, dresses it by kind, places it
 * within the part and attaches the strips, hurdles or scenery that belong to it. The order is
 * fixed: setUpKind gives picture, scale and colours, then come size, position and tilt, and
 * addExtras runs last because decorations are measured from the finished element. Marks, strips,
 * hurdles and areas go into elements_, where they can be found by kind, while stripes, sand,
 * signs, coins and flags are plain child nodes outside that list. A change to the list is reported
 * through TrackGeometry::changed().
 */
#include "game/track/TrackPart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "game/track/FinishFlag.h"
#include "game/track/Hardle.h"
#include "game/track/Javelin.h"
#include "game/track/TrackConfig.h"
#include "game/track/TrackSprites.h"
#include "game/tuning/Tuning.h"

namespace {

using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Set together with opacity 0, so the red shows only if someone raises the opacity of such an
// area.
constexpr Color3B kInvisibleAreaColour{255, 0, 0};
constexpr uint8_t kMarkBackgroundOpacity = 145;

// The picture of a level; empty for a level without one.
std::string pictureOfLevel(const std::array<const char*, 3>& pictures, track_part_level level) {
    // The level is used directly as an array index below, so easy to hard must stay within 0 to 2;
    // a level outside the range yields no picture instead of a read past the array.
    if (level < PART_LEVEL_EASY || level > PART_LEVEL_HARD) return {};
    return pictures[static_cast<std::size_t>(level)];
}

const std::array<const char*, 3> kBoostPictures = {"track_parts/boost1.png", "track_parts/boost2.png",
                                                   "track_parts/boost3.png"};
const std::array<const char*, 3> kJumpMarkPictures = {"track_parts/jump_mark_01.png", "track_parts/jump_mark_02.png",
                                                      "track_parts/jump_mark_03.png"};
const std::array<const char*, 3> kTripleBoostPictures = {
    "track_parts/tripple_boost_1.png", "track_parts/tripple_boost_2.png", "track_parts/tripple_boost_3.png"};

// Null means the kind has no flag, which lets setUpKind ask for any kind that reaches its default
// case.
const char* flagPicture(trackpart_element kind) {
    switch (kind) {
        case ELEMENT_FLAG_RUNNING: return "track_parts/trak_part_flag_running.png";
        case ELEMENT_FLAG_HURDLES: return "track_parts/hurdles_flag.png";
        case ELEMENT_FLAG_JAVELIN: return "track_parts/javelin_throw_flag.png";
        case ELEMENT_FLAG_LONG_JUMP: return "track_parts/long_jump_flag.png";
        case ELEMENT_FLAG_BONUS: return "track_parts/bonus_flag.png";
        default: return nullptr;
    }
}

// These kinds have no picture of their own and serve as boxes. Where something is to be seen
// there, such as sand, a coin or a javelin, addExtras hangs it on the area as a child, which is
// drawn although the area has opacity 0.
bool isInvisibleArea(trackpart_element kind) {
    switch (kind) {
        case ELEMENT_FINISH_FLAG:
        case ELEMENT_THROW_MARK:
        case ELEMENT_JAVELIN_PICKUP:
        case ELEMENT_SAND_PIT:
        case ELEMENT_TRACK_END:
        case ELEMENT_PLAIN:
        case ELEMENT_COIN:
        case ELEMENT_BONUS_END:
        case ELEMENT_TUTORIAL_END: return true;
        default: return false;
    }
}

// A picture only when the element's level has one; unscaled pictures would be huge.
void setLevelPicture(TrackPartElement* element, const std::array<const char*, 3>& pictures, float height) {
    const std::string picture = pictureOfLevel(pictures, element->getLevel());
    if (!picture.empty()) setPictureAtHeight(element, picture, height);
}

// The factor that brings `height` to `wanted`: 50 from 200 gives 0.25. A height of 0, as with a
// mark that got no picture, gives 1 instead of a division by zero.
float scaleToHeight(float wanted, float height) { return height > 0 ? wanted / height : 1.0f; }

// The skew that leans the element as the track leans: a mark widened by the tuning
// (scaled wider than high) is skewed less, since its scale stretches the slant too.
float tiltOf(const engine::Node& element) {
    const float scaleX = element.getScaleX(), scaleY = element.getScaleY();
    if (scaleX == scaleY || scaleX == 0) return kTrackTiltDegrees;
    // With a track tilt of 30 degrees, scaleY 0.5 and scaleX 0.75, the tangent 0.577 becomes
    // 0.385, a skew of about 21 degrees; the 1.5 times wider scale then stretches the slant back
    // to 30.
    const double tanTilt = std::tan(kTrackTiltDegrees * std::numbers::pi / 180.0) * scaleY / scaleX;
    return static_cast<float>(std::atan(tanTilt) * 180.0 / std::numbers::pi);
}

// The tuned width of a mark, as a factor of its picture's width; 1 for other kinds.
float markWidthFactor(trackpart_element kind) {
    // Bonus hurdles and triple boosts fall to the default, so tuning the ordinary marks leaves
    // them alone. The value is read while a part is being built; parts already standing keep their
    // width.
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    switch (kind) {
        case ELEMENT_BOOST: return tuning.speedUpMarkWidth;
        case ELEMENT_HURDLE: return tuning.hurdleMarkWidth;
        case ELEMENT_TAKEOFF_BOOST: return tuning.takeoffMarkWidth;
        default: return 1;
    }
}

// The tuned width (in track heights) and place along its mark of a perfect strip.
struct StripTuning {
    float width;
    float place;  // 0: the mark's near end, 0.5: its middle, 1: its far end
};
StripTuning stripTuning(trackpart_element stripKind) {
    const game_tuning::Tuning& tuning = game_tuning::tuning();
    switch (stripKind) {
        case ELEMENT_BOOST_PERFECT: return {tuning.speedUpStripWidth, tuning.speedUpStripPlace};
        case ELEMENT_HURDLE_PERFECT: return {tuning.hurdleStripWidth, tuning.hurdleStripPlace};
        case ELEMENT_TAKEOFF_BOOST_PERFECT: return {tuning.takeoffStripWidth, tuning.takeoffStripPlace};
        default: return {0.25f, 1};  // the triple boost's strip, at its far end
    }
}

// The coin and its shadow bob for ever: 2 s down, 2 s up, eased in and out.
engine::Action* bobForever(engine::ActionInterval* there, engine::ActionInterval* back) {
    // The targets are absolute, so `back` must end exactly where the node started; otherwise the
    // node would settle into a different path after the first round.
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(there, 2.4f), engine::EaseInOut::create(back, 2.4f)));
}

}  // namespace

TrackPart* TrackPart::createWithSize(const Size& size) { return engine::createRef<TrackPart>(size); }

bool TrackPart::init(const Size& size) {
    if (!GeometryWatched::init()) return false;
    // Element positions, stripe widths and mark heights are worked out from this size at the
    // moment an element is added, so it must be set first; resizing the part later does not move
    // what is already there.
    setContentSize(size);
    setOpacity(0);
    return true;
}

TrackPartElement* TrackPart::get_track_part_element_by(trackpart_element kind) const {
    // The order of elements_ decides which of several elements of one kind is found. For a throw
    // mark that is the edge from addThrowLine, since it is appended before the mark itself.
    for (const auto& element : elements_) {
        if (element->getKind() == kind) return element.get();
    }
    return nullptr;
}

void TrackPart::removeElementAt(std::size_t i) {
    if (i >= elements_.size()) return;
    // This reference keeps the element alive after the erase drops the list's own, so that it can
    // still be taken off its parent. A mark's strip and hurdle are separate entries and stay until
    // they are removed themselves.
    engine::RefPtr<TrackPartElement> element = elements_[i];
    elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(i));
    TrackGeometry::changed();
    element->removeFromParent();
}

void TrackPart::add_stripes_default(engine::Node* node) {
    if (!node) node = this;
    const Size size = node->getContentSize();
    // The heights are fractions of the node, but the line width comes from the part: on a part and
    // node both 100 high, the stripes lie at 8, 35, 65 and 97 and are 2 thick.
    for (float y : {0.08f, 0.35f, 0.65f, 0.97f}) {
        Sprite* stripe = createPlainRect(size.width, getLine_H(), Color3B::WHITE);
        stripe->setPosition(0.5f * size.width, y * size.height);
        node->addChild(stripe, 10);
    }
}

TrackPartElement* TrackPart::add_element(trackpart_element kind, Vec2 pos, Size size, track_part_level level, bool tilt,
                                         Vec2 point) {
    const Size part = getContentSize();
    TrackPartElement* element = TrackPartElement::create();
    element->setKind(kind);
    element->setLevel(level);
    Color3B colour = Color3B::WHITE;
    uint8_t opacity = 255;
    // Takes `size` by reference and may replace it: the line kinds always get their own size,
    // whatever the caller passed. The scale it sets is needed by tiltOf below.
    setUpKind(element, size, colour, opacity);

    element->setColor(colour);
    element->setOpacity(opacity);
    // Still zero here means the caller gave no size and the kind set none, so the element keeps
    // the size of its picture.
    if (size != Size::ZERO) {
        if (kind == ELEMENT_LINE || kind == ELEMENT_FINISH_LINE) {
            element->setTextureRect(Rect(Vec2::ZERO, size));
        } else {
            element->setContentSize(size);
        }
    }
    // The take-off mark places itself at the part's right end (in setUpKind).
    if (kind != ELEMENT_TAKEOFF_BOOST) {
        // With pos (0.5, 0.5) on a part 400 by 100 the element lands at (200, 50).
        element->setPosition(pos == Vec2::ZERO ? point : Vec2{pos.x * part.width, pos.y * part.height});
    }
    // Must follow setUpKind, because the skew depends on the final ratio of the two scales.
    if (tilt) element->setSkewX(tiltOf(*element));

    // Every element brings its own stripes overlay, so a part with elements shows its lanes.
    Sprite* overlay = createPlainRect(part.width, part.height, Color3B::WHITE, 0);
    overlay->setPosition(0.5f * part.width, 0.5f * part.height);
    overlay->setSkewX(kTrackTiltDegrees);
    // The layers on the part are stripes 10, elements 12, perfect strips 40 and hurdles 50. The
    // overlay is not in elements_, so removing an element leaves its stripes in place.
    addChild(overlay, 10);
    add_stripes_default(overlay);

    addChild(element, 12);
    // Runs after the element is placed and tilted, since strips and hurdles read its position and
    // bounding box, and before appendElement, which puts them ahead of their mark in the list.
    addExtras(element, size);
    appendElement(element);
    return element;
}

void TrackPart::setUpKind(TrackPartElement* element, Size& size, Color3B& colour, uint8_t& opacity) {
    const Size part = getContentSize();
    const float h = part.height;
    const trackpart_element kind = element->getKind();
    switch (kind) {
        // Line widths follow the part's height: 100 high gives 3 for a plain line and 6 for a
        // finish line.
        case ELEMENT_LINE: size = {1.5f * getLine_H(), h}; break;
        case ELEMENT_FINISH_LINE: size = {3.0f * getLine_H(), h}; break;
        case ELEMENT_BOOST: setLevelPicture(element, kBoostPictures, h); break;
        case ELEMENT_HURDLE:
        case ELEMENT_TAKEOFF_BOOST:
        case ELEMENT_BONUS_HURDLE: setLevelPicture(element, kJumpMarkPictures, h); break;
        case ELEMENT_TRIPLE_BOOST: setLevelPicture(element, kTripleBoostPictures, h); break;
        case ELEMENT_JAVELIN_FIELD:
        case ELEMENT_JAVELIN_FIELD_MORE:
            // The field itself stays undrawn; the ground that is seen is the child added by
            // addJavelinGround.
            colour = TrackConfig::get_javelin_ground_color();
            opacity = 0;
            break;
        default:
            if (const char* flag = flagPicture(kind)) setPictureAtHeight(element, flag, 1.2f * h);
            if (isInvisibleArea(kind)) {
                colour = kInvisibleAreaColour;
                opacity = 0;
            }
            break;
    }
    // Only the horizontal scale changes, after the picture has set the scale for its height, so a
    // tuned mark still fills the part from edge to edge.
    if (const float widthFactor = markWidthFactor(kind); widthFactor != 1) {
        element->setScaleX(element->getScaleX() * widthFactor);
    }
    if (kind == ELEMENT_TAKEOFF_BOOST || kind == ELEMENT_TRIPLE_BOOST) {
        // Its far end where the tuning puts it on the part (the take-off's: the part's right end).
        const float farEnd = kind == ELEMENT_TAKEOFF_BOOST ? game_tuning::tuning().takeoffMarkPlace : 1.0f;
        // Uses the scaled width, so it has to come after the width factor. For a take-off mark 120
        // wide on a part 400 wide with place 1, the centre is 400 - 60 = 340 and the far end meets
        // the part's end.
        const float scaledWidth = element->getContentSize().width * element->getScaleX();
        element->setPosition(farEnd * part.width - 0.5f * scaledWidth, 0.5f * h);
    }
}

void TrackPart::addExtras(TrackPartElement* element, const Size& size) {
    switch (element->getKind()) {
        case ELEMENT_BOOST: decorateMark(element, ELEMENT_BOOST_PERFECT, false, false); break;
        case ELEMENT_HURDLE: decorateMark(element, ELEMENT_HURDLE_PERFECT, true, false); break;
        case ELEMENT_TAKEOFF_BOOST: decorateMark(element, ELEMENT_TAKEOFF_BOOST_PERFECT, false, true); break;
        case ELEMENT_BONUS_HURDLE: decorateMark(element, ELEMENT_NONE, true, false); break;
        case ELEMENT_TRIPLE_BOOST: decorateMark(element, ELEMENT_TRIPLE_BOOST_PERFECT, false, true); break;
        case ELEMENT_FINISH_FLAG: addFinishFlag(element); break;
        case ELEMENT_JAVELIN_FIELD:
        case ELEMENT_JAVELIN_FIELD_MORE: addJavelinGround(element, size); break;
        case ELEMENT_THROW_MARK: addThrowLine(element, size); break;
        case ELEMENT_JAVELIN_PICKUP: addStandingJavelin(element); break;
        case ELEMENT_SAND_PIT: addSandPit(element); break;
        case ELEMENT_COIN: addCoin(element); break;
        default: break;
    }
}

// The dark red background, the yellow strip the perfect tap aims at, and the hurdle.
// `narrow` marks (take-off, triple) have a tighter background and a right-hand strip.
void TrackPart::decorateMark(TrackPartElement* mark, trackpart_element stripKind, bool withHurdle, bool narrow) {
    const Size m = mark->getContentSize();
    const float partHeight = getContentSize().height;
    // The background is a child of the mark, so it is measured in the mark's unscaled units. At
    // height 100 it reaches 9 beyond both ends; a narrow one is 9 wider in all and shifted 4.5
    // back, so it reaches 9 beyond the near end and stops flush at the far end.
    Sprite* background = createPlainRect(m.width + (narrow ? 0.09f : 0.18f) * m.height, m.height,
                                         TrackConfig::get_transparent_run_dash_sides_bg(), kMarkBackgroundOpacity);
    background->setPosition(0.5f * m.width - (narrow ? 0.045f * m.height : 0.0f), 0.5f * m.height);
    mark->addChild(background, -1);

    const Rect markBox = mark->getBoundingBox();
    if (stripKind != ELEMENT_NONE) {
        // The strip is a child of the part, not of the mark, so a widened mark does not widen the
        // area of the perfect tap.
        TrackPartElement* strip = TrackPartElement::create();
        strip->setKind(stripKind);
        strip->setLevel(mark->getLevel());
        const StripTuning tuned = stripTuning(stripKind);
        strip->setTextureRect(Rect(0, 0, tuned.width * m.height, m.height));
        // Undoes the picture's own height: a tuned width of 0.25 on a part 100 high gives a strip
        // 25 wide, whatever the picture measures. Both axes scale alike, so the plain track tilt
        // fits without tiltOf.
        strip->setScale(scaleToHeight(partHeight, m.height));
        strip->setSkewX(kTrackTiltDegrees);
        strip->setColor(TrackConfig::getDashmarkCenterColor());
        // From the mark's middle toward its far end (or its near end), the strip kept
        // whole on the mark.
        const float stripWidth = strip->getBoundingBox().size.width;
        const float fromMiddle = tuned.place - 0.5f;
        // For a mark 200 wide and a strip 40 wide, place 1 shifts the centre by 100 - 20 = 80, so
        // the strip ends at the mark's far end; place 0 shifts it by -80 and 0.5 by nothing.
        strip->setPosition(mark->getPositionX() + fromMiddle * markBox.size.width - fromMiddle * stripWidth,
                           mark->getPositionY());
        addChild(strip, 40);
        appendElement(strip);
    }
    if (withHurdle) {
        Hardle* hurdle = Hardle::create();
        hurdle->setKind(ELEMENT_HURDLE_BAR);
        hurdle->setLevel(mark->getLevel());
        hurdle->setScale(scaleToHeight(1.1f * markBox.size.height, hurdle->getContentSize().height));
        addChild(hurdle, 50);
        // Read only after the hurdle is scaled, since the offsets below are shares of its size on
        // the track.
        const Size hurdleBox = hurdle->getBoundingBox().size;
        // A widened (or narrowed) mark keeps its hurdle as far beyond its far end.
        const float widthFactor = markWidthFactor(mark->getKind());
        // Half of the width that the tuning added: a mark now 150 wide at factor 1.5 was 100, so
        // the hurdle moves 25 further on. A factor below 1 gives a negative value and pulls it
        // back.
        const float widened = widthFactor != 1 ? 0.5f * (markBox.size.width - markBox.size.width / widthFactor) : 0;
        hurdle->setPosition(mark->getPositionX() + 0.5f * m.width + 1.2f * hurdleBox.width + widened,
                            mark->getPositionY() + 0.3f * hurdleBox.height);
        appendElement(hurdle);
    }
}

void TrackPart::addFinishFlag(TrackPartElement* area) {
    const Size size = area->getContentSize();
    FinishFlag* flag = FinishFlag::create();
    flag->setScale(scaleToHeight(0.7f * size.height, flag->getContentSize().height));
    flag->setSkewX(-area->getSkewX());  // stands upright on the tilted area
    flag->setPosition(0.4f * size.width, size.height + 0.6f * flag->getBoundingBox().size.height);
    area->addChild(flag, 0, ELEMENT_FINISH_FLAG);
}

void TrackPart::addJavelinGround(TrackPartElement* field, const Size& size) {
    // The ground is sized by the `size` passed in, so a field needs a non-zero one. It covers the
    // middle 84% of the height, leaving 8% free at the top and bottom.
    Sprite* ground = createPlainRect(size.width, 0.84f * size.height, TrackConfig::get_javelin_ground_color());
    const Size own = field->getContentSize();
    ground->setPosition(0.5f * own.width, 0.5f * own.height);
    field->addChild(ground);
    add_stripes_default(field);
}

// The throw is set off where the athlete reaches the mark's left edge.
void TrackPart::addThrowLine(TrackPartElement* mark, const Size& size) {
    // As wide as the mark but centred on its left edge, the edge has its middle at x = 0 in the
    // mark's own coordinates. It carries the same kind as the mark, so a search by kind meets it
    // first.
    TrackPartElement* edge = TrackPartElement::create();
    edge->setKind(ELEMENT_THROW_MARK);
    edge->setLevel(mark->getLevel());
    edge->setTextureRect(Rect(Vec2::ZERO, size));
    edge->setColor(kInvisibleAreaColour);
    edge->setOpacity(0);
    edge->setPosition(0, 0.5f * mark->getContentSize().height);
    mark->addChild(edge);
    appendElement(edge);
}

void TrackPart::addStandingJavelin(TrackPartElement* pickup) {
    add_stripes_default(pickup);
    const Size size = pickup->getContentSize();
    Javelin* javelin = Javelin::create();
    // Scaled by width, because the javelin's length runs along it: on a pickup 100 high it becomes
    // 100 long, and the line for its position puts its centre at y = 90.
    javelin->setScale(scaleToHeight(size.height, javelin->getContentSize().width));
    const float length = javelin->getContentSize().width * javelin->getScaleX();
    javelin->setPosition(0.5f * size.width, 0.5f * size.height + 0.4f * length);
    javelin->setRotation(75);
    pickup->addChild(javelin, 60, ELEMENT_JAVELIN_PICKUP);
    // The skeleton may be missing; the javelin is then placed without the animation.
    if (auto* skeleton = javelin->getSkeleton()) skeleton->setAnimation(122, "in_the_ground", false);
}

// Sand from a rounded start over whole tiles to a rounded end, then the metre signs.
void TrackPart::addSandPit(TrackPartElement* pit) {
    const Size size = pit->getContentSize();
    const float h = size.height;
    Sprite* start = createPictureAtHeight("track_parts/sand01.png", h);
    const float startWidth = start->getBoundingBox().size.width;
    start->setPosition(0.5f * startWidth, 0.5f * h);
    pit->addChild(start, 70);

    Sprite* end = createPictureAtHeight("track_parts/sand03.png", h);
    const float endWidth = end->getBoundingBox().size.width;
    // Serves only to measure a tile and is never attached. The end piece is also created before
    // the tiles because its width limits how many fit.
    Sprite* probe = createPictureAtHeight("track_parts/sand02.png", h);
    const float tileWidth = probe->getBoundingBox().size.width;
    // Rounds down so that the sand never overruns the pit: width 1000 with start 60, end 80 and
    // tiles of 200 leaves 860, hence 4 tiles. A pit too short for a tile gets 0, and the end
    // follows the start directly.
    const int tiles =
        tileWidth > 0 ? std::max(0, static_cast<int>(std::floor((size.width - startWidth - endWidth) / tileWidth))) : 0;
    float x = startWidth;
    for (int i = 0; i < tiles; ++i, x += tileWidth) {
        Sprite* tile = createPictureAtHeight("track_parts/sand02.png", h);
        tile->setPosition(x + 0.5f * tileWidth, 0.5f * h);
        pit->addChild(tile, 70);
        Sprite* ripples = createPictureAtHeight("track_parts/sand04.png", h);
        // Random mirroring keeps the repeated ripple picture from looking the same on each tile.
        ripples->setFlippedX(engine::Random::randomInt(0, 1) == 1);
        ripples->setFlippedY(engine::Random::randomInt(0, 1) == 1);
        ripples->setPosition(tile->getPosition());
        pit->addChild(ripples, 70);
    }
    // After the loop x is the right edge of the last tile, so the end piece joins without a gap.
    // In the example above it runs from 860 to 940, short of the pit's full width.
    end->setPosition(x + 0.5f * endWidth, 0.5f * h);
    pit->addChild(end, 70);

    // One metre of jump is 0.082 of the pit's width.
    for (int k = 1; k <= 11; ++k) {
        Sprite* sign = createNumberedSign("track_parts/long_jump_marks.png", 0.225f * h, k);
        sign->setSkewX(-pit->getSkewX());
        // Measured on the pit's width, not on the sand laid: a pit 1000 wide has signs at 82, 164
        // and so on up to 902.
        sign->setPosition(k * 0.082f * size.width, h + 0.34f * sign->getBoundingBox().size.height);
        pit->addChild(sign, 71);
    }
}

void TrackPart::addCoin(TrackPartElement* area) {
    const Size size = area->getContentSize();
    const float h = size.height;
    Sprite* coin = createPictureAtHeight("track_parts/small_coin.png", 0.28f * h);
    // Start position and the second target of the movement below are both 0.8 of the height;
    // change them together.
    coin->setPosition(0.5f * size.width, 0.8f * h);
    area->addChild(coin, 999, 111);
    Sprite* shadow = createPictureAtHeight("track_parts/coin_shadow.png", 0.265f * h);
    shadow->setPosition(0.5f * size.width, 0.5f * h);
    area->addChild(shadow, 998, 112);

    coin->runAction(bobForever(engine::MoveTo::create(2.0f, {0.5f * size.width, 0.71f * h}),
                               engine::MoveTo::create(2.0f, {0.5f * size.width, 0.8f * h})));
    const float shadowHeight = shadow->getContentSize().height;
    // The shadow grows while the coin sinks and shrinks while it rises: at height 100 the coin
    // goes from 80 to 71 as the shadow goes from 26.5 to 30 high. Equal durations keep the two in
    // step.
    shadow->runAction(bobForever(engine::ScaleTo::create(2.0f, scaleToHeight(0.3f * h, shadowHeight)),
                                 engine::ScaleTo::create(2.0f, scaleToHeight(0.265f * h, shadowHeight))));
}
