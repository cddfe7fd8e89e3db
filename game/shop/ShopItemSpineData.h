#pragma once
// How one item shows on the athlete's skeleton: which attachment each slot of its
// category shows, and for head items the skeleton's skin (the body's skin colour).
#include <map>
#include <string>
#include <vector>

#include "game/shop/ShopTypes.h"

// A slot of the athlete's skeleton that items dress.
using ITEM_SPINE_SLOT = int;

class ShopItemSpineData {
public:
    // The attachment that hides a slot.
    static constexpr const char* kHidden = "assets/off";

    // Fills the record for one item: every slot of its category hidden, then the
    // item's own attachments, and its skin for head items.
    void set_item(SHOP_ITEM item);

    static std::string get_slot_key(ITEM_SPINE_SLOT slot);
    static std::vector<ITEM_SPINE_SLOT> get_slots_by_category(SHOP_ITEMS_CATEGORY category);

    SHOP_ITEM getItem() const { return item_; }
    const std::string& getSkinName() const { return skinName_; }
    // Slot name -> attachment name, in byte order of the slot name.
    const std::map<std::string, std::string>& getSlotSettings() const { return slotSettings_; }

private:
    SHOP_ITEM item_ = 0;
    std::string skinName_ = "normal";
    std::map<std::string, std::string> slotSettings_;
};
