/*
 * Draws one category tab from layered sprites and switches it between an enabled and a disabled
 * pose. Building ends with a forced switch to the disabled pose, so the first positions and tint
 * come from the same code that later state changes use. The poses are fractions of the button's
 * size, and a change either snaps to them or animates towards them.
 */
#include "game/wardrobe/ShopCategoryButton.h"

#include "engine/core/Actions.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr engine::Color3B kIconEnabled{223, 70, 75};
constexpr engine::Color3B kIconDisabled{190, 190, 190};

struct IconLook {
    const char* picture;
    float heightShare;  // of the content's height
};
// Head, like any value other than torso and legs, ends up with the face icon.
IconLook iconFor(SHOP_ITEMS_CATEGORY category) {
    if (category == SHOP_ITEMS_CATEGORY_TORSO) return {"shop/shirt_icon.png", 0.375f};
    if (category == SHOP_ITEMS_CATEGORY_LEGS) return {"shop/pants_icon.png", 0.35f};
    return {"shop/face_icon.png", 0.425f};
}
}  // namespace

ShopCategoryButton* ShopCategoryButton::create(const engine::Size& size, SHOP_ITEMS_CATEGORY category) {
    return engine::createRef<ShopCategoryButton>(size, category);
}

bool ShopCategoryButton::init(const engine::Size& size, SHOP_ITEMS_CATEGORY category) {
    if (!VXButton::init()) return false;
    // Category and size are stored before prepare(), which picks the icon by the one and places
    // the sprites by the other.
    category_ = category;
    setContentSize(size);
    prepare();
    return true;
}

void ShopCategoryButton::prepare() {
    engine::Sprite* content = getContentSprite();
    const engine::Size size = content->getContentSize();

    tab_ = engine::Sprite::create("shop/tab_button.png");
    tab_->setScale(node_fit::scaleToWidth(tab_, 0.925f * size.width));
    content->addChild(tab_);

    // The white bar along the button's top edge that a pulled-up tab hides under.
    engine::Sprite* bar = engine::Sprite::create();
    // The bounding box includes the scale set above, so the bar matches the tab's width as drawn.
    bar->setTextureRect({0, 0, tab_->getBoundingBox().size.width, 0.25f * size.height});
    bar->setColor(engine::Color3B::WHITE);
    bar->setPosition(0.5f * size.width, size.height);
    // Order 1 draws the bar over the tab, and the icon goes in at 2 so that the bar never covers
    // it.
    content->addChild(bar, 1);

    const IconLook look = iconFor(category_);
    icon_ = engine::Sprite::create(look.picture);
    icon_->setScale(node_fit::scaleToHeight(icon_, look.heightShare * size.height));
    content->addChild(icon_, 2);

    // enabled_ is already false here, so without force the call would return early and leave tab
    // and icon unplaced and untinted.
    setEnabled(false, false, true);
}

engine::Vec2 ShopCategoryButton::getBgPosEnabled() const {
    const engine::Size& size = getContentSize();
    return {0.5f * size.width, 0.5f * size.height};
}
// On a button 100 high the tab's centre rises from 50 to 75, while the icon only goes from 60 to
// 70.
engine::Vec2 ShopCategoryButton::getBgPosDisabled() const {
    const engine::Size& size = getContentSize();
    return {0.5f * size.width, 0.75f * size.height};
}
engine::Vec2 ShopCategoryButton::getIconPosEnabled() const {
    const engine::Size& size = getContentSize();
    return {0.5f * size.width, 0.6f * size.height};
}
engine::Vec2 ShopCategoryButton::getIconPosDisabled() const {
    const engine::Size& size = getContentSize();
    return {0.5f * size.width, 0.7f * size.height};
}

void ShopCategoryButton::setEnabled(bool enabled, bool animated, bool force) {
    if (enabled == enabled_ && !force) return;
    // Changes at once even when animated, so isEnabled() gives the new state while the sprites are
    // still moving.
    enabled_ = enabled;
    const engine::Vec2 tabAt = enabled ? getBgPosEnabled() : getBgPosDisabled();
    const engine::Vec2 iconAt = enabled ? getIconPosEnabled() : getIconPosDisabled();
    const engine::Color3B tint = enabled ? kIconEnabled : kIconDisabled;
    // Ends any earlier move, which would otherwise keep pulling the sprites towards the old pose
    // when tabs are switched quickly.
    tab_->stopAllActions();
    icon_->stopAllActions();
    if (!animated) {
        tab_->setPosition(tabAt);
        icon_->setPosition(iconAt);
        icon_->setColor(tint);
        return;
    }
    tab_->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.4f, tabAt), 0.7f));
    icon_->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.35f, iconAt), 0.7f));
    icon_->runAction(engine::TintTo::create(0.15f, tint));
}
