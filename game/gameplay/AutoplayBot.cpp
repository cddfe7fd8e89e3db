/*
 * Each frame turns the athlete's recent positions into a speed and a predicted position, plans the
 * next tap or hold from the marks on the tracks, and injects a touch once the prediction passes
 * the planned x. The sample history feeds both the speed and the prediction, so a sample must be
 * recorded before anything is planned. All planned positions are in the world box's coordinates,
 * the same ones the athlete's x is compared in. Until it is pressed, a plan is worked out again
 * each frame with its timing errors carried over, so it follows changes of speed. Targets pressed
 * or given up are remembered and not planned again.
 */
#include "game/gameplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/SkeletonNode.h"
#include "game/athlete/Player.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/track/Track.h"
#include "game/track/TrackPartBuildUp.h"

using engine::Vec2;

namespace {
// Press and lift must name the same finger, or the lift would not end the touch that the press
// began.
constexpr int kFinger = 0;
// Never closer than this to the edge of a window, in points.
constexpr float kEdge = 1.0f;
// The speed it reckons with is last frame's, and a tap eases it up: it keeps this share
// of a frame's travel from each edge too, or at speed a window one frame wide slips by.
constexpr float kRisingSpeedShare = 0.1f;

// Horizontal shift of a slanted edge over the full track height: a tangent of 0.5 on a track 80
// high gives 40.
float slantOf(const engine::Node* node, const Track* track) {
    return TrackGeometry::tanSlantOf(*node) * track->getBoundingBox().size.height;
}

// The element of `kind` on the part nearest to x, or null.
TrackPartElement* nearestOfKind(const TrackPart* part, trackpart_element kind, float x) {
    // Stays null when the part has no element of this kind, so callers need a fallback. At equal
    // distance the earlier element wins.
    TrackPartElement* nearest = nullptr;
    float gap = std::numeric_limits<float>::max();
    for (const auto& element : part->getElements()) {
        if (element->getKind() != kind) continue;
        const float d = std::fabs(element->getPositionX() - x);
        if (d < gap) {
            gap = d;
            nearest = element.get();
        }
    }
    return nearest;
}
}  // namespace

// The layer is kept as a plain pointer and must outlive the bot. A null layer or player is
// accepted here, and the jump time then keeps its default of 1 second.
AutoplayBot::AutoplayBot(GameplayLayer* layer, AutoplaySkill skill, std::uint32_t seed)
    : layer_(layer), skill_(skill), random_(seed) {
    // The hurdle jump lasts as long as its three animations at time scale 1.
    const engine::SkeletonNode* skeleton = layer_ && layer_->player ? layer_->player->getSkeleton() : nullptr;
    if (!skeleton) return;
    float seconds = 0;
    for (const char* name : {"06_jup_over_hurdle", "06_fly_over_hurdle", "06_land_over_hurdle"}) {
        // An animation the skeleton lacks adds nothing to the sum; if all three are absent, the
        // default stays.
        if (const engine::Animation* animation = skeleton->getSkeleton().data().findAnimation(name)) {
            seconds += animation->duration;
        }
    }
    if (seconds > 0) hurdleJumpSeconds_ = seconds;
}

// At most one press or one lift goes out per call. The pending lift of a tap comes before the
// finish check, so a tap made just before the attempt ends is still released.
void AutoplayBot::beforeFrame(float dt) {
    if (!layer_ || !layer_->player || dt <= 0) return;
    observe(dt);
    if (liftNext_) {  // a tap is a press and a lift a frame later
        liftNext_ = false;
        lift();
        return;
    }
    if (layer_->is_finished) {
        if (down_) lift();
        holding_ = false;
        return;
    }
    const float next = predictedX(dt);
    // No planning happens during a hold, so the release point stays as it was at the press,
    // whatever the speed does since.
    if (holding_) {
        if (next >= plan_.releaseX) {
            lift();
            holding_ = false;
            planned_ = false;
        }
        return;
    }
    Plan candidate;
    if (!findNextPlan(seen_.back().x, candidate)) {
        planned_ = false;
        return;
    }
    // A target it has been waiting for is pressed when its moment comes, late or not (the
    // scatter decides, as for a player); one first seen past its last good moment is let go.
    const bool waited = planned_ && plan_.target.get() == candidate.target.get();
    // Replaced only after the comparison above, which needs the old target; findNextPlan has also
    // read the old errors by now.
    plan_ = candidate;
    planned_ = true;
    if (next < plan_.pressX) return;
    // Recorded before the lateness test, so a target that is let go is not offered again next
    // frame either.
    done_.push_back(plan_.target);
    if (!waited && next >= plan_.lastX) {  // seen too late
        planned_ = false;
        return;
    }
    press();
    if (plan_.hold) {
        holding_ = true;
    } else {
        liftNext_ = true;
        planned_ = false;
    }
}

