#pragma once
// The gift screen: the gift box drops in over the dimmed game, the player taps it (or
// "OPEN"), the box bursts open, the reward shows as a coin counter and fifty coins fly
// into the HUD's counter. From the third gift on, when a rewarded video is ready, a
// second box is offered for watching it ("GET ONE MORE!"); otherwise, or after the
// second reward, "BACK TO THE GAME!" and the play button end the screen. The screen
// only animates: the scene pays the coins, restarts the gift timer and plays the video.
//
// States: 0 dim in, 1 the box arrives, 2 opening (the scene runs it after paying),
// 3 reward (the box's "splash"), 4 the choice, 5 second gift granted (the scene runs
// it after the video), 6 the second box opens, 7 second reward, 8 done.
#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/Sprite.h"
#include "game/gifts/GiftMenuButton.h"
#include "game/hud/CoinsAmmountSprite.h"
#include "game/widgets/VXButton.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class GiftReceiveLayer : public engine::Layer {
public:
    static constexpr const char* kSkeletonName = "spine/gift/gift";
    static constexpr int kCoinCount = 50;
    // The box skeleton's tracks: its resting wiggle and its opening.
    static constexpr int kIdleTrack = 0;
    static constexpr int kOpenTrack = 2;

    static GiftReceiveLayer* create();
    bool init() override;

    // Runs the state's animation; any other value does nothing. `callback` is not used.
    void setState(int state, std::function<void()> callback = nullptr);
    int getState() const { return state_; }

    // Cleared by the scene for the first two gifts, which never offer a second one.
    bool getCanGetOneMoreGift() const { return canGetOneMoreGift_; }
    void setCanGetOneMoreGift(bool can) { canGetOneMoreGift_ = can; }
    int getReward() const { return reward_; }
    void setReward(int reward) { reward_ = reward; }
    // Set when the reward shows: a rewarded video is ready and a second gift may be offered.
    bool getAdAvailable() const { return adAvailable_; }
    void setAdAvailable(bool available) { adAvailable_ = available; }

    // Where the flying coins end, a world point: the HUD's coin icon.
    const engine::Vec2& getCoinTarget() const { return coinTarget_; }
    void setCoinTarget(const engine::Vec2& worldPoint) { coinTarget_ = worldPoint; }
    // Called once for every coin that reaches the target.
    void setCoinArrivedCallback(std::function<void()> callback) { coinArrived_ = std::move(callback); }

    // Fifty coins burst out above the box and swoop into `worldTarget`.
    void fly_coins(const engine::Vec2& worldTarget);

    // Parts made on first use. The scene sets the void callbacks: box and open
    // button open the gift, play closes the screen, the second-gift button asks for a video.
    VXButton* getGifButton();
    VXButton* getOpenButton();
    VXButton* getPlayButton();
    GiftMenuButton* getMore_gift_button();
    engine::Sprite* getBg();
    CoinsAmmountSprite* getRewardAmmountSprite();

    // The panel every part stands in, the box skeleton (null when not cached) and the
    // closing caption (null until shown).
    engine::Sprite* getPanel() const { return panel_; }
    engine::SkeletonNode* getGiftSkeleton() const { return giftSkeleton_; }
    engine::Label* getBackToGameLabel() const { return backToGameLabel_; }

    GiftReceiveLayer() = default;

protected:
    // Claims every touch, so nothing below the screen reacts.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

private:
    void dimIn();
    void bringBox();
    void openBox();
    void showReward(float drop, float nextStateDelay, int nextState);
    void offerChoice();
    void offerSecondGift();
    void bringSecondBox();
    void finish();
    void showBackToGame();
    void showPlayButton();

    float boxScaleForWidth(float width);
    engine::Vec2 panelCentre() const;

    int state_ = -1;
    bool canGetOneMoreGift_ = true;
    int reward_ = 0;
    bool adAvailable_ = false;
    engine::Vec2 coinTarget_;
    std::function<void()> coinArrived_;
    // The box's first size, 0.4 of the panel's width, which it pops up to.
    float boxRestingScale_ = 1;
    // The state the box's "splash" leads to: the first reward, later the second.
    int splashState_ = 3;

    // The panel is a child of the layer; every other part a child of the panel.
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* bg_ = nullptr;
    VXButton* giftButton_ = nullptr;
    engine::SkeletonNode* giftSkeleton_ = nullptr;
    VXButton* openButton_ = nullptr;
    VXButton* playButton_ = nullptr;
    GiftMenuButton* moreGiftButton_ = nullptr;
    CoinsAmmountSprite* rewardCounter_ = nullptr;
    engine::Label* backToGameLabel_ = nullptr;
};
