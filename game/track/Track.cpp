#include "game/track/Track.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Director.h"
#include "game/track/TrackSprites.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Vec2;

// The kinds the gameplay reacts to when the athlete is on them.
constexpr std::uint64_t kindBit(trackpart_element kind) { return std::uint64_t{1} << kind; }
constexpr std::uint64_t kMetKinds =
    kindBit(ELEMENT_BOOST) | kindBit(ELEMENT_BOOST_PERFECT) | kindBit(ELEMENT_HURDLE) |
    kindBit(ELEMENT_HURDLE_PERFECT) | kindBit(ELEMENT_HURDLE_BAR) | kindBit(ELEMENT_FINISH_FLAG) |
    kindBit(ELEMENT_BUILD_UP_START) | kindBit(ELEMENT_BUILD_UP_END) | kindBit(ELEMENT_THROW_MARK) |
    kindBit(ELEMENT_JAVELIN_PICKUP) | kindBit(ELEMENT_SAND_PIT) | kindBit(ELEMENT_TAKEOFF_BOOST) |
    kindBit(ELEMENT_TAKEOFF_BOOST_PERFECT) | kindBit(ELEMENT_COIN) | kindBit(ELEMENT_BONUS_HURDLE) |
    kindBit(ELEMENT_BONUS_END) | kindBit(ELEMENT_TUTORIAL_END);

bool isMetKind(trackpart_element kind) { return kind >= 0 && kind < 64 && (kMetKinds & kindBit(kind)) != 0; }

Vec2 worldPositionOf(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// tan of a skew in degrees, remembering the last angle: nearly every node has the same tilt.
class SlantOfSkew {
public:
    float operator()(float degrees) {
        if (degrees != degrees_) {
            degrees_ = degrees;
            tan_ = static_cast<float>(std::tan(degrees * std::numbers::pi / 180.0));
        }
        return tan_;
    }

private:
    float degrees_ = 0;
    float tan_ = 0;
};

// A node's box centred on its world position, narrowed by the slant its tilt adds
// across the track's height; edges count as inside.
bool holds(const Vec2& centre, const Rect& box, float slant, const Vec2& point) {
    const float width = box.size.width - slant;
    return 2 * std::fabs(point.x - centre.x) <= width && 2 * std::fabs(point.y - centre.y) <= box.size.height;
}

bool withinMargin(float x, float width, float visibleWidth) {
    const float margin = 0.6f * width;
    return x >= -margin && x <= visibleWidth + margin;
}

}  // namespace

Track* Track::create() { return engine::createRef<Track>(); }

bool Track::init() {
    if (!engine::Sprite::init()) return false;
    setOpacity(0);
    setColor(engine::Color3B::BLACK);
    return true;
}

void Track::add_track_part(TrackPart* part) {
    if (!part) return;
    part->setIndex(static_cast<int>(parts_.size()));
    addChild(part);
    float x = 0;
    if (!parts_.empty()) {
        const TrackPart* previous = parts_.back().get();
        x = previous->getPositionX() + 0.5f * previous->getContentSize().width + 0.5f * part->getContentSize().width;
    }
    part->setPosition(x, 0.5f * getContentSize().height);
    setContentSize({x + 0.5f * part->getContentSize().width, part->getContentSize().height});
    parts_.emplace_back(part);
}

TrackPart* Track::get_trackpart(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= parts_.size()) return nullptr;
    return parts_[static_cast<std::size_t>(i)].get();
}

TrackPart* Track::get_track_part_by_id(trackpart_ids id) const {
    for (const auto& part : parts_) {
        if (part->getTrackpart_id() == id) return part.get();
    }
    return nullptr;
}

TrackPart* Track::interact_trackpart_with_player(const Node* player) const {
    if (!player) return nullptr;
    const Vec2 athlete = worldPositionOf(player);
    const AffineTransform toWorld = getNodeToWorldTransform();
    const float trackHeight = getBoundingBox().size.height;
    SlantOfSkew slantOf;
    for (const auto& part : parts_) {
        const float slant = slantOf(part->getSkewX()) * trackHeight;
        if (holds(toWorld.apply(part->getPosition()), part->getBoundingBox(), slant, athlete)) return part.get();
    }
    return nullptr;
}

