// The game scene's rewards: the gift of coins when its timer has run out (and a second
// one for a video), the coins shop with its video for 15 coins, the game over's video
// button, what a watched video pays, and the loading overlay shown while a video is
// being prepared.
#include "engine/app/Platform.h"
#include "game/app/GameScene.h"
#include "game/core/AdManager.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Economy.h"
#include "game/core/Game.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "game/gifts/Gift.h"
#include "game/gifts/GiftOpening.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/MainMenu.h"
#include "game/sound/SoundDirector.h"
#include "game/wardrobe/ShopLayer.h"
#include "game/wardrobe/ShopStarsCell.h"
#include "game/wardrobe/ShopStarsLayer.h"

namespace {
constexpr int kLoadingZ = 999;
// How long the HUD's counter waits for the flying coins before it shows the new sum.
constexpr float kVideoCoinsRefreshSeconds = 1.5f;
constexpr float kGiftCoinsRefreshSeconds = 2.0f;

// Gives the middle of the node's content in world space: a node of 200 by 100 is measured at its
// own point (100, 50), then converted. Callers that need a place in the HUD convert the result
// once more.
engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
}

void showNoConnectionMessage() {
    engine::Platform::showMessageBox("Warning", "Please check your\ninternet connection");
}
}  // namespace

// Either screen may be missing, so callers need not know whether the gift or the results were
// opened from the menu or from the game over.
void GameScene::setGameOverAndMenuVisible(bool visible) {
    if (gameOver_) gameOver_->setVisible(visible);
    if (mainMenu_) mainMenu_->setVisible(visible);
}

// --- The gift ------------------------------------------------------------------------------

void GameScene::didSelect_gift() {
    click();
    // The gift opens only at 0 or below; with even 1 left the tap does nothing but click.
    if (Gift::get_time_left() > 0) return;
    if (PlatformManager::isInternetConnection()) AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    if (!giftReceiveLayer_) {
        giftReceiveLayer_ = GiftReceiveLayer::create();
        giftReceiveLayer_->getGifButton()->setVoidTouchDownCallback([this] { didSelect_gift_openbox(); });
        giftReceiveLayer_->getOpenButton()->setVoidTouchDownCallback([this] { didSelect_gift_openbox(); });
        giftReceiveLayer_->getPlayButton()->setVoidTouchDownCallback([this] { didSelect_gift_play(); });
        giftReceiveLayer_->getMore_gift_button()->setVoidTouchDownCallback([this] { didSelect_gift_getonemore(); });
        giftReceiveLayer_->setCoinArrivedCallback([this] { hudLayer_->getCoins()->animateCoinsCollect(); });
        showScreen(giftReceiveLayer_, [this] { didSelect_gift_play(); });
        // State 0 is not yet openable: didSelect_gift_openbox() waits for state 1, so a tap made
        // too early is ignored.
        giftReceiveLayer_->setState(0);
    }
    setGameOverAndMenuVisible(false);
    hudLayer_->setCoinsColorWhite();
}

void GameScene::didSelect_gift_openbox() {
    click();
    // Only a box that has arrived and is still closed opens (box and button answer alike).
    if (!giftReceiveLayer_ || giftReceiveLayer_->getState() != 1) return;
    // The zero point is taken relative to the sprite's anchor, so this is the world position of
    // the HUD's coin icon, handed to the opening together with the layer.
    const engine::Vec2 coinIcon = hudLayer_->getCoins()->getCoinSprite()->convertToWorldSpaceAR(engine::Vec2::ZERO);
    gift_opening::open_gift(giftReceiveLayer_, coinIcon);
    hudLayer_->refreshCoins(kGiftCoinsRefreshSeconds);
    offerBagInPlaceOfGift();
}

