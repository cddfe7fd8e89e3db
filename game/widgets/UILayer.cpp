/*
 * Sets up a page that swallows touches, and builds its background, title and back button only when
 * a getter first asks for them. init has to run before the title getter, because it makes the
 * frame the title is sized from. The three pieces hang on the layer itself, not on the frame, and
 * each getter keeps its node, so later calls return it with whatever the page has changed.
 */
#include "game/widgets/UILayer.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kTitleFont = "fonts/arial_narrow_7.ttf";
}

UILayer* UILayer::create() { return engine::createRef<UILayer>(); }

bool UILayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();

    frame_ = node_fit::createPortraitFrame(layer);
    addChild(frame_);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

bool UILayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

engine::Sprite* UILayer::getBg() {
    if (bg_) return bg_;
    const engine::Size layer = getContentSize();
    bg_ = engine::Sprite::create();
    bg_->setTextureRect({0, 0, layer.width, layer.height});
    bg_->setColor({52, 195, 231});
    bg_->setAnchorPoint({0.5f, 0.5f});
    bg_->setPosition(0.5f * layer.width, 0.5f * layer.height);
    addChild(bg_, 0);
    return bg_;
}

engine::Label* UILayer::getTitleLabel() {
    if (titleLabel_) return titleLabel_;
    const engine::Size layer = getContentSize();
    titleLabel_ =
        engine::Label::createWithTTF("TITLE X", kTitleFont, SpaceDirector::getInstance()->getScaledFontSize(30));
    // Brings the title to 3% of the frame's height whatever the font size gave: 30 in a frame 1000
    // high. Text set later keeps this scale.
    titleLabel_->setScale(node_fit::scaleToHeight(titleLabel_, 0.03f * frame_->getContentSize().height));
    titleLabel_->setAnchorPoint({0.5f, 0.55f});
    titleLabel_->setPosition(0.5f * layer.width, 0.945f * layer.height);
    titleLabel_->setColor(engine::Color3B::WHITE);
    titleLabel_->setOpacity(255);
    addChild(titleLabel_, 1);
    return titleLabel_;
}

VXButton* UILayer::getBackButton() {
    if (backButton_) return backButton_;
    const engine::Size layer = getContentSize();
    backButton_ = VXButton::createWithImage("buttons/back_button.png");
    // Half the button's width is added to the 5% margin: on a layer 1000 wide, a button 80 wide
    // gets x = 50 + 40 = 90.
    backButton_->setPosition(0.05f * layer.width + 0.5f * backButton_->getBoundingBox().size.width,
                             0.95f * layer.height);
    backButton_->setTouchAreaScale(4.5f);
    addChild(backButton_, 1);
    return backButton_;
}