TrackPartElement* Track::interact_trackpart_element_with_player(const Node* player) const {
    if (!player) return nullptr;
    const Vec2 athlete = worldPositionOf(player);
    const AffineTransform toWorld = getNodeToWorldTransform();
    const float trackHeight = getBoundingBox().size.height;
    SlantOfSkew slantOf;
    TrackPartElement* met = nullptr;
    for (const auto& part : parts_) {
        const AffineTransform partToWorld = toWorld * part->getNodeToParentTransform();
        for (const auto& element : part->getElements()) {
            const trackpart_element kind = element->getKind();
            // Only kinds that could win are measured: the answer is the same, found sooner.
            if (!isMetKind(kind) || (met && kind <= met->getKind())) continue;
            const Vec2 centre = element->getParent() == part.get() ? partToWorld.apply(element->getPosition())
                                                                   : worldPositionOf(element.get());
            const Rect box = element->getBoundingBox();
            if (athlete.x > centre.x + 0.5f * box.size.width) continue;  // already passed
            if (holds(centre, box, slantOf(element->getSkewX()) * trackHeight, athlete)) met = element.get();
        }
    }
    return met;
}

bool Track::is_close_to_end(const Node* node) const {
    if (parts_.empty()) return true;
    if (!node) return false;
    const Vec2 local = convertToNodeSpace(worldPositionOf(node));
    const TrackPart* last = parts_.back().get();
    return local.x > last->getPositionX() - 0.5f * last->getContentSize().width;
}

void Track::regulate_visibility() {
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    const AffineTransform toWorld = getNodeToWorldTransform();
    for (std::size_t i = 0; i < parts_.size();) {
        TrackPart* part = parts_[i].get();
        const float x = toWorld.apply(part->getPosition()).x;
        const float width = part->getBoundingBox().size.width;
        if (withinMargin(x, width, visibleWidth)) {
            if (!part->isVisible()) part->setVisible(true);
        } else {
            if (part->isVisible()) part->setVisible(false);
            if (x < -0.6f * width) {
                removeChild(part, true);
                parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        const AffineTransform partToWorld = toWorld * part->getNodeToParentTransform();
        const auto& elements = part->getElements();
        for (std::size_t j = 0; j < elements.size();) {
            TrackPartElement* element = elements[j].get();
            if (element->getTag() == Node::INVALID_TAG) {
                ++j;
                continue;
            }
            const float ex = element->getParent() == part ? partToWorld.apply(element->getPosition()).x
                                                          : worldPositionOf(element).x;
            const float ew = element->getBoundingBox().size.width;
            if (withinMargin(ex, ew, visibleWidth)) {
                if (!element->isVisible()) element->setVisible(true);
            } else {
                if (element->isVisible()) element->setVisible(false);
                if (ex < -0.6f * ew) {
                    part->removeElementAt(j);
                    continue;
                }
            }
            ++j;
        }
        ++i;
    }
}

engine::Sprite* Track::add_action_begin_line(Vec2 worldPoint) {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const float height = getContentSize().height;
    engine::Sprite* bar = createPlainRect(0.03f * height, height, engine::Color3B::BLACK);
    bar->setPosition(local.x, 0.5f * height);
    bar->setSkewX(kTrackTiltDegrees);
    addChild(bar, 9999);
    const float barHeight = bar->getBoundingBox().size.height;
    for (bool above : {false, true}) {
        engine::Sprite* arrow = engine::Sprite::create("gameplay/arrow_up.png");
        const float arrowHeight = arrow->getContentSize().height;
        const float scale = arrowHeight > 0 ? 0.1f * barHeight / arrowHeight : 1.0f;
        arrow->setScale(above ? -scale : scale);  // both scales negated: turned to point down
        arrow->setColor(engine::Color3B::BLACK);
        const engine::Size box = arrow->getBoundingBox().size;
        arrow->setPosition(above ? Vec2{0.32f * box.width, barHeight + 0.65f * box.height}
                                 : Vec2{-0.2f * box.width, -0.65f * box.height});
        bar->addChild(arrow);
    }
    return bar;
}
