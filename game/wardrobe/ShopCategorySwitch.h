#pragma once
// The dressing room's three tabs, head, torso and legs, side by side in the middle
// of the switch; head starts enabled. A tap on a tab that is not enabled tells the
// delegate, then that tab hangs down and the others pull up.
#include <array>

#include "engine/render/Sprite.h"
#include "game/wardrobe/ShopCategoryButton.h"
#include "game/wardrobe/ShopCategorySwitchDelegate.h"

class ShopCategorySwitch : public engine::Sprite {
public:
    static ShopCategorySwitch* create(const engine::Size& size);
    using engine::Sprite::init;
    bool init(const engine::Size& size);

    // Enables the tab of `category` and disables the others (animated).
    void selectCategory(SHOP_ITEMS_CATEGORY category, bool animated);
    ShopCategoryButton* getButton(SHOP_ITEMS_CATEGORY category) const;

    ShopCategorySwitchDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ShopCategorySwitchDelegate* delegate) { delegate_ = delegate; }

    ShopCategorySwitch() = default;

private:
    void didTapButton(ShopCategoryButton* button);

    std::array<ShopCategoryButton*, 3> buttons_{};  // children: head, torso, legs
    ShopCategorySwitchDelegate* delegate_ = nullptr;
};
