#pragma once
// The upper part of the dressing room: the athlete in the room, dressed in the worn
// outfit and idling, next to the button that buys a bag for a new item.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXButton.h"

class Player;

class ShopPreview : public engine::Sprite {
public:
    // A plain sprite of `size`; prepare() fills it.
    static ShopPreview* create(const engine::Size& size);
    using engine::Sprite::init;
    bool init(const engine::Size& size);

    // The room, the athlete and the bag button; the preview's own colour then shows
    // faintly (opacity 100) wherever the room does not cover it. The athlete, in any
    // headwear, stays below `ceiling` (in the preview's space; the title above it).
    void prepare(float ceiling);
    // Dresses the athlete again in the worn outfit.
    void refreshAthlete();

    Player* getAthlete() const { return athlete_; }
    engine::Sprite* getRoom() const { return room_; }
    VXButton* getBagButton() const { return bagButton_; }

    ShopPreview() = default;

private:
    void buildBagButton();

    engine::Sprite* room_ = nullptr;  // children
    Player* athlete_ = nullptr;
    VXButton* bagButton_ = nullptr;
};
