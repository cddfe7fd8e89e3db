#pragma once
// The base of the menu-like screens (the main menu, game over, the gold rush
// screens): a 9:16 design frame centred on the layer, and the buttons those screens
// share, each made on first request and kept. It is the gift button's delegate: the
// video button pulses while the gift counts down and calms when the gift is ready.
#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/gifts/GiftMenuButton.h"
#include "game/widgets/VXButton.h"

class MenuLayer : public engine::Layer, public GiftMenuButtonDelegate {
public:
    // The info button's attention pulse and the video button's glow.
    static constexpr int kInfoPulseActionTag = 123;
    static constexpr int kVideoGlowActionTag = 111;

    bool init() override;

    // Screens animate in and out; the base does neither and never calls `done`.
    virtual void animateOnEnter() {}
    virtual void animateOnExit(std::function<void()> done) { (void)done; }
    void gift_button_did_change_to(GIFT_BUTTON_STATE state) override;

    // The design area: the layer's width by 1.77 times it, or the layer's height by
    // 0.5625 times it when that would be taller than the layer. Positions of the
    // screens' content are in its space.
    engine::Sprite* getFrame();

    // The question mark at the top left of the layer.
    VXButton* getInfoButton();
    void info_button_animate(bool on);

    engine::Size getGiftButtonSize();
    engine::Vec2 getGiftButtonDefaultPos();
    engine::Vec2 getGiftHidePos();
    engine::Vec2 getVideoButtonDefaultPos();
    engine::Vec2 getVideoButtonHidePos();
    engine::Vec2 getGoldRushDefaultPos();
    engine::Vec2 getGoldRushHidePos();

    // Each starts at its hidden place below the frame; the screen moves it in.
    GiftMenuButton* getGiftButton();
    VXButton* getNewItemsButton();
    VXButton* getVideoButton();
    void video_button_animation(bool on);
    VXButton* getGoldRushButton();
    engine::Label* getGoldRushLabel();
    // The gift and new-items buttons once made, else null (asking does not make them).
    GiftMenuButton* findGiftButton() const { return giftButton_; }
    VXButton* findNewItemsButton() const { return newItemsButton_; }
    // The node inside the video button holding its coin icon and "+15".
    engine::Node* getVideoButtonIconNode() const { return videoIconNode_; }

    // Set by the game scene: what a tap on the screen starts.
    void setStartCallback(std::function<void()> callback) { startCallback_ = std::move(callback); }
    const std::function<void()>& getStartCallback() const { return startCallback_; }

protected:
    // The frame's size, W x H.
    engine::Size frameSize();
    // A picture button in the frame at z-order 1, as high as the gift button, at `position`.
    VXButton* frameButton(const char* picture, const engine::Vec2& position);

    std::function<void()> startCallback_;

private:
    engine::Sprite* frame_ = nullptr;  // children of the layer or of the frame
    VXButton* infoButton_ = nullptr;
    float infoButtonScale_ = 1;
    GiftMenuButton* giftButton_ = nullptr;
    VXButton* newItemsButton_ = nullptr;
    VXButton* videoButton_ = nullptr;
    engine::Node* videoIconNode_ = nullptr;
    VXButton* goldRushButton_ = nullptr;
    engine::Label* goldRushLabel_ = nullptr;
};
