#pragma once
// One posed skeleton made from shared skeleton data: its own copy of the setup pose
// (so a bone's setup rotation can be changed per skeleton), the current pose, the
// bones' world transforms, the slots' colours and attachments, the draw order and skin.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Bone space to skeleton space: p' = (a·x + b·y + x0, c·x + d·y + y0).
struct BoneWorld {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

struct SlotState {
    SkeletonColor color;
    const std::string* attachmentName = nullptr;   // null: nothing shown
    const RegionAttachment* attachment = nullptr;  // what the name resolves to in the skin
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Bones, by index of the data.
    int findBone(std::string_view name) const { return data_->findBone(name); }
    BoneLocal& setupPose(int bone) { return setup_[static_cast<size_t>(bone)]; }
    const BoneLocal& setupPose(int bone) const { return setup_[static_cast<size_t>(bone)]; }
    BoneLocal& pose(int bone) { return pose_[static_cast<size_t>(bone)]; }
    const BoneLocal& pose(int bone) const { return pose_[static_cast<size_t>(bone)]; }
    const BoneWorld& world(int bone) const { return world_[static_cast<size_t>(bone)]; }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float worldRotation(int bone) const;

    // Slots, by index of the data; drawOrder() lists them back to front.
    const SlotState& slot(int index) const { return slots_[static_cast<size_t>(index)]; }
    SlotState& slot(int index) { return slots_[static_cast<size_t>(index)]; }
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    // Puts the skin on (falling back to the default skin for what it lacks); an unknown
    // name logs one line and leaves only the default skin. Attachments are looked up
    // again by name, so slots show the new skin's pictures at once.
    bool setSkin(std::string_view name);
    const Skin* skin() const { return skin_; }

    // Sets what a slot shows when no animation keys it; an empty name shows nothing.
    // Logs and returns false for an unknown slot; a name no skin holds leaves the slot
    // empty until a skin that holds it is put on.
    bool setSlotAttachment(std::string_view slotName, std::string_view attachmentName);

    // Shows `name` (or nothing for null) in the slot until the next setToSetupPose();
    // this is how animations key attachments.
    void showAttachment(int slot, const std::string* name);

    // Back to the setup pose: bones, slot colours and attachments, draw order.
    void setToSetupPose();
    // Recomputes every bone's world transform from the current pose.
    void updateWorldTransform();

    // The slot's picture corners in skeleton space (bottom-left, top-left, top-right,
    // bottom-right); false when the slot shows nothing drawable.
    bool worldCorners(int slot, float out[8]) const;
    // Rectangle around every drawn picture of the current pose; empty at (0, 0) when none.
    SkeletonBounds bounds() const;

private:
    const RegionAttachment* resolve(int slot, std::string_view name) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<BoneLocal> setup_;
    std::vector<BoneLocal> pose_;
    std::vector<BoneWorld> world_;
    std::vector<SlotState> slots_;
    // What each slot shows outside animations: its setup attachment or what the game set.
    std::vector<std::string> baseAttachment_;
    std::vector<const RegionAttachment*> baseResolved_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
