/*
 * Turns bone poses into world matrices and decides which picture each slot shows. Callers change
 * the current pose, then call updateWorldTransform(); corners, bounds and world rotation read the
 * matrices of that last call, so they lag behind the pose until then. What a slot shows is kept
 * both as a name and as the attachment found for it, so that a skin change can look the name up
 * again.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

// Local bone matrix: the x axis turned by rotation + shearX and stretched by scaleX,
// the y axis turned by rotation + 90 + shearY and stretched by scaleY.
BoneWorld localMatrix(const BoneLocal& p) {
    // With rotation 90, scaleX 2 and scaleY 1 the matrix is a = 0, b = -1, c = 2, d = 0: the
    // bone's x axis points up at twice its length.
    const float rx = (p.rotation + p.shearX) * kRadians;
    const float ry = (p.rotation + 90.0f + p.shearY) * kRadians;
    return {
        std::cos(rx) * p.scaleX, std::cos(ry) * p.scaleY, std::sin(rx) * p.scaleX, std::sin(ry) * p.scaleY, p.x, p.y};
}

// m · l, linear parts only.
void multiplyInto(float ma, float mb, float mc, float md, BoneWorld& l) {
    // All four products are taken before `l` is written, since `l` is both input and result. Its x
    // and y stay as they are.
    const float a = ma * l.a + mb * l.c, b = ma * l.b + mb * l.d;
    const float c = mc * l.a + md * l.c, d = mc * l.b + md * l.d;
    l.a = a, l.b = b, l.c = c, l.d = d;
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    const size_t boneCount = data_->bones.size();
    const size_t slotCount = data_->slots.size();
    setup_.reserve(boneCount);
    for (const BoneData& bone : data_->bones) setup_.push_back(bone.setup);
    pose_ = setup_;
    world_.resize(boneCount);
    slots_.resize(slotCount);
    baseAttachment_.resize(slotCount);
    baseResolved_.resize(slotCount);
    drawOrder_.resize(slotCount);
    // The skin must be set before the loop below, because resolve() searches it.
    skin_ = data_->defaultSkinPtr();
    for (size_t i = 0; i < slotCount; ++i) {
        baseAttachment_[i] = data_->slots[i].attachment;
        baseResolved_[i] = resolve(static_cast<int>(i), baseAttachment_[i]);
    }
    // Fills the slot states and the draw order, which until here are only sized; the world
    // matrices then follow from the pose.
    setToSetupPose();
    updateWorldTransform();
}

float Skeleton::worldRotation(int bone) const {
    const BoneWorld& w = world(bone);
    // Uses the x axis alone: a = 0, c = 2 gives 90. The result lies between -180 and 180.
    return std::atan2(w.c, w.a) / kRadians;
}

const RegionAttachment* Skeleton::resolve(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_) {
        if (const RegionAttachment* found = skin_->find(slot, name)) return found;
    }
    const Skin* fallback = data_->defaultSkinPtr();
    // The worn skin goes first and the default skin fills its gaps; when they are the same skin, a
    // second search would find nothing new.
    if (fallback && fallback != skin_) return fallback->find(slot, name);
    return nullptr;
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = data_->findSkin(name);
    if (!skin)
        log("skeleton %s: no skin '%.*s', showing the default skin", data_->source.c_str(),
            static_cast<int>(name.size()), name.data());
    skin_ = skin ? skin : data_->defaultSkinPtr();
    for (size_t i = 0; i < slots_.size(); ++i) {
        const int slot = static_cast<int>(i);
        baseResolved_[i] = resolve(slot, baseAttachment_[i]);
        SlotState& state = slots_[i];
        // The current name may come from an animation and differ from the base one, so both are
        // looked up again.
        state.attachment = state.attachmentName ? resolve(slot, *state.attachmentName) : nullptr;
    }
    return skin != nullptr;
}

bool Skeleton::setSlotAttachment(std::string_view slotName, std::string_view attachmentName) {
    const int slot = data_->findSlot(slotName);
    if (slot < 0) {
        log("skeleton %s: no slot '%.*s'", data_->source.c_str(), static_cast<int>(slotName.size()), slotName.data());
        return false;
    }
    const size_t i = static_cast<size_t>(slot);
    baseAttachment_[i] = std::string(attachmentName);
    baseResolved_[i] = resolve(slot, attachmentName);
    // Points at the stored copy, not at the caller's text, which may be gone after the call.
    slots_[i].attachmentName = attachmentName.empty() ? nullptr : &baseAttachment_[i];
    slots_[i].attachment = baseResolved_[i];
    return true;
}

void Skeleton::showAttachment(int slot, const std::string* name) {
    SlotState& state = slots_[static_cast<size_t>(slot)];
    // An empty name counts as null, so the tests below know only one form of "nothing".
    if (name && name->empty()) name = nullptr;
    if (name == state.attachmentName) return;
    // Same text held by another string: the attachment found earlier still fits, so the search is
    // skipped. Both strings are read here, so a name passed in must outlive its use by the slot.
    if (name && state.attachmentName && *name == *state.attachmentName) {
        state.attachmentName = name;
        return;
    }
    state.attachmentName = name;
    state.attachment = name ? resolve(slot, *name) : nullptr;
}

void Skeleton::setToSetupPose() {
    // Leaves skin and world matrices alone; updateWorldTransform() has to follow before corners
    // match the pose.
    std::copy(setup_.begin(), setup_.end(), pose_.begin());
    for (size_t i = 0; i < slots_.size(); ++i) {
        SlotState& state = slots_[i];
        state.color = data_->slots[i].color;
        state.attachmentName = baseAttachment_[i].empty() ? nullptr : &baseAttachment_[i];
        state.attachment = baseResolved_[i];
        drawOrder_[i] = static_cast<int>(i);
    }
}

void Skeleton::updateWorldTransform() {
    for (size_t i = 0; i < world_.size(); ++i) {
        const BoneData& data = data_->bones[i];
        BoneWorld w = localMatrix(pose_[i]);
        if (data.parent < 0) {
            world_[i] = w;
            continue;
        }
        // Already computed in this pass, because parents come before their children.
        const BoneWorld& p = world_[static_cast<size_t>(data.parent)];
        // The bone's position goes through the parent's full matrix in every mode; `inherit` only
        // governs the linear part.
        w.x = p.a * pose_[i].x + p.b * pose_[i].y + p.x;
        w.y = p.c * pose_[i].x + p.d * pose_[i].y + p.y;
        switch (data.inherit) {
            case BoneInherit::Normal: multiplyInto(p.a, p.b, p.c, p.d, w); break;
            case BoneInherit::OnlyTranslation: break;
            case BoneInherit::NoRotationOrReflection: {
                // Keep the parent's stretch along the skeleton's axes, drop its turn.
                const float sx = std::hypot(p.a, p.c);
                // The area factor divided by the x stretch gives the y stretch. A parent turned by
                // 90 with scales 2 and 3 has a = 0, b = -3, c = 2, d = 0: sx = 2, sy = 6 / 2 = 3.
                // The test avoids dividing by zero.
                const float sy = sx > 0 ? std::fabs(p.a * p.d - p.b * p.c) / sx : 0.0f;
                multiplyInto(sx, 0, 0, sy, w);
                break;
            }
            case BoneInherit::NoScale:
            case BoneInherit::NoScaleOrReflection: {
                // Turn with the parent, keep the bone's own size.
                const float turn = std::atan2(p.c, p.a);
                const float cs = std::cos(turn), sn = std::sin(turn);
                // A negative determinant means the parent mirrors. For a parent with scaleY -1 the
                // turn is 0; NoScale passes the mirroring on through flip = -1,
                // NoScaleOrReflection drops it.
                const bool mirrored = p.a * p.d - p.b * p.c < 0;
                const float flip = data.inherit == BoneInherit::NoScale && mirrored ? -1.0f : 1.0f;
                multiplyInto(cs, -sn * flip, sn, cs * flip, w);
                break;
            }
        }
        world_[i] = w;
    }
}

bool Skeleton::worldCorners(int slot, float out[8]) const {
    const SlotState& state = slots_[static_cast<size_t>(slot)];
    const RegionAttachment* attachment = state.attachment;
    // On false `out` is left unwritten.
    if (!attachment || !attachment->drawable) return false;
    const BoneWorld& w = world_[static_cast<size_t>(data_->slots[static_cast<size_t>(slot)].bone)];
    for (int i = 0; i < 8; i += 2) {
        const float x = attachment->corners[i], y = attachment->corners[i + 1];
        out[i] = w.a * x + w.b * y + w.x;
        out[i + 1] = w.c * x + w.d * y + w.y;
    }
    return true;
}

SkeletonBounds Skeleton::bounds() const {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    float corners[8];
    for (int slot : drawOrder_) {
        if (!worldCorners(slot, corners)) continue;
        for (int i = 0; i < 8; i += 2) {
            // The first corner seeds the rectangle; starting from zero would stretch it to the
            // origin.
            if (!any) {
                minX = maxX = corners[i];
                minY = maxY = corners[i + 1];
                any = true;
            }
            minX = std::min(minX, corners[i]);
            maxX = std::max(maxX, corners[i]);
            minY = std::min(minY, corners[i + 1]);
            maxY = std::max(maxY, corners[i + 1]);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
