/*
 * Lays track parts end to end, tells which part or element the athlete is on, and hides or deletes
 * what scrolls out of view. The hit tests and the visibility pass read flat arrays that
 * refreshHits rebuilds when the shared TrackGeometry generation has moved, so a change to the
 * layout has to be announced through TrackGeometry::changed. Centres are kept in track space and
 * carried to world space with one transform per call, while loose nodes, those not hanging under
 * this track, are measured live.
 */
#include "game/track/Track.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Director.h"
#include "game/track/TrackSprites.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Vec2;

// The kinds the gameplay reacts to when the athlete is on them.
constexpr std::uint64_t kindBit(trackpart_element kind) { return std::uint64_t{1} << kind; }
// A kind left out here is never returned by interact_trackpart_element_with_player, however well
// its box fits. Kinds have to stay below 64 to own a bit.
constexpr std::uint64_t kMetKinds =
    kindBit(ELEMENT_BOOST) | kindBit(ELEMENT_BOOST_PERFECT) | kindBit(ELEMENT_HURDLE) |
    kindBit(ELEMENT_HURDLE_PERFECT) | kindBit(ELEMENT_HURDLE_BAR) | kindBit(ELEMENT_FINISH_FLAG) |
    kindBit(ELEMENT_BUILD_UP_START) | kindBit(ELEMENT_BUILD_UP_END) | kindBit(ELEMENT_THROW_MARK) |
    kindBit(ELEMENT_JAVELIN_PICKUP) | kindBit(ELEMENT_SAND_PIT) | kindBit(ELEMENT_TAKEOFF_BOOST) |
    kindBit(ELEMENT_TAKEOFF_BOOST_PERFECT) | kindBit(ELEMENT_COIN) | kindBit(ELEMENT_BONUS_HURDLE) |
    kindBit(ELEMENT_BONUS_END) | kindBit(ELEMENT_TUTORIAL_END);

// The range is tested first because shifting by a negative kind, such as the unset -1, or by 64
// and more is undefined.
bool isMetKind(trackpart_element kind) { return kind >= 0 && kind < 64 && (kMetKinds & kindBit(kind)) != 0; }

Vec2 worldPositionOf(const Node* node) {
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The track's world transform and the athlete's world position. When both stand in
// the same parent (the gameplay's world), the walk up from that parent is made once.
struct WorldView {
    AffineTransform trackToWorld;
    Vec2 athlete;
};

// The player must not be null; callers check that first. Both branches give the same positions,
// the first with fewer matrix products.
WorldView viewOf(const Node& track, const Node* player) {
    const Node* parent = track.getParent();
    if (parent && player->getParent() == parent) {
        const AffineTransform parentToWorld = parent->getNodeToWorldTransform();
        return {parentToWorld * track.getNodeToParentTransform(), parentToWorld.apply(player->getPosition())};
    }
    return {track.getNodeToWorldTransform(), worldPositionOf(player)};
}

// A node's box centred on its world position, narrowed by the slant its tilt adds
// across the track's height; edges count as inside.
bool holds(const Vec2& centre, const TrackGeometry::Box& box, float trackHeight, const Vec2& point) {
    // On a track 200 high, a box 100 wide with a tanSkewX of 0.1 counts as 100 - 20 = 80 wide, so
    // the athlete is inside up to 40 either side of the centre. A slant that uses up the whole
    // width leaves a box that holds nothing.
    const float width = box.width - box.tanSkewX * trackHeight;
    return 2 * std::fabs(point.x - centre.x) <= width && 2 * std::fabs(point.y - centre.y) <= box.height;
}

bool withinMargin(float x, float width, float visibleWidth) {
    // Measured from the centre, a box is out of view at half its width; 0.6 waits a tenth longer.
    // A part 500 wide on a 1000 wide screen stays visible from -300 to 1300.
    const float margin = 0.6f * width;
    return x >= -margin && x <= visibleWidth + margin;
}

// The height of a node's box in its parent's space, straight from its transform.
float boxHeightOf(const Node& node) {
    const AffineTransform& t = node.getNodeToParentTransform();
    return std::fabs(t.b) * node.getContentSize().width + std::fabs(t.d) * node.getContentSize().height;
}

bool isTrackNode(const Node* node) {
    return dynamic_cast<const TrackPart*>(node) != nullptr || dynamic_cast<const TrackPartElement*>(node) != nullptr;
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
        // Positions are centres: after a part 400 wide at 0, one 600 wide goes to 0 + 200 + 300 =
        // 500, so their edges meet at 200. The track's content width then becomes 500 + 300 = 800.
        x = previous->getPositionX() + 0.5f * previous->getContentSize().width + 0.5f * part->getContentSize().width;
    }
    part->setPosition(x, 0.5f * getContentSize().height);
    setContentSize({x + 0.5f * part->getContentSize().width, part->getContentSize().height});
    parts_.emplace_back(part);
    // Makes the next refreshHits take in the new part.
    TrackGeometry::changed();
}

