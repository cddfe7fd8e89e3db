#pragma once
// The bag screen: a bag slides in over a lit field with a pulsing buy button that
// shows the price; once the scene has taken the coins and granted an item, the bag
// bursts open and the won item jumps out in front of turning beams under
// "NEW ITEM!", with share and play buttons below. The screen only animates: the
// scene answers the buy callback and the back, share and play buttons.
//
// States, in the order they run: 0 dim in, 1 field, 2 bag and buy button arrive,
// 3 buy button pulses, 4 ready to buy, 5 opening (the scene runs it after paying),
// 6 the item jumps out (the bag's "drop" event), 7 share and play come in.
#include <functional>

#include "engine/render/Label.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/Sprite.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/shop/ShopTypes.h"
#include "game/widgets/UILayer.h"
#include "game/widgets/VXButton.h"

class NewItemsLayer : public UILayer {
public:
    static constexpr const char* kSkeletonName = "spine/bag/bag";
    static constexpr int kBuyPulseActionTag = 31;
    // The bag skeleton's tracks: its resting wriggle and its one opening.
    static constexpr int kIdleTrack = 0;
    static constexpr int kOpenTrack = 2;

    static NewItemsLayer* create();
    bool init() override;

    // Runs the state's animation; any other value does nothing.
    void setState(int state);
    int getState() const { return state_; }

    SHOP_ITEM getWin_item() const { return winItem_; }
    void setWin_item(SHOP_ITEM item) { winItem_ = item; }
    // The bag's price in coins; read when the buy button is made (state 2).
    int getWin_item_price() const { return winItemPrice_; }
    void setWin_item_price(int price) { winItemPrice_ = price; }

    // What the bag and the buy button do once they are ready (state 4).
    void setBuyCallback(std::function<void()> callback) { buyCallback_ = std::move(callback); }
    void did_select_buy_new_item();

    // The scene sets the share and play buttons' void callbacks; the jumping item acts as play.
    VXButton* getShareButton();
    VXButton* getPlayButton();

    // Parts made as the states run; null until then.
    engine::Sprite* getBagField() const { return bagField_; }
    VXButton* getBagButton() const { return bagButton_; }
    engine::SkeletonNode* getBagSkeleton() const { return bagSkeleton_; }
    VXButton* getBuyButton() const { return buyButton_; }
    CoinsAmmountSprite* getPriceCounter() const { return priceCounter_; }
    VXButton* getItemButton() const { return itemButton_; }
    engine::Sprite* getItemPicture() const { return itemPicture_; }
    engine::Sprite* getBeams() const { return beams_; }
    engine::Label* getNewItemTitle() const { return title_; }

    NewItemsLayer() = default;

private:
    void dimIn();
    void showField();
    void bringBag();
    void bringBuyButton();
    void pulseBuyButton();
    void makeBuyable();
    void openBag();
    void dropItem();
    void showBeams(const engine::Vec2& at);
    void showTitle(const engine::Vec2& at);
    void showShareAndPlay();

    VXButton* makeBagButton();
    VXButton* makeRoundButton(const char* picture, float xShare);
    // Resting scales: the buy button 0.3 of the background's width, share and play 0.175.
    float buyButtonScale();
    float roundButtonScale(VXButton* button);

    int state_ = -1;
    SHOP_ITEM winItem_ = 0;
    int winItemPrice_ = 0;
    std::function<void()> buyCallback_;

    // All children of the layer.
    engine::Sprite* bagField_ = nullptr;
    VXButton* bagButton_ = nullptr;
    engine::SkeletonNode* bagSkeleton_ = nullptr;
    VXButton* buyButton_ = nullptr;
    CoinsAmmountSprite* priceCounter_ = nullptr;
    VXButton* itemButton_ = nullptr;
    engine::Sprite* itemPicture_ = nullptr;
    engine::Sprite* beams_ = nullptr;
    engine::Label* title_ = nullptr;
    VXButton* shareButton_ = nullptr;
    VXButton* playButton_ = nullptr;
};
