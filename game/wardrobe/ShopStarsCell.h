#pragma once
// The coins shop's one offer: "FREE +15" over a video button, coloured when a video
// is ready and grey when not.
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/widgets/VXCollectionViewCell.h"

class ShopStarsCell : public VXCollectionViewCell {
public:
    static ShopStarsCell* create();

    // Sets the cell to the free offer and lays out its parts.
    void setFreeOffer();
    // The button's look for a video ready or not; animated, the old look fades out first.
    void reloadVideoCell(bool available, bool animated);
    void updateContent() override;
    // The offer stands alone: it sits in the middle of the list, not in the first column.
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override;

    engine::Sprite* getButtonPicture() const { return button_; }
    engine::Label* getCoinsLabel() const { return label_; }
    bool showsVideoReady() const { return videoReady_; }

    ShopStarsCell() = default;

private:
    void applyLook(bool available);
    void layOut();

    engine::Sprite* button_ = nullptr;  // children of the cell
    engine::Label* label_ = nullptr;
    bool videoReady_ = false;
};
