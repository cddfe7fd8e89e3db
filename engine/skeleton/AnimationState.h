#pragma once
// Animation tracks of one skeleton. Tracks are sparse integer indices (any int). Each
// frame the pose starts from the setup pose and the tracks are applied in ascending
// index, so a higher track overrides what it keys and leaves the rest to lower ones.
// A non-looping animation that reaches its end is shown at its last pose for that
// frame, reports its end with its track index, and its track is cleared, so the tracks
// below show again. Events fire once each time the track's time passes their key,
// also across a loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

// An event as the listener hears it; the views stay valid for the skeleton data's life.
struct SkeletonEvent {
    std::string_view name;
    int intValue = 0;
    float floatValue = 0;
    std::string_view stringValue;
    float time = 0;  // the key's time within its animation
};

class AnimationState {
public:
    using EndListener = std::function<void(int trackIndex)>;
    using EventListener = std::function<void(int trackIndex, const SkeletonEvent& event)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Starts the named animation from its beginning on the track, replacing what the
    // track played (without reporting an end for it). An unknown name logs one line and
    // leaves the track as it was; returns false then.
    bool setAnimation(int trackIndex, std::string_view name, bool loop);
    // `animation` must belong to this state's skeleton data.
    void setAnimation(int trackIndex, const Animation& animation, bool loop);
    // Clearing reports no end.
    void clearTrack(int trackIndex);
    void clearTracks();

    const Animation* getCurrent(int trackIndex) const;
    // Seconds into the track's animation (within the current pass when looping); 0 when empty.
    float getTrackTime(int trackIndex) const;
    bool isEmpty() const { return tracks_.empty(); }

    // Multiplies every dt given to update(); negative or non-finite values count as 0.
    void setTimeScale(float scale);
    float getTimeScale() const { return timeScale_; }

    void setEndListener(EndListener listener) {
        endListener_ = std::move(listener);
        ++listenerChanges_;
    }
    void setEventListener(EventListener listener) {
        eventListener_ = std::move(listener);
        ++listenerChanges_;
    }

    // One frame: advances every track by dt × time scale and queues the events passed
    // and the ends reached; then poses `skeleton` (setup pose, tracks in ascending index,
    // world transforms); then tells the listeners, in track order, events before ends.
    // Listeners may set or clear tracks; a track they replace keeps its new animation.
    void update(float dt, Skeleton& skeleton);

    // Poses `skeleton` from the tracks as they stand, without advancing time.
    void apply(Skeleton& skeleton) const;

private:
    struct Track {
        int index = 0;
        const Animation* animation = nullptr;
        bool loop = false;
        bool started = false;   // keys at time 0 fire on the first update
        bool finished = false;  // reached its end; cleared once its end is told
        float time = 0;
        std::uint64_t id = 0;  // tells a replaced track from the one that queued a notice
    };
    struct Notice {
        int trackIndex = 0;
        std::uint64_t trackId = 0;
        const EventKey* event = nullptr;  // null: the track's end
    };

    Track* find(int trackIndex);
    const Track* find(int trackIndex) const;
    void advance(Track& track, float delta);
    void queueEvents(const Track& track, float from, float to, bool includeFrom);
    void tellListeners();
    template <typename Listener, typename... Args>
    void tell(Listener& slot, Args&&... args);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;  // sorted by index
    std::vector<Notice> notices_;
    float timeScale_ = 1;
    std::uint64_t nextId_ = 1;
    bool telling_ = false;
    std::uint64_t listenerChanges_ = 0;
    EndListener endListener_;
    EventListener eventListener_;
};

}  // namespace engine
