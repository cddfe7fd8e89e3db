#pragma once
// The fixed catalogue the shop offers, and what each item is.
#include <memory>
#include <string>
#include <vector>

#include "game/shop/ShopItemSkill.h"
#include "game/shop/ShopTypes.h"

class Shop {
public:
    // The offered items of `category` (-1: head, torso, legs) in catalogue order;
    // grade -1 keeps every grade.
    static std::vector<SHOP_ITEM> getItems(SHOP_ITEMS_CATEGORY category, int grade);
    // 0-5; 0 for a value the game does not know.
    static int getItemGrade(SHOP_ITEM item);
    // "shopitems/<folder>/<picture>.png"; an unknown value keeps its folder and has an empty picture name.
    static std::string getItemImgPath(SHOP_ITEM item);
    // A new skill record for the caller; items carry no skill, so all four are 0.
    static std::unique_ptr<ShopItemSkill> get_item_skill(SHOP_ITEM item);
};
