// The game scene's dressing room: opened from the menu's customise button, closed by its
// back button or the back key; its bag button opens the bag (GameSceneBag.cpp). While it shows, the HUD's coins are
// white over its room.
#include "game/app/GameScene.h"
#include "game/hud/HudLayer.h"
#include "game/wardrobe/ShopLayer.h"

void GameScene::didSelect_menu_shop() {
    click();
    if (shopLayer_) return;  // a second quick tap opens no second room
    shopLayer_ = ShopLayer::create();
    if (!shopLayer_) return;
    shopLayer_->getBackButton()->setVoidTouchDownCallback([this] { didSelect_back_shop(); });
    shopLayer_->getBagButton()->setVoidTouchDownCallback([this] { didSelect_shop_bag(); });
    showScreen(shopLayer_, [this] { didSelect_back_shop(); });
    hudLayer_->setCoinsColorWhite();
}

void GameScene::didSelect_back_shop() {
    click();
    if (!shopLayer_) return;
    shopLayer_->removeFromParent();
    shopLayer_ = nullptr;
    hudLayer_->setCoinsColorBlack();
}
