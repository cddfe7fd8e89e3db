#pragma once
// One round cell of the dressing room's grid: an owned item in its circle (a red ring
// when worn, a "NEW" badge until first worn, a network button over a social item
// still locked), or a question mark for an item not owned yet.
#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "game/shop/ShopItem.h"
#include "game/widgets/VXCollectionViewCell.h"

class ShopLayerCell : public VXCollectionViewCell {
public:
    static ShopLayerCell* create();

    // The item shown (null: none); the picture follows at updateContent().
    void setItem(ShopItem* item);
    ShopItem* getItem() const { return item_.get(); }
    void setSelected(bool selected);
    // Animated: the selected ring grows in from 0.7 of its size, or shrinks away,
    // in 0.125 s, then `done`.
    void setSelected(bool selected, bool animated, std::function<void()> done = {});
    bool isSelected() const { return selected_; }
    void setIsNew(bool isNew);
    bool getIsNew() const { return isNew_; }
    void setIsEmpty(bool empty);
    bool getIsEmpty() const { return empty_; }

    // The network's button over a locked social item, shown with this picture.
    void showSocialCircle(const std::string& picture);
    // Created on first use, hidden until shown.
    engine::Sprite* getSocialCircle();
    engine::Sprite* getIsEmptySprite();
    engine::Sprite* getNewItemSprite();
    engine::Sprite* getCircle() const { return circle_; }
    engine::Sprite* getSelectedCircle() const { return selectedCircle_; }
    engine::Sprite* getItemPicture() const { return picture_; }

    // Lays the cell out for its size and flags.
    void updateContent() override;

    ShopLayerCell() = default;

private:
    // The ring's scale at 0.85 of the cell's width.
    float ringScale(const engine::Sprite* ring) const;
    void layOutItem();

    engine::RefPtr<ShopItem> item_;
    bool selected_ = false;
    bool isNew_ = false;
    bool empty_ = true;
    // Children, each made when first needed.
    engine::Sprite* circle_ = nullptr;
    engine::Sprite* selectedCircle_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* socialCircle_ = nullptr;
    engine::Sprite* newBadge_ = nullptr;
    engine::Sprite* questionMark_ = nullptr;
};
