#pragma once
// A node that shows an animated skeleton: it draws the region attachments of its
// slots in draw order, through the node's transform, colour and opacity and each
// slot's colour and blend, and advances its animation tracks once per frame while
// it is on stage and not paused.
//
// The skeleton's own space is the node's space: the skeleton's origin sits at the
// node's anchor-free origin (content size stays zero), y up. Bone rotations follow
// the skeleton files: degrees counter-clockwise, where engine nodes turn clockwise.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Canvas.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Texture;

class SkeletonNode : public Node {
public:
    using EndListener = AnimationState::EndListener;
    using EventListener = AnimationState::EventListener;

    // Loads skeleton data from asset names (looked up through the search paths), the
    // atlas pages through the texture cache. Null after one log line when either file
    // is missing or unusable. Load once and share: data is read-only.
    static std::shared_ptr<const SkeletonData> loadData(const std::string& jsonName, const std::string& atlasName);

    // An autoreleased node posed in the setup pose, or null for null data.
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);
    using Node::init;
    bool init(std::shared_ptr<const SkeletonData> data);

    // --- Tracks -----------------------------------------------------------------
    // Starts the named animation on the track (any integer); false, with one log line,
    // for an unknown name, leaving the track as it was.
    bool setAnimation(int trackIndex, std::string_view name, bool loop);
    void clearTrack(int trackIndex);
    void clearTracks();
    // The animation on the track, or null.
    const Animation* getCurrent(int trackIndex) const;
    void setTimeScale(float scale);
    float getTimeScale() const;

    // Told with the track index when a non-looping animation ends (its track is then
    // cleared) and when an event key is passed.
    void setEndListener(EndListener listener);
    void setEventListener(EventListener listener);

    // --- Look -------------------------------------------------------------------
    // The named skin, falling back to the default skin for what it lacks; an unknown
    // name logs one line and leaves the default skin.
    bool setSkin(std::string_view name);
    // What the slot shows outside animations; an empty name clears it.
    bool setAttachment(std::string_view slotName, std::string_view attachmentName);

    // --- Bones ------------------------------------------------------------------
    bool hasBone(std::string_view name) const;
    // Where the bone's origin is in node space, as of the last pose; (0, 0) for an
    // unknown bone.
    Vec2 getBoneWorldPosition(std::string_view name) const;
    // Direction of the bone's x axis in node space, degrees counter-clockwise.
    float getBoneWorldRotation(std::string_view name) const;
    // The bone's setup-pose rotation (degrees counter-clockwise) of this skeleton only;
    // animations key on top of it. Takes effect with the next pose (update).
    bool setBoneSetupRotation(std::string_view name, float degrees);
    float getBoneSetupRotation(std::string_view name) const;

    // --- Extent -----------------------------------------------------------------
    // Around every drawn picture of the current pose, in node space.
    Rect getSkeletonBounds() const;
    // The same through the node's own transform: an axis-aligned box in the parent's space.
    Rect getSkeletonBoundingBox() const;

    // Advances the tracks by dt × time scale, poses the skeleton and tells the listeners.
    void update(float dt) override;
    void draw(Canvas& canvas, const AffineTransform& nodeToWorld) override;

    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    AnimationState& getAnimationState() { return *state_; }

    SkeletonNode();

protected:
    ~SkeletonNode() override;

private:
    int boneOrLog(std::string_view name) const;
    void flush(Canvas& canvas);

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<RefPtr<Texture>> pageTextures_;  // by atlas page; null draws nothing
    // Reused each frame so drawing allocates nothing once warmed up.
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    const Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
};

}  // namespace engine
