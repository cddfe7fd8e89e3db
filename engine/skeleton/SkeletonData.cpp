/*
 * Looks up attachments, skins and animations by name. Names lead to positions through the index
 * maps, and the pointers handed out refer into the data itself, so they hold only while it lives
 * unchanged.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

const RegionAttachment* Skin::find(int slot, std::string_view attachmentName) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return nullptr;
    const auto& attachments = slots[static_cast<size_t>(slot)];
    const auto found = attachments.find(attachmentName);
    return found == attachments.end() ? nullptr : &found->second;
}

int SkeletonData::find(const NameIndex& index, std::string_view name) {
    // -1 marks an unknown name; findSkin() and findAnimation() turn it into null.
    const auto found = index.find(name);
    return found == index.end() ? -1 : found->second;
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    const int i = find(skinIndex, name);
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    const int i = find(animationIndex, name);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

}  // namespace engine