// Adds the newest sample and trims the history. Afterwards there is at least one sample, which
// seenSpeed and predictedX rely on.
void AutoplayBot::observe(float dt) {
    const float x = layer_->player->getPositionX();
    // A jump the athlete cannot run (put back behind the landed javelin) starts afresh.
    if (!seen_.empty() && std::fabs(x - seen_.back().x) > 0.5f * layer_->getGeometry().width) seen_.clear();
    clock_ += dt;
    seen_.push_back({x, clock_});
    // The four extra frames keep the delayed sample and the one before it available; at least
    // three samples stay in any case.
    const float keep = skill_.reactionDelay + 4 * dt;
    while (seen_.size() > 3 && seen_.front().time < clock_ - keep) seen_.pop_front();
    // Marks and segments that scrolled away are forgotten.
    std::erase_if(done_, [](const engine::RefPtr<engine::Node>& node) { return node->getParent() == nullptr; });
}

// With a delay of 0.09 s at 60 frames a second, the sample used is six frames old. Backward
// movement counts as speed 0.
float AutoplayBot::seenSpeed() const {
    // The newest sample old enough for the bot's reaction delay, and the one before.
    std::size_t i = seen_.size() - 1;
    while (i > 1 && seen_[i].time > clock_ - skill_.reactionDelay) --i;
    if (i == 0) return 0;
    const float elapsed = seen_[i].time - seen_[i - 1].time;
    return elapsed > 0 ? std::max(0.0f, (seen_[i].x - seen_[i - 1].x) / elapsed) : 0.0f;
}

// Carries the delayed sample forward over its age plus the coming frame: x 100 seen 0.1 s ago at
// speed 300, with a frame of 0.02 s, gives 100 + 300 * 0.12 = 136.
float AutoplayBot::predictedX(float dt) const {
    std::size_t i = seen_.size() - 1;
    while (i > 1 && seen_[i].time > clock_ - skill_.reactionDelay) --i;
    return seen_[i].x + seenSpeed() * (clock_ - seen_[i].time + dt);
}

float AutoplayBot::stepPerFrame() const {
    // With a single sample the 1/60 has no effect, as the seen speed is then 0.
    const float dt = seen_.size() > 1 ? seen_.back().time - seen_[seen_.size() - 2].time : 1.0f / 60;
    return seenSpeed() * dt;
}

// Picks the target with the smallest press position, errors included, over all tracks. Returns
// false and leaves the plan untouched when nothing qualifies.
bool AutoplayBot::findNextPlan(float fromX, Plan& plan) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (Track* track : layer_->tracks) {
        for (const auto& partRef : track->getParts()) {
            TrackPart* part = partRef.get();
            if (auto* buildUp = dynamic_cast<TrackPartBuildUp*>(part);
                buildUp && part->getTrackpart_id() == PART_BUILD_UP) {
                Plan hold;
                if (planBuildUp(buildUp, fromX, hold) && hold.pressX < best) {
                    best = hold.pressX;
                    plan = hold;
                    found = true;
                }
                // A build-up is played by its ground segments alone, so its elements are skipped
                // even when no segment is due.
                continue;
            }
            for (const auto& elementRef : part->getElements()) {
                TrackPartElement* element = elementRef.get();
                Window window;
                switch (element->getKind()) {
                    case ELEMENT_BOOST: window = speedUpWindow(part, element); break;
                    case ELEMENT_HURDLE:
                    case ELEMENT_BONUS_HURDLE: window = hurdleWindow(part, element); break;
                    case ELEMENT_TAKEOFF_BOOST: window = takeOffWindow(part, element); break;
                    default: continue;
                }
                // Drops marks already played, marks whose window the athlete has passed, and marks
                // whose window does not yet start on screen.
                if (handled(element) || window.safeTo <= fromX || !onScreen(window.safeFrom)) continue;
                Plan tap;
                planTap(element, window, tap);
                if (tap.pressX < best) {
                    best = tap.pressX;
                    plan = tap;
                    found = true;
                }
            }
        }
    }
    return found;
}

