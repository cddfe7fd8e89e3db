#pragma once
// Every item the game knows: its picture name, its grade (0-5, how rare a bag
// makes it) and whether the shop offers it. Written once, in item order.
#include <span>
#include <string_view>

#include "game/shop/ShopTypes.h"

struct ShopCatalogueEntry {
    SHOP_ITEM item;
    std::string_view pictureName;
    int grade;
    bool offered;
};

// All known items, in value order.
std::span<const ShopCatalogueEntry> shopCatalogue();
// The entry of `item`, or null for a value the game does not know.
const ShopCatalogueEntry* findShopCatalogueEntry(SHOP_ITEM item);
