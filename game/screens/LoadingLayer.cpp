/*
 * Covers the layer with a dim colour, a field with a text and an endlessly turning spinner, and
 * claims all touches. Everything is set up in init from the given type; nothing here ends the
 * overlay, so whoever shows it has to remove it.
 */
#include "game/screens/LoadingLayer.h"

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/LayerColor.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
// About a quarter of full opacity, so the game stays visible behind.
constexpr uint8_t kDimAlpha = 65;
const engine::Color3B kLabelGrey{121, 121, 121};
}  // namespace

LoadingLayer* LoadingLayer::createWithType(LOADING_TYPE type) { return engine::createRef<LoadingLayer>(type); }

const char* LoadingLayer::textFor(LOADING_TYPE type) {
    // Every value other than the gift type gets the general text.
    return type == LOADING_PREPARING_GIFT ? "PREPARING GIFT..." : "PROCESSING...";
}

bool LoadingLayer::init(LOADING_TYPE type) {
    if (!engine::Layer::init()) return false;
    type_ = type;
    const engine::Size layer = getContentSize();

    // Every touch, first finger or not, stops here.
    gesture_ = std::make_unique<VXGesture>(this);
    gesture_->setTouchBeganCallback([](engine::Touch*, engine::Event*) { return true; });
    auto* others = engine::EventListenerTouchOneByOne::create();
    others->setSwallowTouches(true);
    others->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(others, this);

    addChild(engine::LayerColor::create({0, 0, 0, kDimAlpha}, layer.width, layer.height));

    field_ = engine::Sprite::create("loading/spinner_field.png");
    field_->setScale(node_fit::scaleToWidth(field_, 0.6f * layer.width));
    field_->setPosition(0.5f * layer.width, 0.5f * layer.height);
    addChild(field_);
    const engine::Size field = field_->getContentSize();

    spinner_ = engine::Sprite::create("loading/spinner.png");
    // Sizes and places from here on are in the field's unscaled units, because the spinner and the
    // label take on its scale.
    spinner_->setScale(node_fit::scaleToWidth(spinner_, 0.15f * field.width));
    spinner_->setPosition(0.5f * field.width, 0.35f * field.height);
    // 40 degrees each 0.1 s makes a full turn in 0.9 s.
    spinner_->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 40)));
    field_->addChild(spinner_);

    label_ = engine::Label::createWithTTF(textFor(type), "fonts/FV_Almelo.ttf",
                                          SpaceDirector::getInstance()->getScaledFontSize(50));
    label_->setColor(kLabelGrey);
    // Both texts are fitted to the same width, so the longer one comes out lower in height.
    label_->setScale(node_fit::scaleToWidth(label_, 0.45f * field.width));
    label_->setPosition(0.5f * field.width, 0.75f * field.height);
    field_->addChild(label_);
    return true;
}
