/*
 * Answers questions about items by filtering or searching the static catalogue; it holds no state,
 * so each call stands alone.
 */
#include "game/shop/Shop.h"

#include <cstdio>

#include "game/shop/ShopCatalogue.h"

std::vector<SHOP_ITEM> Shop::getItems(SHOP_ITEMS_CATEGORY category, int grade) {
    std::vector<SHOP_ITEM> items;
    for (const ShopCatalogueEntry& entry : shopCatalogue()) {
        if (!entry.offered) continue;
        if (category != SHOP_ITEMS_CATEGORY_ALL && shopItemCategory(entry.item) != category) continue;
        // Heads of grade 5 give 1011, 1014, 1017 and 1018; 1016, 1019 and 1023 share the grade but
        // are not offered.
        if (grade != -1 && entry.grade != grade) continue;
        items.push_back(entry.item);
    }
    return items;
}

int Shop::getItemGrade(SHOP_ITEM item) {
    const ShopCatalogueEntry* entry = findShopCatalogueEntry(item);
    return entry ? entry->grade : 0;
}

std::string Shop::getItemImgPath(SHOP_ITEM item) {
    const char* folder = "";
    switch (shopItemCategory(item)) {
        case SHOP_ITEMS_CATEGORY_LEGS: folder = "shopitems/pants/"; break;
        case SHOP_ITEMS_CATEGORY_TORSO: folder = "shopitems/shirt/"; break;
        case SHOP_ITEMS_CATEGORY_HEAD: folder = "shopitems/head/"; break;
        default: break;
    }
    // Item 2001 gives shopitems/shirt/torso_cosmo.png: the folder follows from the category, the
    // name from the catalogue.
    const ShopCatalogueEntry* entry = findShopCatalogueEntry(item);
    const std::string name = entry ? std::string(entry->pictureName) : std::string();
    return std::string(folder) + name + ".png";
}

std::unique_ptr<ShopItemSkill> Shop::get_item_skill(SHOP_ITEM) { return std::make_unique<ShopItemSkill>(); }