// Serves both the play button and the back action given to showScreen(). The null check lets a
// second press pass without sending the event or restoring the screens again.
void GameScene::didSelect_gift_play() {
    click();
    if (!giftReceiveLayer_) return;
    // Leaving in state 4 while a video is available counts as passing over the offer of a second
    // gift; leaving in another state sends nothing. Both values are read here because the layer is
    // removed just below.
    if (giftReceiveLayer_->getState() == 4 && giftReceiveLayer_->getAdAvailable()) {
        analytics_events::send("AD_STATS", "AD_ONEMORE", "Ignored");
    }
    giftReceiveLayer_->removeFromParent();
    giftReceiveLayer_ = nullptr;
    setGameOverAndMenuVisible(true);
    hudLayer_->setCoinsColorBlack();
}

// Nothing is paid here. The second gift comes from ad_video_didchange_state() when the video is
// reported as completed with type WATCH_VIDEO_GIFT_MORE.
void GameScene::didSelect_gift_getonemore() {
    click();
    if (giftReceiveLayer_) AdManager::getInstance()->show_VideoAd(WATCH_VIDEO_GIFT_MORE);
    analytics_events::send("AD_STATS", "AD_ONEMORE", "Pressed");
}

// --- The coins shop and the videos ---------------------------------------------------------

void GameScene::didSelect_hud_stars_shop() {
    click();
    auto ads = AdManager::getInstance();
    // A press while the shop is open builds no second layer, but still sets the coin colour and
    // asks for a video again.
    if (!coinsShopLayer_) {
        coinsShopLayer_ = ShopStarsLayer::create();
        coinsShopLayer_->setBackCallback([this] { didSelect_back_starsshop(); });
        coinsShopLayer_->setVideoCallback([this] { didSelect_starshop_video(); });
        showScreen(coinsShopLayer_, [this] { didSelect_back_starsshop(); });
        // The cell starts from what is available at this moment. If a video is fetched later,
        // ad_video_didchange_state() reloads the cell, passing true as the second argument instead
        // of false.
        if (ShopStarsCell* cell = coinsShopLayer_->getFreeCell())
            cell->reloadVideoCell(ads->is_available_VideoAd(), false);
    }
    hudLayer_->setCoinsColorWhite();
    if (PlatformManager::isInternetConnection()) ads->fetch_VideoAd(WATCH_VIDEO_COINS_SHOP);
}

void GameScene::didSelect_back_starsshop() {
    click();
    if (!coinsShopLayer_) return;
    coinsShopLayer_->removeFromParent();
    coinsShopLayer_ = nullptr;
    // The coins shop can lie over the dressing room, whose coins are white. Black is right only
    // when that room is not open underneath.
    if (shopLayer_) {
        hudLayer_->setCoinsColorWhite();
    } else {
        hudLayer_->setCoinsColorBlack();
    }
}

// The checks run from the outside in: no connection gives a message, no available video gives
// nothing, and only then does the overlay go up. A press that stops early therefore leaves no
// overlay behind and sends no event.
void GameScene::didSelect_starshop_video() {
    click();
    if (!PlatformManager::isInternetConnection()) {
        showNoConnectionMessage();
        return;
    }
    auto ads = AdManager::getInstance();
    if (!ads->is_available_VideoAd()) return;
    // Raised before the video is asked for, so that a completed report finds an overlay to take
    // down; raised afterwards, it could outlast a report that arrived during the call.
    set_loading(true, LOADING_PREPARING_GIFT);
    ads->show_VideoAd(WATCH_VIDEO_COINS_SHOP);
    analytics_events::send("AD_STATS", "AD_SHOP", "Pressed");
}

// Only asks for the video; the coins are paid by the WATCH_VIDEO_GAMEOVER_COINS case below once
// the video completes.
void GameScene::didSelect_video_reward() {
    click();
    if (PlatformManager::isInternetConnection()) AdManager::getInstance()->show_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    analytics_events::send("AD_STATS", "AD_GAMEOVER", "Pressed");
}

