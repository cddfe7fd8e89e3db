/*
 * Builds a modal question and lets its owner choose the wording. init() stacks the nodes from the
 * outside in: a touch listener, a frame, a dimming layer, then the popup, which holds the title
 * and both buttons. The popup must exist before the buttons, since makeAnswerButton() reads its
 * size and attaches to it. setType() later changes only the title's text, so it needs a finished
 * init().
 */
#include "game/hud/ExitLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/LayerColor.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color3B kTextColor{210, 79, 79};
constexpr int kOnTop = 10;

engine::Label* dialogLabel(const char* text) {
    engine::Label* label =
        engine::Label::createWithTTF(text, kFont, SpaceDirector::getInstance()->getScaledFontSize(50),
                                     engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setColor(kTextColor);
    return label;
}
}  // namespace

ExitLayer* ExitLayer::create() { return engine::createRef<ExitLayer>(); }

bool ExitLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();

    // Claiming and swallowing each touch that arrives here keeps it from the listeners behind the
    // dialog.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    frame_ = node_fit::createPortraitFrame(layer);
    frame_->setOpacity(0);
    addChild(frame_, kOnTop);

    engine::LayerColor* dimming = engine::LayerColor::create({0, 0, 0, 120});
    // This replaces the 120 alpha given at creation, so the dimming starts clear and fades up to
    // 100.
    dimming->setOpacity(0);
    dimming->runAction(engine::FadeTo::create(0.4f, 100));
    // Added without a z order, so it stays beneath the frame at kOnTop although it is added later.
    addChild(dimming);

    popupSprite_ = engine::Sprite::create("exit/dialog.png");
    popupSprite_->setScale(node_fit::scaleToWidth(popupSprite_, 0.8f * layer.width));
    frame_->addChild(popupSprite_, kOnTop);
    const engine::Size popup = popupSprite_->getContentSize();

    titleLabel_ = dialogLabel("QUIT THE GAME?");
    titleLabel_->setScale(node_fit::scaleToHeight(titleLabel_, 0.15f * popup.height));
    titleLabel_->setPosition(0.5f * popup.width, 0.7f * popup.height);
    popupSprite_->addChild(titleLabel_);

    yesButton_ = makeAnswerButton("YES");
    noButton_ = makeAnswerButton("NO");
    const float yesWidth = yesButton_->getBoundingBox().size.width;
    const float noWidth = noButton_->getBoundingBox().size.width;
    // Bounding boxes give the scaled widths: buttons 200 wide are placed 135 left and right of the
    // popup's middle.
    yesButton_->setPosition(0.5f * popup.width - 0.675f * yesWidth, 0.3f * popup.height);
    noButton_->setPosition(0.5f * popup.width + 0.675f * noWidth, 0.3f * popup.height);

    // Up from below the frame, with a little spring.
    const engine::Size frame = frame_->getContentSize();
    popupSprite_->setPosition(0.5f * frame.width, -0.5f * popupSprite_->getBoundingBox().size.height);
    popupSprite_->runAction(
        engine::EaseElasticOut::create(engine::MoveTo::create(0.4f, {0.5f * frame.width, 0.5f * frame.height}), 1.5f));
    return true;
}

VXButton* ExitLayer::makeAnswerButton(const char* text) {
    VXButton* button = VXButton::createWithImage("exit/button.png");
    // Measured against the popup's unscaled size, because the popup's own scale applies to its
    // children as well.
    button->setScale(node_fit::scaleToHeight(button, 0.3f * popupSprite_->getContentSize().height));
    popupSprite_->addChild(button);
    engine::Sprite* content = button->getContentSprite();
    const engine::Size size = content->getContentSize();
    engine::Label* label = dialogLabel(text);
    label->setScale(node_fit::scaleToHeight(label, 0.55f * size.height));
    label->setPosition(0.5f * size.width, 0.425f * size.height);
    content->addChild(label);
    return button;
}

void ExitLayer::setType(exit_type type) {
    type_ = type;
    if (type == EXIT_QUIT_GAME) titleLabel_->setString("QUIT THE GAME?");
    // The scale chosen in init() for the shorter question stays, so this text is wider at the same
    // letter height.
    if (type == EXIT_TO_MAIN_MENU) titleLabel_->setString("EXIT TO MAIN MENU?");
}
