/*
 * Gives a new item its starting picture path; setId leaves that path unchanged.
 */
#include "game/shop/ShopItem.h"

#include "game/shop/Shop.h"

ShopItem::ShopItem() : imgPath_(Shop::getItemImgPath(1000)) {}