void Track::removeChild(Node* child, bool cleanup) {
    // This detaches the node but leaves parts_ alone. A part removed here without being erased
    // from parts_ is still hit tested, as a loose one, so regulate_visibility does both.
    engine::Sprite::removeChild(child, cleanup);
    TrackGeometry::changed();
}

void Track::removeAllChildrenWithCleanup(bool cleanup) {
    engine::Sprite::removeAllChildrenWithCleanup(cleanup);
    TrackGeometry::changed();
}

TrackPart* Track::get_trackpart(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= parts_.size()) return nullptr;
    return parts_[static_cast<std::size_t>(i)].get();
}

TrackPart* Track::get_track_part_by_id(trackpart_ids id) const {
    // The first part in track order wins when several share an id.
    for (const auto& part : parts_) {
        if (part->getTrackpart_id() == id) return part.get();
    }
    return nullptr;
}

void Track::refreshHits() const {
    if (hitsGeneration_ == TrackGeometry::generation()) return;
    partHits_.clear();
    elementHits_.clear();
    for (const auto& part : parts_) {
        PartHit hit;
        hit.part = part.get();
        hit.loose = part->getParent() != this;
        hit.centre = part->getPosition();
        hit.box = TrackGeometry::boxOf(*part);
        // An offset rather than a pointer, since elementHits_ may move as it grows. A part with
        // offset 7 and count 3 owns entries 7, 8 and 9.
        hit.firstElement = elementHits_.size();
        for (const auto& element : part->getElements()) {
            ElementHit elementHit;
            elementHit.element = element.get();
            elementHit.kind = element->getKind();
            elementHit.box = TrackGeometry::boxOf(*element);
            // Up through parts and elements to this track; anything else makes it loose.
            AffineTransform toTrack = AffineTransform::IDENTITY;
            // Each step puts the parent's transform on the left, so the innermost node's is
            // applied first and the result ends in track space.
            const Node* node = element->getParent();
            for (; node && node != this && isTrackNode(node); node = node->getParent()) {
                toTrack = node->getNodeToParentTransform() * toTrack;
            }
            // The walk reached this track only if it stopped at it. For a loose element the centre
            // computed below goes unused, as readers ask worldPositionOf instead.
            elementHit.loose = node != this;
            elementHit.centre = toTrack.apply(element->getPosition());
            elementHits_.push_back(elementHit);
        }
        hit.elementCount = elementHits_.size() - hit.firstElement;
        partHits_.push_back(hit);
    }
    hitsGeneration_ = TrackGeometry::generation();
}

TrackPart* Track::interact_trackpart_with_player(const Node* player) const {
    if (!player) return nullptr;
    refreshHits();
    const WorldView view = viewOf(*this, player);
    const Vec2& athlete = view.athlete;
    const AffineTransform& toWorld = view.trackToWorld;
    const float trackHeight = boxHeightOf(*this);
    // Edges count as inside, so where two neighbours both hold the point the earlier part is
    // returned.
    for (const PartHit& hit : partHits_) {
        const Vec2 centre = hit.loose ? worldPositionOf(hit.part) : toWorld.apply(hit.centre);
        if (holds(centre, hit.loose ? TrackGeometry::boxOf(*hit.part) : hit.box, trackHeight, athlete)) return hit.part;
    }
    return nullptr;
}

TrackPartElement* Track::interact_trackpart_element_with_player(const Node* player) const {
    if (!player) return nullptr;
    refreshHits();
    const WorldView view = viewOf(*this, player);
    const Vec2& athlete = view.athlete;
    const AffineTransform& toWorld = view.trackToWorld;
    const float trackHeight = boxHeightOf(*this);
    // The highest kind holding the athlete wins, and the first one found among equals, because an
    // equal kind is skipped once something is met.
    const ElementHit* met = nullptr;
    for (const ElementHit& hit : elementHits_) {
        // Only kinds that could win are measured: the answer is the same, found sooner.
        if (!isMetKind(hit.kind) || (met && hit.kind <= met->kind)) continue;
        const Vec2 centre = hit.loose ? worldPositionOf(hit.element) : toWorld.apply(hit.centre);
        const TrackGeometry::Box box = hit.loose ? TrackGeometry::boxOf(*hit.element) : hit.box;
        // Uses the full width without the slant: a box 100 wide centred at 500 is passed beyond
        // 550. This still cuts off the trailing side where a negative tanSkewX makes holds widen
        // the box.
        if (athlete.x > centre.x + 0.5f * box.width) continue;  // already passed
        if (holds(centre, box, trackHeight, athlete)) met = &hit;
    }
    return met ? met->element : nullptr;
}

bool Track::is_close_to_end(const Node* node) const {
    // An empty track counts as ended even for a null node, so the order of these two checks
    // matters.
    if (parts_.empty()) return true;
    if (!node) return false;
    const WorldView view = viewOf(*this, node);
    // The node may have any parent, so its world position is brought back into track space, where
    // the parts are placed.
    const Vec2 local = view.trackToWorld.inverse().apply(view.athlete);
    const TrackPart* last = parts_.back().get();
    // True from the last part's left edge on: for one 600 wide at 2000, beyond 1700.
    return local.x > last->getPositionX() - 0.5f * last->getContentSize().width;
}

