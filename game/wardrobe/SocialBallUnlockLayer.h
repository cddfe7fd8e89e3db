#pragma once
// The small window that asks the player to like or follow the publisher to unlock a
// social head item. Its button opens the page (the dressing room does the opening and
// the recording); the close button shrinks the window away. While it shows, it claims
// every touch so nothing below reacts.
#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/wardrobe/SocialBallUnlock.h"
#include "game/widgets/VXButton.h"

class SocialBallUnlockLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;

    static SocialBallUnlockLayer* create();
    bool init() override;

    // 0 Facebook, 1 twitter: the window grows in for that page. 2: it closes (animated:
    // shrinks and fades, then selfDestroy; otherwise selfDestroy at once).
    void setState(social_ballunlock_state state, bool animated);
    // -1 until a state is set.
    int getState() const { return state_; }

    // Logs which page the player follows, then calls the go-to callback.
    void didSelectGoToSocial();
    // The close callback when set, else the layer removes itself.
    void selfDestroy();

    void setGoToCallback(Callback callback) { goTo_ = std::move(callback); }
    void setCloseCallback(Callback callback) { close_ = std::move(callback); }

    engine::Sprite* getWindow() const { return window_; }
    VXButton* getGoToButton() const { return goToButton_; }
    VXButton* getCloseButton() const { return closeButton_; }
    engine::Label* getMessageLabel() const { return messageLabel_; }

    SocialBallUnlockLayer() = default;

private:
    void buildWindow();
    // The window's scale at its full width of 0.9 of the layer.
    float windowScale() const;

    int state_ = -1;
    Callback goTo_;
    Callback close_;
    engine::LayerColor* dimmer_ = nullptr;  // children, all of them
    engine::Sprite* window_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    VXButton* goToButton_ = nullptr;
    VXButton* closeButton_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
};
