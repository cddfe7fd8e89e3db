/*
 * Holds the item table in static storage and finds entries in it by binary search. Both functions
 * hand out views into this one table, so no entry is copied and the results stay valid while the
 * program runs. The search relies on ascending item values, so a new row belongs at its place in
 * that order, or lookups can miss items.
 */
#include "game/shop/ShopCatalogue.h"

#include <algorithm>
#include <array>

namespace {

// These fill the table's last column. An item marked no is still found by its value, but
// Shop::getItems leaves it out.
constexpr bool yes = true;
constexpr bool no = false;

// value, picture name, grade, offered
constexpr std::array<ShopCatalogueEntry, 57> kCatalogue = {{
    {1000, "head_standart", 0, yes},
    {1001, "head_cosmo", 4, yes},
    {1002, "head_armor", 1, yes},
    {1003, "head_batsman", 4, yes},
    {1004, "head_black_man_sweatband", 1, yes},
    {1005, "head_black_woman_glasses", 2, yes},
    {1006, "head_black_woman_spiky_hair", 3, yes},
    {1007, "head_froggy", 2, yes},
    {1008, "head_green_cap_man", 1, yes},
    {1009, "head_kung_fu", 4, yes},
    {1010, "head_moustache_man", 2, yes},
    {1011, "head_naked", 5, yes},
    {1012, "head_pink_girl", 3, yes},
    {1013, "head_rapper", 2, yes},
    {1014, "head_robot", 5, yes},
    {1015, "head_skeleton", 2, yes},
    {1016, "head_robot_glasses", 5, no},
    {1017, "head_robot_green_hat", 5, yes},
    {1018, "head_robot_pink_girl", 5, yes},
    {1019, "head_robot_rapper_hat", 5, no},
    {1020, "head_skeleton_armor", 4, no},
    {1021, "head_skeleton_batsman", 2, no},
    {1022, "head_skeleton_brown_hat", 2, no},
    {1023, "head_skeleton_laurel", 5, no},
    {1024, "head_skeleton_sunglasses", 4, yes},
    {1025, "head_quillon_facebook", 0, yes},  // social item
    {1026, "head_quillon_twitter", 0, yes},   // social item
    {2000, "torso_standart", 0, yes},
    {2001, "torso_cosmo", 4, yes},
    {2002, "torso_armor", 1, yes},
    {2003, "torso_batsman", 4, yes},
    {2004, "torso_black_man_sweatband", 1, yes},
    {2005, "torso_black_woman_glasses", 2, yes},
    {2006, "torso_black_woman_spiky_hair", 3, yes},
    {2007, "torso_froggy", 2, yes},
    {2008, "torso_green_cap_man", 1, yes},
    {2009, "torso_kung_fu", 4, yes},
    {2010, "torso_moustache_man", 2, yes},
    {2011, "torso_naked", 5, yes},
    {2012, "torso_pink_girl", 3, yes},
    {2013, "torso_rapper", 2, yes},
    {2014, "torso_robot", 5, yes},
    {3000, "legs_standart", 0, yes},
    {3001, "legs_cosmo", 4, yes},
    {3002, "legs_armor", 1, yes},
    {3003, "legs_batsman", 4, yes},
    {3004, "legs_black_man_sweatband", 1, yes},
    {3005, "legs_black_woman_glasses", 2, yes},
    {3006, "legs_black_woman_spiky_hair", 3, yes},
    {3007, "legs_froggy", 2, yes},
    {3008, "legs_green_cap_man", 1, yes},
    {3009, "legs_kung_fu", 4, yes},
    {3010, "legs_moustache_man", 2, yes},
    {3011, "legs_naked", 5, yes},
    {3012, "legs_pink_girl", 3, yes},
    {3013, "legs_rapper", 2, yes},
    {3014, "legs_robot", 5, yes},
}};

}  // namespace

// The size 57 is 27 heads, 15 torsos and 15 legs, and has to change with the rows: a surplus place
// would be a zeroed entry at the end, which breaks the order, and a surplus row does not compile.
std::span<const ShopCatalogueEntry> shopCatalogue() { return kCatalogue; }

const ShopCatalogueEntry* findShopCatalogueEntry(SHOP_ITEM item) {
    const auto found = std::lower_bound(kCatalogue.begin(), kCatalogue.end(), item,
                                        [](const ShopCatalogueEntry& e, SHOP_ITEM value) { return e.item < value; });
    // lower_bound yields the first entry not below item, which need not be a match: 1027 lands on
    // 2000 and 3015 on the end, so both give null.
    return found != kCatalogue.end() && found->item == item ? &*found : nullptr;
}
