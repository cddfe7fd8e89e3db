/*
 * Builds a message card over the darkened game and takes it away again. While open_ is true the
 * layer claims touches; remove_me clears that flag first, so the game can be touched again while
 * the layer waits out its last second. The card hangs on the frame, and its button, icon and text
 * hang on the card, so hiding the card hides them all.
 */
#include "game/screens/AllItemsUnlockedLayer.h"

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

AllItemsUnlockedLayer* AllItemsUnlockedLayer::create() { return engine::createRef<AllItemsUnlockedLayer>(); }

bool AllItemsUnlockedLayer::init() {
    if (!UILayer::init()) return false;
    const engine::Size frame = getFrame()->getContentSize();

    // The message stands over the dimmed game.
    getFrame()->setLocalZOrder(1);
    engine::Sprite* dim = getBg();
    dim->setColor(engine::Color3B::BLACK);
    dim->setOpacity(0);
    // The backdrop stops at 175 of 255, about 69 percent, so the game stays faintly visible behind
    // the card.
    dim->runAction(engine::FadeTo::create(0.15f, 175));

    field_ = engine::Sprite::create("allitemsunlocked/message_field.png");
    field_->setPosition(0.5f * frame.width, 0.55f * frame.height);
    field_->setScale(0);
    field_->runAction(engine::EaseElasticOut::create(
        engine::ScaleTo::create(0.35f, node_fit::scaleToWidth(field_, 0.9f * frame.width)), 1));
    getFrame()->addChild(field_, 1);
    // This is the unscaled size, so the children can be laid out while the card itself still
    // stands at scale 0; they then grow with it.
    const engine::Size fieldSize = field_->getContentSize();

    closeButton_ = VXButton::createWithImage("allitemsunlocked/close_button.png");
    closeButton_->setScale(node_fit::scaleToWidth(closeButton_, 0.15f * fieldSize.width));
    closeButton_->setPosition(0.95f * fieldSize.width, 0.915f * fieldSize.height);
    field_->addChild(closeButton_, 1);

    dressingIcon_ = engine::Sprite::create("allitemsunlocked/dressing_icon.png");
    dressingIcon_->setScale(node_fit::scaleToHeight(dressingIcon_, 0.45f * fieldSize.height));
    dressingIcon_->setPosition(0.185f * fieldSize.width, 0.55f * fieldSize.height);
    field_->addChild(dressingIcon_);

    label_ = engine::Label::createWithTTF("ALL ITEMS UNLOCKED.\nMORE COMING SOON!", "fonts/arial_narrow_7.ttf",
                                          SpaceDirector::getInstance()->getScaledFontSize(80), {},
                                          engine::TextHAlignment::CENTER);
    label_->setScale(node_fit::scaleToWidth(label_, 0.575f * fieldSize.width));
    label_->setPosition(0.615f * fieldSize.width, 0.465f * fieldSize.height);
    field_->addChild(label_);
    return true;
}

bool AllItemsUnlockedLayer::onTouchBegan(engine::Touch*, engine::Event*) { return open_; }

void AllItemsUnlockedLayer::remove_me() {
    open_ = false;
    field_->setVisible(false);
    getBg()->runAction(engine::FadeTo::create(0.15f, 0));
    // The wait must outlast the 0.15 s backdrop fade, which would be cut short if the layer left
    // the tree sooner.
    runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::RemoveSelf::create()));
}