// Two states matter here: a fetched video only refreshes the shop's free cell, whatever its type,
// and a completed one pays by type. Other states return before anything is paid or reset.
void GameScene::ad_video_didchange_state(WATCH_VIDEO_TYPE type, WATCH_VIDEO_STATE state) {
    auto ads = AdManager::getInstance();
    if (state == WATCH_VIDEO_FETCHED) {
        if (coinsShopLayer_) {
            if (ShopStarsCell* cell = coinsShopLayer_->getFreeCell()) {
                cell->reloadVideoCell(ads->is_available_VideoAd(), true);
            }
        }
        return;
    }
    if (state != WATCH_VIDEO_COMPLETED) return;
    // Both counters start again after a completed video of whichever type, since this comes before
    // the switch.
    ads->interstitialCounter = 0;
    ads->videoCounter = 0;
    // The menu shows no video button of its own; asking would make one.
    if (mainMenu_ && mainMenu_->getVideoButtonIconNode()) mainMenu_->video_button_animation(false);

    auto sound = SoundDirector::getInstance();
    switch (type) {
        case WATCH_VIDEO_COINS_SHOP: {
            sound->playSound(SOUND_COINS_COLLECT);
            set_loading(false, LOADING_PREPARING_GIFT);
            // The payment does not depend on the shop still being open; only the flying coins and
            // the cell's reload do. It comes before refreshCoins(), so the new sum exists when the
            // counter shows it.
            Progress::getInstance().payVideoReward();
            hudLayer_->refreshCoins(kVideoCoinsRefreshSeconds);
            ShopStarsCell* cell = coinsShopLayer_ ? coinsShopLayer_->getFreeCell() : nullptr;
            if (cell) {
                // The flight starts at the middle of the cell. The point goes from the cell to
                // world space and then to the HUD's own space, because the HUD draws the coins.
                hudLayer_->flyCoins(hudLayer_->convertToNodeSpace(worldCentre(cell)), economy::videoCoins(), false);
                cell->reloadVideoCell(ads->is_available_VideoAd(), false);
            }
            break;
        }
        case WATCH_VIDEO_GAMEOVER_COINS:
            sound->playSound(SOUND_COINS_COLLECT);
            Progress::getInstance().payVideoReward();
            hudLayer_->refreshCoins(kVideoCoinsRefreshSeconds);
            // The coins are already paid at this point; without a game over screen there is just
            // no button for them to fly from.
            if (gameOver_) {
                const engine::Vec2 from = hudLayer_->convertToNodeSpace(worldCentre(gameOver_->getVideoButton()));
                hudLayer_->flyCoins(from, economy::videoCoins(), false);
            }
            break;
        case WATCH_VIDEO_GIFT_MORE:
            // Paid once: a second report of the same video finds the second box on its way.
            if (giftReceiveLayer_ && giftReceiveLayer_->getState() != 4) break;
            // With the layer open in state 4 the second gift is granted through it. If the player
            // has closed the layer meanwhile, the gift is still paid, straight through Progress.
            if (giftReceiveLayer_) {
                gift_opening::grant_second_gift(giftReceiveLayer_);
            } else {
                Progress::getInstance().paySecondGift();
            }
            hudLayer_->refreshCoins(kGiftCoinsRefreshSeconds);
            break;
        default: break;
    }
}

// --- The loading overlay -------------------------------------------------------------------

void GameScene::set_loading(bool show, LOADING_TYPE type) {
    // Hiding ignores the type and does nothing when no overlay is up, so it may be called more
    // than once.
    if (!show) {
        if (!loadingLayer_) return;
        loadingLayer_->removeFromParent();
        loadingLayer_ = nullptr;
        return;
    }
    // A second request keeps the overlay already shown, along with the type it was created with.
    if (loadingLayer_) return;
    loadingLayer_ = LoadingLayer::createWithType(type);
    // The null stands where other screens pass their back action: the overlay has none and goes
    // only through set_loading(false).
    showScreen(loadingLayer_, nullptr, kLoadingZ);
}
