/*
 * Moves animation tracks through time, poses a skeleton from them and reports events and ends to
 * listeners. An update runs in stages: each unfinished track advances and queues notices, the
 * skeleton is posed, and only then are the notices told. A listener therefore runs after the pose
 * is done and outside the loop over the tracks, so it may set or clear tracks. Notices carry the
 * id of the track that queued them, which lets the telling pass drop those whose track was
 * replaced or cleared.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// A frame that spans more whole passes of a loop than this (a huge dt, a tiny loop)
// reports the events of only this many of them.
constexpr int kMostPassesPerFrame = 8;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Binary search, so tracks_ must stay sorted by index. The pointer leads into the vector and does
// not survive an insert or erase.
AnimationState::Track* AnimationState::find(int trackIndex) {
    const auto it = std::lower_bound(tracks_.begin(), tracks_.end(), trackIndex,
                                     [](const Track& t, int index) { return t.index < index; });
    return it != tracks_.end() && it->index == trackIndex ? &*it : nullptr;
}

const AnimationState::Track* AnimationState::find(int trackIndex) const {
    return const_cast<AnimationState*>(this)->find(trackIndex);
}

bool AnimationState::setAnimation(int trackIndex, std::string_view name, bool loop) {
    const Animation* animation = data_->findAnimation(name);
    if (!animation) {
        // The name is a view that need not end in a null, hence the explicit length.
        log("skeleton %s: no animation '%.*s' for track %d", data_->source.c_str(), static_cast<int>(name.size()),
            name.data(), trackIndex);
        return false;
    }
    setAnimation(trackIndex, *animation, loop);
    return true;
}

void AnimationState::setAnimation(int trackIndex, const Animation& animation, bool loop) {
    Track track;
    track.index = trackIndex;
    track.animation = &animation;
    track.loop = loop;
    // Every start takes a new id, even for the same animation on the same track, so notices from
    // the earlier run no longer match.
    track.id = nextId_++;
    if (Track* existing = find(trackIndex)) {
        *existing = track;
        return;
    }
    // Inserting at the lower bound keeps the order: index 3 lands between tracks 0 and 5.
    const auto at = std::lower_bound(tracks_.begin(), tracks_.end(), trackIndex,
                                     [](const Track& t, int index) { return t.index < index; });
    tracks_.insert(at, track);
}

void AnimationState::clearTrack(int trackIndex) {
    if (Track* track = find(trackIndex)) tracks_.erase(tracks_.begin() + (track - tracks_.data()));
}

void AnimationState::clearTracks() { tracks_.clear(); }

const Animation* AnimationState::getCurrent(int trackIndex) const {
    const Track* track = find(trackIndex);
    return track ? track->animation : nullptr;
}

float AnimationState::getTrackTime(int trackIndex) const {
    const Track* track = find(trackIndex);
    return track ? track->time : 0.0f;
}

void AnimationState::setTimeScale(float scale) { timeScale_ = std::isfinite(scale) && scale > 0 ? scale : 0.0f; }

void AnimationState::queueEvents(const Track& track, float from, float to, bool includeFrom) {
    track.animation->forEachEvent(from, to, includeFrom, [&](const EventKey& key) {
        // Keeps a pointer to the key, not a copy, so the animation must outlive the notice.
        notices_.push_back({track.index, track.id, &key});
    });
}

void AnimationState::advance(Track& track, float delta) {
    const float duration = track.animation->duration;
    // Event ranges leave out their start, so a key at exactly time 0 needs the first advance to
    // include it.
    const bool fresh = !track.started;
    track.started = true;
    // A loop without length also goes this way: it would divide by zero below. It never finishes.
    if (!track.loop || duration <= 0) {
        const float to = std::min(track.time + delta, duration);
        queueEvents(track, track.time, to, fresh);
        track.time = to;
        if (!track.loop && track.time >= duration) {
            track.finished = true;
            // Queued after the events of the same step, so the end is told last.
            notices_.push_back({track.index, track.id, nullptr});
        }
        return;
    }
    const float total = track.time + delta;
    if (total < duration) {
        queueEvents(track, track.time, total, fresh);
        track.time = total;
        return;
    }
    // The loop wrapped: the rest of this pass, any whole passes, the start of the last.
    queueEvents(track, track.time, duration, fresh);
    // With duration 1, time 0.75 and delta 2.5, total is 3.25 and passes is 3: events of the rest
    // of this pass, two whole passes, then 0 to 0.25. Capping before the cast keeps a huge count
    // within int.
    const float passes = std::floor(total / duration);
    const int wholePasses = static_cast<int>(std::min(passes - 1, static_cast<float>(kMostPassesPerFrame)));
    for (int i = 0; i < wholePasses; ++i) queueEvents(track, 0, duration, true);
    track.time = std::fmod(total, duration);
    queueEvents(track, 0, track.time, true);
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Animations leave unkeyed values alone, so without this reset a cleared track's values would
    // linger.
    skeleton.setToSetupPose();
    for (const Track& track : tracks_) track.animation->apply(skeleton, track.time);
    skeleton.updateWorldTransform();
}

void AnimationState::update(float dt, Skeleton& skeleton) {
    const float delta = std::isfinite(dt) && dt > 0 ? dt * timeScale_ : 0.0f;
    for (Track& track : tracks_) {
        if (!track.finished) advance(track, delta);
    }
    apply(skeleton);
    tellListeners();
}

// Calls the listener held in `slot` from a local, so that it may replace the listeners
// while it runs; puts it back unless it did. Moving, not copying: no allocation.
template <typename Listener, typename... Args>
void AnimationState::tell(Listener& slot, Args&&... args) {
    const std::uint64_t changes = listenerChanges_;
    Listener listener = std::move(slot);
    slot = nullptr;
    listener(std::forward<Args>(args)...);
    if (listenerChanges_ == changes) slot = std::move(listener);
}

void AnimationState::tellListeners() {
    // A listener that runs another update adds its notices to this same pass.
    if (telling_) return;
    telling_ = true;
    for (size_t i = 0; i < notices_.size(); ++i) {
        // A copy, because a nested update may grow notices_ and move its elements; the loop
        // rereads the size for the same reason.
        const Notice notice = notices_[i];
        Track* track = find(notice.trackIndex);
        if (!track || track->id != notice.trackId) continue;  // replaced or cleared meanwhile
        if (notice.event) {
            if (!eventListener_) continue;
            const EventKey& key = *notice.event;
            const EventData& data = data_->events[static_cast<size_t>(key.event)];
            const SkeletonEvent event{data.name, key.intValue, key.floatValue, key.stringValue, key.time};
            tell(eventListener_, notice.trackIndex, event);
        } else {
            // Cleared before the listener runs, so an animation it starts on this track is not
            // erased.
            clearTrack(notice.trackIndex);
            if (endListener_) tell(endListener_, notice.trackIndex);
        }
    }
    notices_.clear();
    telling_ = false;
}

}  // namespace engine