void AutoplayBot::errorsFor(const engine::Node* target, Plan& plan) {
    if (planned_ && plan_.target.get() == target) {
        plan.pressError = plan_.pressError;
        plan.releaseError = plan_.releaseError;
    } else {
        plan.pressError = drawError();
        // Drawn for taps too, though only holds use it, so each new target takes the same number
        // of random draws.
        plan.releaseError = drawError();
    }
}

void AutoplayBot::planTap(TrackPartElement* mark, const Window& window, Plan& plan) {
    const float speed = seenSpeed();
    const float half = 0.5f * stepPerFrame();
    // Aim so that even the largest error stays inside the window, at the strip if it can.
    const float room = speed * skill_.timingError + kEdge + kRisingSpeedShare * stepPerFrame();
    const float from = window.safeFrom + half + room;
    const float to = window.safeTo - half - room;
    const float preferred = 0.5f * (window.preferFrom + window.preferTo);
    const float middle = 0.5f * (window.safeFrom + window.safeTo);
    // The clamp needs from <= to. When the scatter is wider than the window, the middle gives
    // equal room on both sides.
    const float safeAim = from <= to ? std::clamp(preferred, from, to) : middle;
    const float aim = skill_.aim == AutoplayAim::Strip ? preferred : safeAim;
    errorsFor(mark, plan);
    plan.target = mark;
    // The press falls on the first frame at or past pressX, up to one step late. Starting half a
    // step early centres that: aim 500 with step 6 presses somewhere in 497 to 503.
    plan.pressX = aim + speed * plan.pressError - half;
    plan.lastX = window.safeTo - kEdge;
    plan.hold = false;
}

// Plans a hold for the leftmost segment that is unplayed, on screen and still has room for a
// release. Sorting matters because the loop returns at the first match.
bool AutoplayBot::planBuildUp(TrackPartBuildUp* part, float fromX, Plan& plan) {
    std::vector<engine::Sprite*> segments = part->getGroundSegments();
    std::sort(segments.begin(), segments.end(),
              [this](const engine::Sprite* a, const engine::Sprite* b) { return centreX(a) < centreX(b); });
    const float speed = seenSpeed();
    const float step = stepPerFrame();
    const float room = speed * skill_.timingError + kEdge;
    for (engine::Sprite* segment : segments) {
        if (handled(segment)) continue;
        const float left = centreX(segment) - 0.5f * segment->getContentSize().width;
        const float right = centreX(segment) + 0.5f * segment->getContentSize().width;
        if (right - step - room <= fromX || !onScreen(left)) continue;
        errorsFor(segment, plan);
        plan.target = segment;
        if (skill_.aim == AutoplayAim::Strip) {
            // From the middle of the start strip to the middle of the end strip.
            const TrackPartElement* start = nearestOfKind(part, ELEMENT_BUILD_UP_START, segment->getPositionX());
            const TrackPartElement* end = nearestOfKind(part, ELEMENT_BUILD_UP_END, segment->getPositionX());
            plan.pressX = (start ? centreX(start) : left) + speed * plan.pressError;
            plan.releaseX = (end ? centreX(end) : right) - 0.5f * step + speed * plan.releaseError;
        } else {
            // Down once over the ground, up while still over it: the finger never crosses a gap.
            plan.pressX = left + room + kEdge + speed * plan.pressError;
            // A whole step comes off because the lift can fall up to a frame late. With ground
            // from 100 to 400, speed 300, error 0.05 s and step 5, the room is 16, so the press is
            // at 117 and the lift at 378 before scatter.
            plan.releaseX = right - step - room - kEdge + speed * plan.releaseError;
        }
        // A segment first seen part-way over is still worth holding until its release point.
        plan.lastX = plan.releaseX;
        plan.hold = true;
        return true;
    }
    return false;
}

// Without a perfect strip the preferred range equals the whole mark, so the aim falls on its
// middle.
AutoplayBot::Window AutoplayBot::speedUpWindow(TrackPart* part, TrackPartElement* mark) const {
    const Track* track = static_cast<const Track*>(part->getParent());
    Window window{leftX(mark, track), rightX(mark, track), leftX(mark, track), rightX(mark, track)};
    if (const TrackPartElement* strip = nearestOfKind(part, ELEMENT_BOOST_PERFECT, mark->getPositionX())) {
        window.preferFrom = leftX(strip, track);
        window.preferTo = rightX(strip, track);
    }
    return window;
}

