#pragma once
// Told when the player picks another category tab of the dressing room.
#include "game/shop/ShopTypes.h"

class ShopCategorySwitchDelegate {
public:
    virtual ~ShopCategorySwitchDelegate() = default;
    virtual void didSelectCategory(SHOP_ITEMS_CATEGORY category) { (void)category; }
};
