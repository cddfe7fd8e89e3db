/*
 * Poses a skeleton at a given time from keyed timelines. For each timeline keyAt finds the current
 * key, progress turns the time since it into a curve-shaped fraction, and the values are mixed
 * towards the next key by that fraction. Bone values are combined with the setup pose rather than
 * with the current one, so applying the same time twice gives the same bones. Before its first key
 * a timeline leaves the skeleton as it was, and after its last key it holds that key's value.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// Cubic Bezier from 0 to 1 with inner control values p1 and p2, at parameter s.
float bezier(float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
}

// Derivative of bezier with respect to s, used for the Newton steps in Curve::apply.
float bezierSlope(float p1, float p2, float s) {
    const float r = 1 - s;
    return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

// Index of the last key at or before `time`, or -1 before the first key.
int keyAt(const std::vector<float>& times, float time) {
    // The times must be sorted. For keys at 0, 0.5 and 1, time 0.5 finds the third as the first
    // later key and returns 1. With equal times the last one wins, and an empty list gives -1.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

// Where `time` lies between key i and the next, shaped by key i's curve.
float progress(const std::vector<float>& times, const std::vector<Curve>& curves, int i, float time) {
    const float start = times[static_cast<size_t>(i)];
    const float span = times[static_cast<size_t>(i) + 1] - start;
    // A span of zero counts as finished, which avoids dividing by zero.
    const float t = span > 0 ? std::clamp((time - start) / span, 0.0f, 1.0f) : 1.0f;
    return curves[static_cast<size_t>(i)].apply(t);
}

// Turns the shorter way round from one key angle to the next.
float angleStep(float from, float to) {
    const float step = to - from;
    if (step >= -180 && step <= 180) return step;
    // Adds or removes whole turns: from 170 to -170 the step is -340, the floor gives -1, and the
    // result is 20 degrees forward instead of 340 back.
    return step - 360.0f * std::floor((step + 180) / 360);
}

void applyBone(const BoneTimeline& timeline, Skeleton& skeleton, float time) {
    const int i = keyAt(timeline.times, time);
    if (i < 0) return;
    const bool last = static_cast<size_t>(i) + 1 == timeline.times.size();
    const size_t k = static_cast<size_t>(i);
    const BoneLocal& setup = skeleton.setupPose(timeline.bone);
    BoneLocal& pose = skeleton.pose(timeline.bone);
    if (timeline.property == BoneProperty::Rotate) {
        // Rotation stores one value per key; the other properties store an x, y pair, hence the 2
        // * k below.
        float angle = timeline.values[k];
        if (!last) {
            angle += angleStep(angle, timeline.values[k + 1]) * progress(timeline.times, timeline.curves, i, time);
        }
        pose.rotation = setup.rotation + angle;
        return;
    }
    float x = timeline.values[2 * k], y = timeline.values[2 * k + 1];
    if (!last) {
        const float p = progress(timeline.times, timeline.curves, i, time);
        x += (timeline.values[2 * k + 2] - x) * p;
        y += (timeline.values[2 * k + 3] - y) * p;
    }
    switch (timeline.property) {
        case BoneProperty::Translate:
            pose.x = setup.x + x;
            pose.y = setup.y + y;
            break;
        case BoneProperty::Scale:
            // Scale keys multiply the setup scale, so a key of 1 leaves it unchanged; the other
            // properties add to the setup, where 0 does that.
            pose.scaleX = setup.scaleX * x;
            pose.scaleY = setup.scaleY * y;
            break;
        case BoneProperty::Shear:
            pose.shearX = setup.shearX + x;
            pose.shearY = setup.shearY + y;
            break;
        case BoneProperty::Rotate: break;
    }
}

void applyColor(const ColorTimeline& timeline, Skeleton& skeleton, float time) {
    const int i = keyAt(timeline.times, time);
    if (i < 0) return;
    const size_t k = static_cast<size_t>(i);
    SkeletonColor color = timeline.colors[k];
    if (k + 1 < timeline.times.size()) {
        const float p = progress(timeline.times, timeline.curves, i, time);
        const SkeletonColor& next = timeline.colors[k + 1];
        color.r += (next.r - color.r) * p;
        color.g += (next.g - color.g) * p;
        color.b += (next.b - color.b) * p;
        color.a += (next.a - color.a) * p;
    }
    // The keyed colour replaces the slot's colour outright; unlike bone values, it is not combined
    // with a setup value.
    skeleton.slot(timeline.slot).color = color;
}

}  // namespace

float Curve::apply(float t) const {
    switch (kind) {
        case Kind::Linear: return t;
        // Holds the key's value for the whole span; the jump comes when keyAt moves on to the next
        // key.
        case Kind::Stepped: return t >= 1 ? 1.0f : 0.0f;
        case Kind::Bezier: break;
    }
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Find the curve parameter whose time fraction is t: Newton steps, kept inside a
    // bracket that bisection narrows whenever a step would leave it.
    float low = 0, high = 1, s = t;
    // Relies on the time curve rising with s, as it does for cx1 and cx2 within 0..1: a positive
    // error means s is too far along. With cx1 = cx2 = 0 and t = 0.5, the first Newton step lands
    // on 1, the bracket's edge, so s becomes the midpoint of 0.5 and 1, 0.75. The 24 steps bound
    // the work if the tolerance is not reached.
    for (int step = 0; step < 24; ++step) {
        const float error = bezier(cx1, cx2, s) - t;
        if (std::fabs(error) < 1e-6f) break;
        if (error > 0) {
            high = s;
        } else {
            low = s;
        }
        const float slope = bezierSlope(cx1, cx2, s);
        // On a nearly flat slope the division would blow up; low - 1 lies outside the bracket and
        // so forces the bisection.
        const float next = slope > 1e-6f ? s - error / slope : low - 1;
        s = next > low && next < high ? next : 0.5f * (low + high);
    }
    // Not clamped: value handles outside 0..1 can carry the result past either key.
    return bezier(cy1, cy2, s);
}

void Animation::apply(Skeleton& skeleton, float time) const {
    // Timelines run in stored order, so if two key the same property of one bone, the later one
    // wins.
    for (const BoneTimeline& timeline : boneTimelines) applyBone(timeline, skeleton, time);
    for (const ColorTimeline& timeline : colorTimelines) applyColor(timeline, skeleton, time);
    for (const AttachmentTimeline& timeline : attachmentTimelines) {
        // Attachments are not blended; the latest key's name applies until the next key.
        const int i = keyAt(timeline.times, time);
        if (i >= 0) skeleton.showAttachment(timeline.slot, &timeline.names[static_cast<size_t>(i)]);
    }
    const int order = keyAt(drawOrder.times, time);
    if (order >= 0) {
        const std::vector<int>& keyed = drawOrder.orders[static_cast<size_t>(order)];
        std::vector<int>& current = skeleton.drawOrder();
        // An empty key stands for the slots' natural order 0, 1, 2 and so on, written out to undo
        // an earlier reordering.
        if (keyed.empty()) {
            for (size_t i = 0; i < current.size(); ++i) current[i] = static_cast<int>(i);
        } else {
            // Copies without a length check, so a keyed order must not have more entries than the
            // skeleton's draw order.
            std::copy(keyed.begin(), keyed.end(), current.begin());
        }
    }
}

}  // namespace engine
