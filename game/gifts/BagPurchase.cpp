/*
 * Sells a bag in one pass: both refusals return before anything has changed, then the coins go,
 * the item is drawn and recorded, and the bag gets the item before it is moved to state 5.
 */
#include "game/gifts/BagPurchase.h"

#include "engine/core/Log.h"
#include "game/core/Game.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"

namespace bag_purchase {

Outcome buy(NewItemsLayer* bag) {
    const int price = bag->getWin_item_price();
    // A balance equal to the price is enough, and leaves the player with 0.
    if (Game::getCoins() < price) return Outcome::NOT_ENOUGH_COINS;
    auto shop = ShopManager::getInstance();
    if (!shop->can_keep_items()) {
        engine::log("The bag stays closed: the owned items cannot be saved this run");
        return Outcome::ITEMS_NOT_KEPT;
    }
    auto sound = SoundDirector::getInstance();
    sound->playSound(SOUND_BUTTON_CLICK);
    Game::addCoins(-price);
    // Granted before the bag opens: the item stays "new" until the player wears it.
    const SHOP_ITEM item = shop->get_item_new_random();
    shop->set_item_purchase(item);
    bag->setWin_item(item);
    bag->setState(5);
    sound->playSound(SOUND_BAG_OPEN);
    return Outcome::OPENED;
}

}  // namespace bag_purchase
