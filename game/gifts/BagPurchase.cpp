#include "game/gifts/BagPurchase.h"

#include "engine/core/Log.h"
#include "game/core/Economy.h"
#include "game/core/Progress.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"

namespace bag_purchase {

Outcome buy(NewItemsLayer* bag) {
    Progress& progress = Progress::getInstance();
    if (progress.coins() < economy::bagPrice()) return Outcome::NOT_ENOUGH_COINS;
    if (!progress.canKeepItems()) {
        engine::log("The bag stays closed: the owned items cannot be saved this run");
        return Outcome::ITEMS_NOT_KEPT;
    }
    auto sound = SoundDirector::getInstance();
    sound->playSound(SOUND_BUTTON_CLICK);
    // Paid and granted as one change before the bag opens: the item stays "new" until
    // the player wears it.
    const SHOP_ITEM item = ShopManager::getInstance()->get_item_new_random();
    progress.buyBag(item);
    bag->setWin_item(item);
    bag->setState(5);
    sound->playSound(SOUND_BAG_OPEN);
    return Outcome::OPENED;
}

}  // namespace bag_purchase