AutoplayBot::Window AutoplayBot::hurdleWindow(TrackPart* part, TrackPartElement* mark) const {
    const Track* track = static_cast<const Track*>(part->getParent());
    float from = leftX(mark, track);
    const float to = rightX(mark, track);
    // Tapped too early, the landing comes down on the bar.
    if (const TrackPartElement* bar = nearestOfKind(part, ELEMENT_HURDLE_BAR, mark->getPositionX())) {
        // Only nine tenths of the reach is counted, as a margin. With the bar's right edge at 1000
        // and a reach of 400, the window opens at 640 and the landing ends near 1040. This may
        // push the start past the mark's end; planTap then aims at the middle of the two.
        from = std::max(from, rightX(bar, track) - 0.9f * hurdleJumpReach(seenSpeed()));
    }
    Window window{from, to, from, to};
    if (const TrackPartElement* strip = nearestOfKind(part, ELEMENT_HURDLE_PERFECT, mark->getPositionX())) {
        window.preferFrom = std::max(from, leftX(strip, track));
    }
    return window;
}

AutoplayBot::Window AutoplayBot::takeOffWindow(TrackPart* part, TrackPartElement* mark) const {
    const Track* track = static_cast<const Track*>(part->getParent());
    Window window{leftX(mark, track), rightX(mark, track), leftX(mark, track), rightX(mark, track)};
    if (const TrackPartElement* strip = nearestOfKind(part, ELEMENT_TAKEOFF_BOOST_PERFECT, mark->getPositionX())) {
        // Only the start moves to the strip; the preferred range still runs to the mark's end, so
        // the aim lies midway between the two.
        window.preferFrom = leftX(strip, track);
    }
    return window;
}

// Faster running plays the jump faster, so the reach grows less than the speed. With start 300,
// max 600 and speed 450, r is 0.25 and the time scale 1.7; a one-second jump then covers about 265
// points.
float AutoplayBot::hurdleJumpReach(float speed) const {
    const float start = layer_->get_speed_start();
    const float max = layer_->get_speed_max();
    const float r = (speed - start) / max;
    const float timeScale = std::clamp(2 * r + 1.2f, 1.2f, 3.2f);
    return speed * hurdleJumpSeconds_ / timeScale;
}

// Goes through the scene so that nodes under different parents become comparable. The node must
// have a parent.
float AutoplayBot::centreX(const engine::Node* node) const {
    return layer_->world->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition())).x;
}

// The bounding box of a slanted element is wider than the element is along one line, so the slant
// is taken off. A box of 120 with slant 40 centred on 500 spans 460 to 540.
float AutoplayBot::leftX(const TrackPartElement* element, const Track* track) const {
    return centreX(element) - 0.5f * (element->getBoundingBox().size.width - slantOf(element, track));
}

float AutoplayBot::rightX(const TrackPartElement* element, const Track* track) const {
    return centreX(element) + 0.5f * (element->getBoundingBox().size.width - slantOf(element, track));
}

// Tests the right edge only; callers rule out what the athlete has already passed.
bool AutoplayBot::onScreen(float worldX) const {
    const float sceneX = layer_->world->convertToWorldSpace({worldX, 0}).x;
    return sceneX < engine::Director::getInstance()->getVisibleSize().width;
}

// Comparing addresses is enough because done_ holds references, so a remembered node's address
// cannot be reused by a new one.
bool AutoplayBot::handled(const engine::Node* target) const {
    return std::any_of(done_.begin(), done_.end(),
                       [target](const engine::RefPtr<engine::Node>& node) { return node.get() == target; });
}

float AutoplayBot::drawError() {
    // A perfect bot takes nothing from the generator.
    if (skill_.timingError <= 0) return 0;
    // Box-Muller from two uniform draws of the bot's own generator.
    const double u1 = (static_cast<double>(random_()) + 1.0) / (static_cast<double>(std::mt19937::max()) + 2.0);
    // The offsets keep u1 strictly between 0 and 1, so the logarithm never gets 0.
    const double u2 = static_cast<double>(random_()) / (static_cast<double>(std::mt19937::max()) + 1.0);
    const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    // The half turns two standard deviations into one: with timingError 0.1, a normal draw of 1 is
    // 0.05 s late.
    return static_cast<float>(normal * 0.5 * skill_.timingError);
}

void AutoplayBot::press() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Director::getInstance()->getEventDispatcher()->injectTouchBegan(kFinger,
                                                                            {visible.width / 2, visible.height / 2});
    down_ = true;
    ++presses_;
}

// Ends the touch at the point where it began, so the gesture contains no movement.
void AutoplayBot::lift() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(kFinger,
                                                                            {visible.width / 2, visible.height / 2});
    down_ = false;
}
