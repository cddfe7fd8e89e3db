#pragma once
// The small message shown instead of the bag when every item is already owned:
// "ALL ITEMS UNLOCKED. MORE COMING SOON!" with a close button the game scene wires.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/UILayer.h"
#include "game/widgets/VXButton.h"

class AllItemsUnlockedLayer : public UILayer {
public:
    static AllItemsUnlockedLayer* create();
    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Lets touches through at once, hides the message and leaves after a second.
    void remove_me();

    VXButton* getCloseButton() const { return closeButton_; }
    engine::Sprite* getMessageField() const { return field_; }
    engine::Label* getMessageLabel() const { return label_; }

    AllItemsUnlockedLayer() = default;

private:
    bool open_ = true;
    engine::Sprite* field_ = nullptr;  // children of the frame or the field
    VXButton* closeButton_ = nullptr;
    engine::Sprite* dressingIcon_ = nullptr;
    engine::Label* label_ = nullptr;
};
