#pragma once
// Skeleton data as read from a skeleton JSON file: bones, slots, skins with their
// region attachments, events and animations. One instance is shared, read-only, by
// every skeleton made from it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonTypes.h"

namespace engine {

// How much of its parent's transform a bone takes on.
enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int parent = -1;  // bone index; parents always come before their children
    float length = 0;
    BoneLocal setup;
    BoneInherit inherit = BoneInherit::Normal;
};

struct SlotData {
    std::string name;
    int bone = 0;
    SkeletonColor color;
    std::string attachment;  // setup attachment name, empty for none
    SlotBlend blend = SlotBlend::Normal;
};

// A picture placed in its bone's space. An attachment whose picture is missing from
// the atlas (or whose kind we do not draw) stays in the skin with `drawable` false, so
// names still resolve and the slot simply shows nothing.
struct RegionAttachment {
    std::string name;
    std::string path;  // region name in the atlas
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    SkeletonColor color;
    bool drawable = false;
    int page = -1;
    float corners[8] = {};  // bone space: bottom-left, top-left, top-right, bottom-right
    float uvs[8] = {};      // page texture coordinates of the same corners, v down
};

struct Skin {
    std::string name;
    // Per slot index: attachment name -> attachment.
    std::vector<std::map<std::string, RegionAttachment, std::less<>>> slots;

    const RegionAttachment* find(int slot, std::string_view attachmentName) const;
};

class SkeletonData {
public:
    std::string source;           // the file it came from, for log lines
    float width = 0, height = 0;  // setup-pose size the editor stored, 0 when absent
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    int defaultSkin = -1;  // index into skins of "default", -1 when there is none
    std::vector<EventData> events;
    std::vector<Animation> animations;
    std::shared_ptr<const Atlas> atlas;  // keeps the pages (and their textures) alive

    int findBone(std::string_view name) const { return find(boneIndex, name); }
    int findSlot(std::string_view name) const { return find(slotIndex, name); }
    int findEvent(std::string_view name) const { return find(eventIndex, name); }
    const Skin* findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    const Skin* defaultSkinPtr() const { return defaultSkin < 0 ? nullptr : &skins[static_cast<size_t>(defaultSkin)]; }

    // Name lookups, filled by the reader.
    NameIndex boneIndex, slotIndex, skinIndex, eventIndex, animationIndex;

private:
    static int find(const NameIndex& index, std::string_view name);
};

}  // namespace engine
