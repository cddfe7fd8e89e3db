#pragma once
// The base of the game's full-screen pages (results, how to play, new items, the
// dressing room, the coins shop, ...): a portrait design frame the page lays out in,
// a full-screen background, a title and a back button, each made on first use, and
// a listener that keeps touches from reaching whatever lies below the page.
#include <functional>

#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXButton.h"

class UILayer : public engine::Layer {
public:
    static UILayer* create();
    bool init() override;

    // A plain rectangle the size of the layer, coloured (52, 195, 231), at z-order 0.
    engine::Sprite* getBg();
    // "TITLE X" until the page sets its own text; near the top, z-order 1.
    engine::Label* getTitleLabel();
    // The back arrow at the top left, z-order 1; the page sets its callback.
    VXButton* getBackButton();
    // The portrait frame, centred on the layer.
    engine::Sprite* getFrame() const { return frame_; }

    // Pages animate in and out; the base does neither and never calls `done`.
    virtual void animateOnEnter() {}
    virtual void animateOnExit(std::function<void()> done) { (void)done; }

    // Claims every touch that starts on the page.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

protected:
    engine::Sprite* frame_ = nullptr;  // a child
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* bg_ = nullptr;
    VXButton* backButton_ = nullptr;
};
