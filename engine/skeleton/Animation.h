#pragma once
// An animation: timelines that key bones, slots, the draw order and events over time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonTypes.h"

namespace engine {

class Skeleton;

// How a value moves from one key to the next.
struct Curve {
    enum class Kind { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    // Bezier control points, as fractions of the time and value change between the keys.
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Fraction of the value change reached at `t`, the fraction of the time between the keys.
    float apply(float t) const;
};

enum class BoneProperty { Rotate, Translate, Scale, Shear };

// Keys of one property of one bone. Rotate keys hold one value (degrees added to the
// setup rotation); the others hold x and y (added to, or for scale multiplying, the setup).
struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<float> times;
    std::vector<float> values;  // one per key for Rotate, two (x, y) for the others
    std::vector<Curve> curves;  // curve from each key to the next
};

struct ColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<SkeletonColor> colors;
    std::vector<Curve> curves;
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty name: the slot shows nothing
};

struct DrawOrderTimeline {
    std::vector<float> times;
    std::vector<std::vector<int>> orders;  // slot indices back to front; empty: setup order
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventKey {
    float time = 0;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<ColorTimeline> colorTimelines;
    std::vector<AttachmentTimeline> attachmentTimelines;
    DrawOrderTimeline drawOrder;
    std::vector<EventKey> events;  // sorted by time

    // Poses `skeleton` at `time` (seconds into the animation) over what it holds: every
    // keyed value is replaced, everything unkeyed is left alone. Before a timeline's
    // first key that timeline does nothing; after its last key it holds the last value.
    void apply(Skeleton& skeleton, float time) const;

    // Calls `fire(key)` for every event key with from < time <= to (from <= time when
    // `includeFrom`), in time order.
    template <typename Fire>
    void forEachEvent(float from, float to, bool includeFrom, Fire&& fire) const {
        for (const EventKey& key : events) {
            if (key.time > to) break;
            if (key.time > from || (includeFrom && key.time == from)) fire(key);
        }
    }
};

}  // namespace engine
