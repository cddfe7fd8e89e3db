#pragma once
// The shop as the screens ask for it: the catalogue, what is owned, new and worn
// (the player's progress keeps those) and the random item a bag gives.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/shop/ShopItem.h"
#include "game/shop/ShopManagerDelegate.h"
#include "game/shop/ShopTypes.h"

class ShopManager {
public:
    // The shared manager; the first call loads the ownership file and gives the starting items.
    static std::shared_ptr<ShopManager> getInstance();
    // For tests: forget the shared manager so the next getInstance() loads afresh.
    static void resetForTests();

    void preload();

    std::vector<SHOP_ITEM> get_items(SHOP_ITEMS_CATEGORY category, int grade) const;
    // Owned items of the category in the order obtained (-1: all, also values below 1000).
    std::vector<SHOP_ITEM> get_items_purchased(SHOP_ITEMS_CATEGORY category, int grade) const;
    // Offered items of the category and grade that are not owned, in catalogue order.
    std::vector<SHOP_ITEM> get_items_locked(SHOP_ITEMS_CATEGORY category, int grade) const;
    // An autoreleased item record with its picture.
    ShopItem* get_item(SHOP_ITEM item) const;

    SHOP_ITEM get_item_selected(SHOP_ITEMS_CATEGORY category) const;
    void set_item_selected(SHOP_ITEM item);
    void set_item_purchase(SHOP_ITEM item);
    void set_item_not_new(SHOP_ITEM item);
    bool is_item_not_new(SHOP_ITEM item) const;

    // Whether items won now can be kept: false while the ownership file could not be
    // read (they would live only until the game closes).
    bool can_keep_items() const;

    // The item a bag gives: a locked item of an allowed grade, else any locked
    // item, else any offered item.
    SHOP_ITEM get_item_new_random();

    ShopManagerDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ShopManagerDelegate* delegate) { delegate_ = delegate; }

    // The seed of the bag's shuffle; by default taken from the wall clock.
    // Tests set a fixed one.
    using SeedSource = std::function<uint32_t()>;
    void setShuffleSeedSource(SeedSource source) { seedSource_ = std::move(source); }

private:
    ShopManager() = default;

    ShopManagerDelegate* delegate_ = nullptr;
    SeedSource seedSource_;
};
