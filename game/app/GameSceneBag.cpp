// The game scene's bag of new items: opened from the dressing room's bag button and
// the game-over screen's new-items offer, paid for with coins (the coins shop opens
// instead when they are short), and the all-unlocked message once nothing is left to
// win. The bag's item is worn when the player presses play.
#include "game/app/GameScene.h"
#include "game/core/Economy.h"
#include "game/core/Game.h"
#include "game/gifts/BagPurchase.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/AllItemsUnlockedLayer.h"
#include "game/screens/GameOver.h"
#include "game/shop/ShopManager.h"
#include "game/wardrobe/ShopLayer.h"
#include "game/wardrobe/ShopPreview.h"

namespace {
bool anyItemLocked() { return !ShopManager::getInstance()->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1).empty(); }
}  // namespace

void GameScene::didSelect_menu_get_new_items() { didSelect_shop_bag(); }

void GameScene::didSelect_shop_bag() {
    if (gameOver_) gameOver_->setVisible(false);
    click();
    if (!anyItemLocked()) {
        if (allItemsUnlockedLayer_) return;
        allItemsUnlockedLayer_ = AllItemsUnlockedLayer::create();
        allItemsUnlockedLayer_->getCloseButton()->setVoidTouchDownCallback(
            [this] { didSelect_back_allitemsunlocked(); });
        showScreen(allItemsUnlockedLayer_, [this] { didSelect_back_allitemsunlocked(); });
        return;
    }
    if (newItemsLayer_) return;  // a second quick tap opens no second bag
    newItemsLayer_ = NewItemsLayer::create();
    newItemsLayer_->getBackButton()->setVoidTouchDownCallback([this] { didSelect_back_new_item(); });
    newItemsLayer_->getPlayButton()->setVoidTouchDownCallback([this] { didSelect_new_item_play(); });
    newItemsLayer_->getShareButton()->setVoidTouchDownCallback([this] { didSelect_share_newitem(); });
    newItemsLayer_->setBuyCallback([this] { didSelect_new_item_open(); });
    showScreen(newItemsLayer_, [this] { didSelect_back_new_item(); });
    newItemsLayer_->setState(0);
    // The price is read when the buy button comes in, after the dim-in.
    newItemsLayer_->setWin_item_price(economy::bagPrice());
    hudLayer_->setCoinsColorWhite();
}

void GameScene::didSelect_new_item_open() {
    if (!newItemsLayer_) return;
    const bag_purchase::Outcome outcome = bag_purchase::buy(newItemsLayer_);
    if (outcome == bag_purchase::Outcome::NOT_ENOUGH_COINS) {
        didSelect_hud_stars_shop();
        return;
    }
    if (outcome != bag_purchase::Outcome::OPENED) return;
    hudLayer_->refreshCoins(0);
    offerGiftInPlaceOfBag();
}

void GameScene::didSelect_new_item_play() {
    click();
    if (!newItemsLayer_) return;
    auto shop = ShopManager::getInstance();
    const SHOP_ITEM won = newItemsLayer_->getWin_item();
    // Wearing it dresses both athletes again (shop_item_selected_didchange).
    if (won != 0) {
        shop->set_item_selected(won);
        shop->set_item_not_new(won);
    }
    newItemsLayer_->removeFromParent();
    newItemsLayer_ = nullptr;
    if (shopLayer_) {
        shopLayer_->removeFromParent();
        shopLayer_ = nullptr;
    }
    // Both screens that whiten the coins are gone.
    hudLayer_->setCoinsColorBlack();
    if (gameOver_) gameOver_->setVisible(true);
    refreshGameOverGiftButton();
}

void GameScene::didSelect_back_new_item() {
    click();
    if (!newItemsLayer_) return;
    newItemsLayer_->removeFromParent();
    newItemsLayer_ = nullptr;
    if (gameOver_) gameOver_->setVisible(true);
    if (shopLayer_) {
        shopLayer_->reloadData();
    } else {
        hudLayer_->setCoinsColorBlack();
    }
}

void GameScene::didSelect_back_allitemsunlocked() {
    click();
    if (!allItemsUnlockedLayer_) return;
    // It fades and leaves by itself; the scene forgets it at once. The game-over screen
    // it stood in for comes back, or nothing would be left to tap.
    screens_.remove(allItemsUnlockedLayer_);
    allItemsUnlockedLayer_->remove_me();
    allItemsUnlockedLayer_ = nullptr;
    if (gameOver_) gameOver_->setVisible(true);
}

// --- The game-over screen's offer as the coins change ------------------------------------

namespace {
// Where the game-over screen's gift or new-items offer stands.
engine::Vec2 offerPlace(GameOver* screen) {
    engine::Vec2 place = screen->getGiftButtonDefaultPos();
    if (!screen->getShownOffers().video) place.x = 0.5f * screen->getFrame()->getContentSize().width;
    return place;
}

// `shown` takes the place of `leaving`.
void swapOffer(GameOver* screen, engine::Node* leaving, engine::Node* shown) {
    leaving->stopAllActions();
    leaving->setVisible(false);
    shown->stopAllActions();
    shown->setPosition(offerPlace(screen));
    shown->setVisible(true);
}
}  // namespace

void GameScene::refreshGameOverGiftButton() {
    if (GiftMenuButton* gift = gameOver_ ? gameOver_->findGiftButton() : nullptr) gift->refresh(0);
}

void GameScene::offerGiftInPlaceOfBag() {
    refreshGameOverGiftButton();
    VXButton* bag = gameOver_ ? gameOver_->findNewItemsButton() : nullptr;
    if (!bag || !bag->isVisible() || Game::getCoins() > economy::bagPrice()) return;
    GiftMenuButton* gift = gameOver_->getGiftButton();
    swapOffer(gameOver_, bag, gift);
    gift->refresh(0);
}

void GameScene::offerBagInPlaceOfGift() {
    refreshGameOverGiftButton();
    GiftMenuButton* gift = gameOver_ ? gameOver_->findGiftButton() : nullptr;
    if (!gift || !gift->isVisible() || Game::getCoins() < economy::bagPrice() || !anyItemLocked()) return;
    swapOffer(gameOver_, gift, gameOver_->getNewItemsButton());
}
