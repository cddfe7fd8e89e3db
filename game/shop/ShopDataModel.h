#pragma once
// The player's items, kept enciphered in the file "m52a52a113":
//   "puritems"    the items owned, in the order they were obtained
//   "purisnotnew" the owned items the player has already seen (others are "new")
#include <string>
#include <vector>

#include "game/shop/ShopTypes.h"
#include "game/toolkit/VXFileModel.h"

class ShopDataModel : public VXFileModel {
public:
    static constexpr const char* kFileName = "m52a52a113";

    static ShopDataModel* create(const std::string& fileName = kFileName);

    bool isPurchased(SHOP_ITEM item) const;
    bool is_not_new(SHOP_ITEM item) const;
    std::vector<SHOP_ITEM> get_items() const;
    // Owning twice changes nothing; each change is written to the file at once.
    void purchase(SHOP_ITEM item);
    void set_as_not_new(SHOP_ITEM item);

    // Loads the file and makes sure both lists exist, once each, as lists.
    void preload() override;

private:
    ShopDataModel() = default;
    template <class T, class... Args>
    friend T* engine::createRef(Args&&... args);

    bool contains(const char* member, SHOP_ITEM item) const;
    void append(const char* member, SHOP_ITEM item);
};
