/*
 * Draws a result row from three children built on demand: the field, the discipline's icon and the
 * score text. The row's size has to be set before any of them is requested, since each is laid out
 * from it. setType() then picks and fits the icon, and animate() pops field and icon in using the
 * scale setType() stored.
 */
#include "game/screens/ResultsIcon.h"

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/screens/MenuActions.h"
#include "game/widgets/NodeFit.h"

namespace {

// Indexed directly by ITEM_SKILL, so the order has to follow the enum's values.
constexpr const char* kIcons[] = {"universal/running_icon.png", "universal/hurdles_icon.png",
                                  "universal/javelin_icon.png", "universal/long_jump_icon.png"};

using menu_actions::after;

}  // namespace

ResultsIcon* ResultsIcon::createWithSize(const engine::Size& size) {
    auto* icon = engine::createRef<ResultsIcon>();
    if (icon) icon->setContentSize(size);
    return icon;
}

engine::Sprite* ResultsIcon::getBg() {
    if (bg_) return bg_;
    const engine::Size size = getContentSize();
    bg_ = engine::Sprite::create("universal/result_field.png");
    bg_->setScale(node_fit::scaleToHeight(bg_, size.height));
    bg_->setPosition(0.5f * size.width, 0.5f * size.height);
    bg_->setVisible(false);
    addChild(bg_);
    return bg_;
}

engine::Sprite* ResultsIcon::getIconSprite() {
    if (icon_) return icon_;
    icon_ = engine::Sprite::create(kIcons[0]);
    addChild(icon_, 1);
    return icon_;
}

engine::Label* ResultsIcon::getscoreLabel() {
    if (score_) return score_;
    const engine::Size size = getContentSize();
    score_ = engine::Label::createWithTTF("10.00", "fonts/arial_narrow_7.ttf",
                                          SpaceDirector::getInstance()->getScaledFontSize(40));
    // The scale is fitted to the sample text and kept when the string changes, so a longer result
    // grows to the right from its left anchor.
    score_->setScale(node_fit::scaleToHeight(score_, 0.45f * size.height));
    score_->setAnchorPoint({0, 0.5f});
    score_->setPosition(0.4f * size.width, 0.45f * size.height);
    score_->setColor(engine::Color3B::BLACK);
    addChild(score_, 1);
    return score_;
}

void ResultsIcon::setType(ITEM_SKILL type) {
    // Guards the kIcons lookup; a type out of range leaves the row unchanged.
    if (type < ITEM_SKILL_RUNNING || type > ITEM_SKILL_LONG_JUMP) return;
    type_ = type;
    const engine::Size size = getContentSize();
    engine::Sprite* icon = getIconSprite();
    icon->setTexture(kIcons[type]);
    // Measured again after each texture change, as pictures may differ in size. In a row 100 high
    // the icon is 85 high, with 7.5 left free beside, above and below it.
    iconScale_ = node_fit::scaleToHeight(icon, 0.85f * size.height);
    icon->setScale(iconScale_);
    icon->setPosition(0.075f * size.height + 0.5f * icon->getBoundingBox().size.width, 0.5f * size.height);
    getBg()->setVisible(true);
    getscoreLabel();
}

// Each stage schedules the next, and `delay` counts only for stage 0. With a delay of 0.1 s the
// field starts at 0.1 s and the icon at 0.25 s, while the field is still springing. Call setType()
// first, or iconScale_ is still 1.
void ResultsIcon::animate(int stage, float delay) {
    if (stage == 0) {
        getIconSprite()->setVisible(false);
        getBg()->setVisible(false);
        runAction(after(delay, [this] { animate(1, 0); }));
    } else if (stage == 1) {
        menu_actions::popIn(getBg(), node_fit::scaleToHeight(getBg(), getContentSize().height), 0.7f, 1.4f);
        runAction(after(0.15f, [this] { animate(2, 0); }));
    } else if (stage == 2) {
        menu_actions::popIn(getIconSprite(), iconScale_, 0.75f, 1.5f);
    }
}