void Track::regulate_visibility() {
    // The only refresh of the pass. Deleting a part moves the generation on, but the arrays being
    // walked must not be rebuilt until the loop is over.
    refreshHits();
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    const AffineTransform toWorld = getNodeToWorldTransform();
    std::size_t i = 0;  // the part's place in parts_, which loses the parts deleted
    for (const PartHit& hit : partHits_) {
        TrackPart* part = hit.part;
        const float x = hit.loose ? worldPositionOf(part).x : toWorld.apply(hit.centre).x;
        const float width = hit.loose ? TrackGeometry::boxOf(*part).width : hit.box.width;
        if (withinMargin(x, width, visibleWidth)) {
            if (!part->isVisible()) part->setVisible(true);
        } else {
            if (part->isVisible()) part->setVisible(false);
            // Only parts gone off the left side are deleted; those still to come from the right
            // are just hidden.
            if (x < -0.6f * width) {
                // The rest of the arrays stays true for this pass; the next call takes them anew.
                engine::RefPtr<TrackPart> keep = part;
                // The local reference keeps the part alive while parts_ and the node tree let go
                // of it.
                parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(i));
                removeChild(part, true);
                // Skips ++i, because the next part has moved into this place: with the first of
                // three deleted at 0, the second is now at 0.
                continue;
            }
        }
        // Elements without a tag go with their part; only tagged ones are looked at.
        const ElementHit* elements = elementHits_.data() + hit.firstElement;
        // Looks only for a first tagged element; the call then goes through the part's whole run
        // itself, hence the break.
        for (std::size_t k = 0; k < hit.elementCount; ++k) {
            if (elements[k].element->getTag() != Node::INVALID_TAG) {
                regulateTaggedElements(hit, toWorld, visibleWidth);
                break;
            }
        }
        ++i;
    }
}

// Relies on the hit entries being in the order of the part's element list as it was at the
// refresh, since k serves as an index into both.
void Track::regulateTaggedElements(const PartHit& partHit, const AffineTransform& toWorld, float visibleWidth) {
    std::size_t removed = 0;
    for (std::size_t k = 0; k < partHit.elementCount; ++k) {
        const ElementHit& hit = elementHits_[partHit.firstElement + k];
        TrackPartElement* element = hit.element;
        if (element->getTag() == Node::INVALID_TAG) continue;
        const float x = hit.loose ? worldPositionOf(element).x : toWorld.apply(hit.centre).x;
        const float width = hit.loose ? TrackGeometry::boxOf(*element).width : hit.box.width;
        if (withinMargin(x, width, visibleWidth)) {
            if (!element->isVisible()) element->setVisible(true);
        } else {
            if (element->isVisible()) element->setVisible(false);
            // Earlier removals have shifted the list: when elements 1 and 3 go, the calls remove
            // index 1 and then 3 - 1 = 2. The element is not touched after this.
            if (x < -0.6f * width) partHit.part->removeElementAt(k - removed++);
        }
    }
}

engine::Sprite* Track::add_action_begin_line(Vec2 worldPoint) {
    // Only x is used; the bar always spans the track's full height, whatever the point's y.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const float height = getContentSize().height;
    engine::Sprite* bar = createPlainRect(0.03f * height, height, engine::Color3B::BLACK);
    bar->setPosition(local.x, 0.5f * height);
    bar->setSkewX(kTrackTiltDegrees);
    // The high order draws the bar over the parts. It is no part itself, so regulate_visibility
    // neither hides nor deletes it, and it stays until removed as a child.
    addChild(bar, 9999);
    const float barHeight = bar->getBoundingBox().size.height;
    for (bool above : {false, true}) {
        engine::Sprite* arrow = engine::Sprite::create("gameplay/arrow_up.png");
        const float arrowHeight = arrow->getContentSize().height;
        // Makes the arrow a tenth of the bar's height: for a bar 200 high and a picture 80 high,
        // 0.1 * 200 / 80 = 0.25, which gives 20. A picture without height keeps scale 1 instead of
        // dividing by zero.
        const float scale = arrowHeight > 0 ? 0.1f * barHeight / arrowHeight : 1.0f;
        arrow->setScale(above ? -scale : scale);  // both scales negated: turned to point down
        arrow->setColor(engine::Color3B::BLACK);
        const engine::Size box = arrow->getBoundingBox().size;
        // Positions are in the bar's own space, from its lower left corner. With those numbers the
        // arrows sit at y = 200 + 13 and y = -13, and their opposite x offsets shift the upper one
        // right and the lower one left.
        arrow->setPosition(above ? Vec2{0.32f * box.width, barHeight + 0.65f * box.height}
                                 : Vec2{-0.2f * box.width, -0.65f * box.height});
        bar->addChild(arrow);
    }
    return bar;
}
