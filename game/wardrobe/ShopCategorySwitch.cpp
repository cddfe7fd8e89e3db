/*
 * Lays out the three category tabs and turns taps into delegate calls. A tap informs the delegate
 * first and moves the tabs afterwards, while a direct call to selectCategory moves the tabs
 * without informing it.
 */
#include "game/wardrobe/ShopCategorySwitch.h"

#include "engine/core/RefPtr.h"

ShopCategorySwitch* ShopCategorySwitch::create(const engine::Size& size) {
    return engine::createRef<ShopCategorySwitch>(size);
}

bool ShopCategorySwitch::init(const engine::Size& size) {
    if (!engine::Sprite::init()) return false;
    setContentSize(size);
    const engine::Size button{size.width / 4, size.height};
    for (int i = 0; i < 3; ++i) {
        const auto category = static_cast<SHOP_ITEMS_CATEGORY>(i);
        ShopCategoryButton* tab = ShopCategoryButton::create(button, category);
        if (!tab) return false;
        // With a width of 400 each tab is 100 wide and the centres fall at 100, 200 and 300,
        // leaving 50 free on either side.
        tab->setPosition(size.width / 2 + static_cast<float>(i - 1) * button.width, size.height / 2);
        tab->setVoidTouchDownCallback([this, tab] { didTapButton(tab); });
        addChild(tab);
        buttons_[i] = tab;
    }
    buttons_[0]->setEnabled(true, false, false);
    return true;
}

ShopCategoryButton* ShopCategorySwitch::getButton(SHOP_ITEMS_CATEGORY category) const {
    // Guards the array index below.
    if (category < SHOP_ITEMS_CATEGORY_HEAD || category > SHOP_ITEMS_CATEGORY_LEGS) return nullptr;
    return buttons_[category];
}

void ShopCategorySwitch::selectCategory(SHOP_ITEMS_CATEGORY category, bool animated) {
    // With force off, tabs already in the right state return early, so only those that change are
    // moved.
    for (ShopCategoryButton* tab : buttons_) tab->setEnabled(tab->getCategory() == category, animated, false);
}

void ShopCategorySwitch::didTapButton(ShopCategoryButton* button) {
    engine::RefPtr<ShopCategorySwitch> keep(this);  // the delegate may close the dressing room
    if (!button->isEnabled() && delegate_) delegate_->didSelectCategory(button->getCategory());
    selectCategory(button->getCategory(), true);
}
