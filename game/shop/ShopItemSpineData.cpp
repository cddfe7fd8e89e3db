/*
 * Turns an item value into a skin name and a map from slot name to attachment name. set_item
 * drives it: it marks the slots of the item's category as hidden, finds the item's row in the
 * head, torso or legs table and lets applyCells write the visible cells over them. Cells are
 * matched to slots by position, so the slot lists, the cell order in the rows and get_slot_key
 * have to stay in step. An object describes one item at a time.
 */
#include "game/shop/ShopItemSpineData.h"

#include <array>
#include <span>
#include <string_view>

namespace {

// Cells of the appearance tables: "-" keeps the slot hidden, "=" shows the slot's
// own bare body part (attachment named like the slot), "P/" is the item's prefix,
// a slash and the slot name; anything else is the attachment name.
constexpr std::string_view kKeep = "-";
constexpr std::string_view kBare = "=";
// A cell is expanded only if it is exactly this text: with the prefix assets/kung-fu, the cell for
// hand_R becomes assets/kung-fu/hand_R. A longer name beginning with P/ would be stored as it
// stands.
constexpr std::string_view kPrefixed = "P/";

// Heads alone choose a skin. Each row needs all four cells, as a missing one would reach
// applyCells as an empty view and not as a dash.
struct HeadRow {
    SHOP_ITEM item;
    std::string_view skin;
    std::array<std::string_view, 4> cells;  // head_ac, eye_R, eye_L, N_head
};

struct TorsoRow {
    SHOP_ITEM item;
    // Read only for P/ cells, so rows that spell out their attachments leave it empty.
    std::string_view prefix;
    // body, hand_R, palm_R, hand_L, palm_L, N_body, N_hand_R, N_palm_R, N_hand_L, N_palm_L, cosmo_body_bot
    std::array<std::string_view, 11> cells;
};

struct LegsRow {
    SHOP_ITEM item;
    // bot, bot_acc, leg_R, foot_R, leg_L, foot_L, N_leg_R, N_foot_R, N_leg_L, N_foot_L
    std::array<std::string_view, 10> cells;
};

// These are the slot values that get_slot_key translates, and position counts too: entry i names
// the slot that cell i of a row fills.
constexpr std::array<ITEM_SPINE_SLOT, 4> kHeadSlots = {0, 1, 2, 3};
constexpr std::array<ITEM_SPINE_SLOT, 11> kTorsoSlots = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
constexpr std::array<ITEM_SPINE_SLOT, 10> kLegsSlots = {200, 201, 202, 203, 204, 205, 206, 207, 208, 209};

// Item 1001 shows just its head_ac picture, with the eyes and the bare head hidden; 1015 is the
// reverse, a bare head in its own skin with nothing on it. Names are passed on exactly as spelled
// here, so a changed spelling asks for a different attachment.
constexpr HeadRow kHeads[] = {
    {1000, "normal", {"assets/standart/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1001, "normal", {"assets/cosmo/ac", "-", "-", "-"}},
    {1002, "normal", {"assets/armor/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1003, "normal", {"assets/batsman/ac", "assets/batsman/eye_R", "assets/batsman/eye_L", "="}},
    {1004, "black", {"assets/black_man_sweatband/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1005, "black", {"assets/black_woman_glasses/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1006, "black", {"assets/afro_women/ac", "assets/nude/eye_R", "assets/nude/eye_L", "-"}},
    {1007, "green", {"assets/froggy/ac", "-", "-", "-"}},
    {1008, "normal", {"assets/green_cap_man/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1009, "normal", {"assets/kung-fu/ac", "assets/nude/eye_R", "assets/nude/eye_L", "-"}},
    {1010, "normal", {"assets/moustache_man/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1011, "normal", {"assets/nacked/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1012, "normal", {"assets/pink_girl/ac", "assets/nude/eye_R", "assets/nude/eye_L", "="}},
    {1013, "black", {"assets/afro/ac", "-", "-", "="}},
    {1014, "grey", {"assets/robot/ac", "assets/robot/eye_R", "assets/robot/eye_L", "-"}},
    {1015, "sceleton", {"-", "-", "-", "="}},
    {1016, "grey", {"assets/robot_glasses/ac", "assets/robot/eye_R", "assets/robot/eye_L", "-"}},
    {1017, "grey", {"assets/robot_grean_hat/ac", "assets/robot/eye_R", "assets/robot/eye_L", "-"}},
    {1018, "grey", {"assets/robot_pink/ac", "assets/robot/eye_R", "assets/robot/eye_L", "-"}},
    {1019, "grey", {"assets/robot_raper_hat/ac", "assets/robot/eye_R", "assets/robot/eye_L", "-"}},
    {1020, "sceleton", {"assets/skeleton_armor/ac", "-", "-", "-"}},
    {1021, "sceleton", {"assets/skeleton_batsman/ac", "-", "-", "-"}},
    {1022, "sceleton", {"assets/skeleton_brown_hat/ac", "-", "-", "-"}},
    {1023, "sceleton", {"assets/skeleton_laurel/ac", "-", "-", "-"}},
    {1024, "sceleton", {"assets/skeleton_sunglasses/ac", "-", "-", "-"}},
    {1025, "tomator", {"assets/tomator/ac", "assets/nude/eye_R", "assets/nude/eye_L", "-"}},
    {1026, "twiter", {"assets/twiter/ac", "-", "-", "-"}},
};

// In most rows the hands and palms are dashes, and the bare arms and palms show beside the body
// picture. Where an item brings its own, as 2009 does, N_hand_R and N_hand_L are hidden so that
// the bare arm does not show along with the sleeve. N_body is on in each row, and 2001 alone uses
// cosmo_body_bot.
constexpr TorsoRow kTorsos[] = {
    {2000, "", {"assets/standart/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2001,
     "",
     {"assets/cosmo/body", "assets/cosmo/hand_R", "assets/cosmo/hand_R", "assets/cosmo/hand_L", "assets/cosmo/palm_L",
      "=", "-", "-", "-", "-", "assets/cosmo/body_bot"}},
    {2002, "", {"assets/armor/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2003, "", {"assets/batsman/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2004, "", {"assets/black_man_sweatband/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2005, "", {"assets/black_woman_glasses/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2006, "", {"assets/afro_women/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2007, "", {"assets/froggy/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2008,
     "",
     {"assets/green_cap_man/body", "assets/green_cap_man/hand_R", "assets/green_cap_man/palm_L",
      "assets/green_cap_man/hand_L", "assets/green_cap_man/palm_R", "=", "-", "=", "-", "=", "-"}},
    {2009, "assets/kung-fu", {"P/", "P/", "P/", "P/", "P/", "=", "-", "=", "-", "=", "-"}},
    {2010, "assets/moustache_man", {"P/", "P/", "P/", "P/", "P/", "=", "-", "=", "-", "=", "-"}},
    {2011, "", {"assets/nacked/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2012, "", {"assets/pink_girl/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2013, "", {"assets/afro/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
    {2014, "", {"assets/robot/body", "-", "-", "-", "-", "=", "=", "=", "=", "=", "-"}},
};

// Clothing can replace the bare legs or be shown together with them: 3001 hides the four N_ slots,
// while 3000 shows both layers. 3007 has no feet of its own and relies on the bare ones. 3011
// hides bot and both legs and is the one row to fill bot_acc. Items can share art: 3013 takes its
// feet from standart and 3014 from batsman.
constexpr LegsRow kLegs[] = {
    {3000,
     {"assets/standart/bot", "-", "assets/standart/leg_R", "assets/standart/foot_R", "assets/standart/leg_L",
      "assets/standart/foot_L", "=", "=", "=", "="}},
    {3001,
     {"assets/cosmo/bot", "-", "assets/cosmo/leg_R", "assets/cosmo/foot_R", "assets/cosmo/leg_L", "assets/cosmo/foot_L",
      "-", "-", "-", "-"}},
    {3002,
     {"assets/armor/bot", "-", "assets/armor/leg_R", "assets/armor/foot_R", "assets/armor/leg_L", "assets/armor/foot_L",
      "=", "=", "=", "="}},
    {3003,
     {"assets/batsman/bot", "-", "assets/batsman/leg_R", "assets/batsman/foot_R", "assets/batsman/leg_L",
      "assets/batsman/foot_L", "=", "=", "=", "="}},
    {3004,
     {"assets/black_man_sweatband/bot", "-", "assets/black_man_sweatband/leg_R", "assets/black_man_sweatband/foot_R",
      "assets/black_man_sweatband/leg_L", "assets/black_man_sweatband/foot_L", "=", "=", "=", "="}},
    {3005,
     {"assets/black_woman_glasses/bot", "-", "assets/black_woman_glasses/leg_R", "assets/black_woman_glasses/foot_R",
      "assets/black_woman_glasses/leg_L", "assets/black_woman_glasses/foot_L", "=", "=", "=", "="}},
    {3006,
     {"assets/afro_women/bot", "-", "assets/afro_women/leg_R", "assets/afro_women/foot_R", "assets/afro_women/leg_L",
      "assets/afro_women/foot_L", "=", "=", "=", "="}},
    {3007, {"assets/froggy/bot", "-", "assets/froggy/leg_R", "-", "assets/froggy/leg_L", "-", "=", "=", "=", "="}},
    {3008,
     {"assets/green_cap_man/bot", "-", "assets/green_cap_man/leg_R", "assets/green_cap_man/foot_R",
      "assets/green_cap_man/leg_L", "assets/green_cap_man/foot_L", "-", "-", "-", "-"}},
    {3009,
     {"assets/kung-fu/bot", "-", "assets/kung-fu/leg_R", "assets/kung-fu/foot_R", "assets/kung-fu/leg_L",
      "assets/kung-fu/foot_L", "-", "=", "-", "="}},
    {3010,
     {"assets/moustache_man/bot", "-", "assets/moustache_man/leg_R", "assets/moustache_man/foot_R",
      "assets/moustache_man/leg_L", "assets/moustache_man/foot_L", "-", "-", "-", "-"}},
    {3011,
     {"-", "assets/nacked/bot", "-", "assets/standart/foot_R", "-", "assets/standart/foot_L", "=", "=", "=", "="}},
    {3012,
     {"assets/pink_girl/bot", "-", "assets/pink_girl/leg_R", "assets/pink_girl/foot_R", "assets/pink_girl/leg_L",
      "assets/pink_girl/foot_L", "=", "=", "=", "="}},
    {3013,
     {"assets/afro/bot", "-", "assets/afro/leg_R", "assets/standart/foot_R", "assets/afro/leg_L",
      "assets/standart/foot_L", "=", "=", "=", "="}},
    {3014,
     {"assets/robot/bot", "-", "assets/robot/leg_R", "assets/batsman/foot_R", "assets/robot/leg_L",
      "assets/batsman/foot_L", "=", "=", "=", "="}},
};

// A plain scan, so rows may stand in any order and the first match wins. Callers name the row type
// because it cannot be deduced from an array passed where a span is expected.
template <class Row>
const Row* findRow(std::span<const Row> rows, SHOP_ITEM item) {
    for (const Row& row : rows) {
        if (row.item == item) return &row;
    }
    return nullptr;
}

// Writes one table row over the hidden slots.
void applyCells(std::map<std::string, std::string>& settings, std::span<const ITEM_SPINE_SLOT> slots,
                std::span<const std::string_view> cells, std::string_view prefix) {
    // The slot count drives the loop and cells is not checked against it, so cells must be at
    // least as long. The row types see to that with 4, 11 and 10 cells for slot lists of the same
    // lengths.
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string slot = ShopItemSpineData::get_slot_key(slots[i]);
        const std::string_view cell = cells[i];
        // Skipping works because set_item has already stored the hidden value for this slot.
        if (cell == kKeep) continue;
        if (cell == kBare) {
            settings[slot] = slot;
        } else if (cell == kPrefixed) {
            settings[slot] = std::string(prefix) + "/" + slot;
        } else {
            settings[slot] = std::string(cell);
        }
    }
}

}  // namespace

// The names are the keys of the settings and, for bare cells, the attachment names too, so
// renaming one changes both. An unlisted value gives an empty key, and two such slots would share
// one map entry.
std::string ShopItemSpineData::get_slot_key(ITEM_SPINE_SLOT slot) {
    switch (slot) {
        case 0: return "head_ac";
        case 1: return "eye_R";
        case 2: return "eye_L";
        case 3: return "N_head";
        case 100: return "body";
        case 101: return "hand_R";
        case 102: return "palm_R";
        case 103: return "hand_L";
        case 104: return "palm_L";
        case 105: return "N_body";
        case 106: return "N_hand_R";
        case 107: return "N_palm_R";
        case 108: return "N_hand_L";
        case 109: return "N_palm_L";
        case 110: return "cosmo_body_bot";
        case 200: return "bot";
        case 201: return "bot_acc";
        case 202: return "leg_R";
        case 203: return "foot_R";
        case 204: return "leg_L";
        case 205: return "foot_L";
        case 206: return "N_leg_R";
        case 207: return "N_foot_R";
        case 208: return "N_leg_L";
        case 209: return "N_foot_L";
        default: return "";
    }
}

// Returns a fresh copy in cell order. A category outside the three gives an empty list, and
// set_item then stores no slots.
std::vector<ITEM_SPINE_SLOT> ShopItemSpineData::get_slots_by_category(SHOP_ITEMS_CATEGORY category) {
    switch (category) {
        case SHOP_ITEMS_CATEGORY_HEAD: return {kHeadSlots.begin(), kHeadSlots.end()};
        case SHOP_ITEMS_CATEGORY_TORSO: return {kTorsoSlots.begin(), kTorsoSlots.end()};
        case SHOP_ITEMS_CATEGORY_LEGS: return {kLegsSlots.begin(), kLegsSlots.end()};
        default: return {};
    }
}

// Replaces the earlier item completely. For 1001 the skin is normal, head_ac becomes
// assets/cosmo/ac, and eye_R, eye_L and N_head stay hidden. An item that has a category but no row
// keeps all of that category's slots hidden.
void ShopItemSpineData::set_item(SHOP_ITEM item) {
    item_ = item;
    skinName_ = "normal";
    // Without this, going from a head to a pair of legs would leave the head's slots in the map.
    slotSettings_.clear();
    const SHOP_ITEMS_CATEGORY category = shopItemCategory(item);
    // Each slot of the category gets an entry, so a reader of the map can tell a hidden slot from
    // one the item does not touch.
    for (ITEM_SPINE_SLOT slot : get_slots_by_category(category)) slotSettings_[get_slot_key(slot)] = kHidden;

    switch (category) {
        case SHOP_ITEMS_CATEGORY_HEAD:
            if (const HeadRow* row = findRow<HeadRow>(kHeads, item)) {
                skinName_ = std::string(row->skin);
                applyCells(slotSettings_, kHeadSlots, row->cells, "");
            }
            break;
        case SHOP_ITEMS_CATEGORY_TORSO:
            if (const TorsoRow* row = findRow<TorsoRow>(kTorsos, item)) {
                applyCells(slotSettings_, kTorsoSlots, row->cells, row->prefix);
            }
            break;
        case SHOP_ITEMS_CATEGORY_LEGS:
            if (const LegsRow* row = findRow<LegsRow>(kLegs, item))
                applyCells(slotSettings_, kLegsSlots, row->cells, "");
            break;
        default: break;
    }
}
