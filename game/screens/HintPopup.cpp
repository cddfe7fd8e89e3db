/*
 * Builds a popup over a dimmed layer and keeps it invisible until showPopup runs. The title, the
 * button and the added pictures are children of the popup picture and laid out in its unscaled
 * size, so one scale action makes them all grow together.
 */
#include "game/screens/HintPopup.h"

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
}

bool HintPopup::init(const Look& look) {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();

    dimmer_ = engine::LayerColor::create({0, 0, 0, 255});
    // Replaces the full alpha of the colour above; showPopup later fades to 120 of 255, a little
    // under half dark.
    dimmer_->setOpacity(0);
    addChild(dimmer_);

    // Only a size: the frame places the popup and draws nothing itself.
    frame_ = node_fit::createPortraitFrame(layer);
    addChild(frame_);
    const engine::Size frame = frame_->getContentSize();

    popup_ = engine::Sprite::create(look.picture);
    popup_->setPosition(0.5f * frame.width, 0.5f * frame.height);
    // At scale 0 the picture and all its children are invisible until showPopup.
    popup_->setScale(0);
    frame_->addChild(popup_);
    const engine::Size popup = popup_->getContentSize();

    titleLabel_ = engine::Label::createWithTTF(look.title, kFont, SpaceDirector::getInstance()->getScaledFontSize(30));
    titleLabel_->setColor(engine::Color3B::WHITE);
    titleLabel_->setScale(node_fit::scaleToWidth(titleLabel_, 0.3f * popup.width));
    titleLabel_->setPosition(0.5f * popup.width, look.titleY * popup.height);
    popup_->addChild(titleLabel_, 1);

    button_ = VXButton::createWithImage(look.button);
    // As tall as 0.235 of the popup's width: a large target for the one thing to do.
    button_->setScale(node_fit::scaleToHeight(button_, 0.235f * popup.width));
    button_->setPosition(0.5f * popup.width, look.buttonY * popup.height);
    popup_->addChild(button_, 1);

    auto* claimAll = engine::EventListenerTouchOneByOne::create();
    claimAll->setSwallowTouches(true);
    // Claims touches whether or not showPopup has run. The button is drawn in front of the layer,
    // so it is asked before this listener.
    claimAll->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(claimAll, this);
    return true;
}

// Added at order 0, the picture stays under the title and the button, which have order 1, even
// though it comes later.
engine::Sprite* HintPopup::addPicture(const std::string& fileName, float widthShare, float x, float y) {
    const engine::Size popup = popup_->getContentSize();
    engine::Sprite* picture = engine::Sprite::create(fileName);
    picture->setScale(node_fit::scaleToWidth(picture, widthShare * popup.width));
    picture->setPosition(x * popup.width, y * popup.height);
    popup_->addChild(picture);
    return picture;
}

void HintPopup::showPopup() {
    dimmer_->runAction(engine::FadeTo::create(0.35f, 120));
    // A picture 500 wide in a frame 1000 wide ends at scale 1.7.
    const float scale = node_fit::scaleToWidth(popup_, 0.85f * frame_->getContentSize().width);
    popup_->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.8f, scale), 0.7f));
}
