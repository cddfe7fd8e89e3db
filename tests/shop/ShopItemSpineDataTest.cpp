/*
 * Checks how a shop item turns into a skin name and a map from Spine slot keys to attachment
 * paths. Each test feeds item numbers through settingsOf and compares the map that comes back. In
 * that map "assets/off" hides a slot, while a bare-body slot that should show holds its own key,
 * as N_head does. The last test walks the whole catalogue, so a new item is checked there without
 * a test of its own.
 */
#include "game/shop/ShopItemSpineData.h"

#include <gtest/gtest.h>

#include "game/shop/ShopCatalogue.h"

namespace {

using Settings = std::map<std::string, std::string>;

// Builds a fresh ShopItemSpineData on every call, so nothing set for an earlier item can show up
// in the result. skin is written only when a pointer is passed.
Settings settingsOf(SHOP_ITEM item, std::string* skin = nullptr) {
    ShopItemSpineData data;
    data.set_item(item);
    if (skin) *skin = data.getSkinName();
    return data.getSlotSettings();
}

TEST(ShopItemSpineData, SkeletonHeadShowsOnlyTheBareHead) {
    std::string skin;
    const Settings s = settingsOf(1015, &skin);
    EXPECT_EQ(skin, "sceleton");
    EXPECT_EQ(
        s,
        (Settings{{"head_ac", "assets/off"}, {"eye_R", "assets/off"}, {"eye_L", "assets/off"}, {"N_head", "N_head"}}));
}

TEST(ShopItemSpineData, CosmoTorsoUsesItsOwnHandsAndHidesTheBareArms) {
    const Settings s = settingsOf(2001);
    EXPECT_EQ(s.at("hand_R"), "assets/cosmo/hand_R");
    // The palm slot takes the hand's picture here, not one named after itself.
    EXPECT_EQ(s.at("palm_R"), "assets/cosmo/hand_R");
    EXPECT_EQ(s.at("cosmo_body_bot"), "assets/cosmo/body_bot");
    EXPECT_EQ(s.at("N_body"), "N_body");
    for (const char* bare : {"N_hand_R", "N_palm_R", "N_hand_L", "N_palm_L"}) EXPECT_EQ(s.at(bare), "assets/off");
}

TEST(ShopItemSpineData, PrefixedCellsJoinPrefixAndSlot) {
    const Settings kungFu = settingsOf(2009);
    EXPECT_EQ(kungFu.at("body"), "assets/kung-fu/body");
    EXPECT_EQ(kungFu.at("palm_L"), "assets/kung-fu/palm_L");
    EXPECT_EQ(settingsOf(2010).at("hand_R"), "assets/moustache_man/hand_R");
}

TEST(ShopItemSpineData, BareLegsShowTheSwimsuitAndStandardFeet) {
    const Settings s = settingsOf(3011);
    EXPECT_EQ(s.at("bot"), "assets/off");
    EXPECT_EQ(s.at("leg_R"), "assets/off");
    EXPECT_EQ(s.at("leg_L"), "assets/off");
    EXPECT_EQ(s.at("bot_acc"), "assets/nacked/bot");
    EXPECT_EQ(s.at("foot_R"), "assets/standart/foot_R");
    EXPECT_EQ(s.at("N_foot_L"), "N_foot_L");
}

TEST(ShopItemSpineData, OnlyHeadItemsChangeTheSkinAndUnknownItemsSetNothing) {
    std::string skin;
    settingsOf(2004, &skin);
    EXPECT_EQ(skin, "normal");
    settingsOf(3014, &skin);
    EXPECT_EQ(skin, "normal");
    // 999 belongs to no category, so there are no slots to hide; skin is still overwritten, with
    // the normal one.
    EXPECT_TRUE(settingsOf(999, &skin).empty());
    EXPECT_EQ(skin, "normal");
    // A known category without a table row only hides its slots.
    const Settings unknownHead = settingsOf(1100);
    EXPECT_EQ(unknownHead.size(), 4u);
    for (const auto& [slot, attachment] : unknownHead) EXPECT_EQ(attachment, "assets/off") << slot;
}

TEST(ShopItemSpineData, EveryKnownItemSetsExactlyTheSlotsOfItsCategory) {
    for (const ShopCatalogueEntry& entry : shopCatalogue()) {
        const Settings s = settingsOf(entry.item);
        const auto slots = ShopItemSpineData::get_slots_by_category(shopItemCategory(entry.item));
        // Equal sizes plus every expected key present mean the two sets match. Two slots sharing a
        // key would leave the map one entry short.
        ASSERT_EQ(s.size(), slots.size()) << entry.item;
        for (ITEM_SPINE_SLOT slot : slots) EXPECT_TRUE(s.count(ShopItemSpineData::get_slot_key(slot))) << entry.item;
        for (const auto& [slot, attachment] : s) EXPECT_FALSE(attachment.empty()) << entry.item << " " << slot;
    }
    EXPECT_EQ(ShopItemSpineData::get_slot_key(111), "");
    EXPECT_TRUE(ShopItemSpineData::get_slots_by_category(SHOP_ITEMS_CATEGORY_ALL).empty());
}

}  // namespace
