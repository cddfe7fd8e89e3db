#pragma once
#include "game/shop/ShopTypes.h"

// Told when the worn item of a category changes (the game scene re-dresses the athlete).
class ShopManagerDelegate {
public:
    virtual ~ShopManagerDelegate() = default;
    virtual void shop_item_selected_didchange(SHOP_ITEM) {}
};
