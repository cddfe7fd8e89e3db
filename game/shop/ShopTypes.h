#pragma once
// Wearable items: 1000-1999 head, 2000-2999 torso (shirt), 3000 and up legs (pants).
using SHOP_ITEM = int;

enum SHOP_ITEMS_CATEGORY : int {
    SHOP_ITEMS_CATEGORY_ALL = -1,
    SHOP_ITEMS_CATEGORY_HEAD = 0,
    SHOP_ITEMS_CATEGORY_TORSO = 1,
    SHOP_ITEMS_CATEGORY_LEGS = 2,
};

// The skills an item could carry; no item carries one.
enum ITEM_SKILL : int {
    ITEM_SKILL_RUNNING = 0,
    ITEM_SKILL_HURDLES = 1,
    ITEM_SKILL_JAVELIN_THROW = 2,
    ITEM_SKILL_LONG_JUMP = 3,
};

// The category an item value belongs to (values below 1000 belong to none: -1).
inline SHOP_ITEMS_CATEGORY shopItemCategory(SHOP_ITEM item) {
    if (item >= 3000) return SHOP_ITEMS_CATEGORY_LEGS;
    if (item >= 2000) return SHOP_ITEMS_CATEGORY_TORSO;
    if (item >= 1000) return SHOP_ITEMS_CATEGORY_HEAD;
    return SHOP_ITEMS_CATEGORY_ALL;
}
