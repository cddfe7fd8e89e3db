#pragma once
// One tab of the dressing room's category switch: a white tab with the category's
// icon. The enabled tab hangs down in full with a red icon; the others are pulled up
// under the bar above them, their icons grey.
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "game/shop/ShopTypes.h"
#include "game/widgets/VXButton.h"

class ShopCategoryButton : public VXButton {
public:
    // A button of `size` showing `category`'s tab, disabled until told otherwise.
    static ShopCategoryButton* create(const engine::Size& size, SHOP_ITEMS_CATEGORY category);
    using VXButton::init;
    bool init(const engine::Size& size, SHOP_ITEMS_CATEGORY category);

    // The tab, the bar and the icon.
    void prepare();
    // Moves the tab and the icon to the state's places (animated: elastic, with the
    // icon's tint); nothing when the state is unchanged unless `force` is set.
    void setEnabled(bool enabled, bool animated, bool force);
    bool isEnabled() const { return enabled_; }
    SHOP_ITEMS_CATEGORY getCategory() const { return category_; }

    engine::Vec2 getBgPosEnabled() const;
    engine::Vec2 getBgPosDisabled() const;
    engine::Vec2 getIconPosEnabled() const;
    engine::Vec2 getIconPosDisabled() const;
    engine::Sprite* getTabBackground() const { return tab_; }
    engine::Sprite* getIcon() const { return icon_; }

    ShopCategoryButton() = default;

private:
    SHOP_ITEMS_CATEGORY category_ = SHOP_ITEMS_CATEGORY_HEAD;
    bool enabled_ = false;
    engine::Sprite* tab_ = nullptr;  // children of the content sprite
    engine::Sprite* icon_ = nullptr;
};
