#pragma once
// One item as the screens show it: its value and its picture.
#include <string>

#include "engine/core/Ref.h"
#include "game/shop/ShopTypes.h"

class ShopItem : public engine::Ref {
public:
    // A fresh item: id -1 with the picture of the standard head.
    ShopItem();

    virtual SHOP_ITEM getId() const { return id_; }
    virtual void setId(SHOP_ITEM id) { id_ = id; }
    virtual const std::string& getImgPath() const { return imgPath_; }
    virtual void setImgPath(const std::string& path) { imgPath_ = path; }

private:
    SHOP_ITEM id_ = -1;
    std::string imgPath_;
};
