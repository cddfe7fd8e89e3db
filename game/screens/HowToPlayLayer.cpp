/*
 * Lays out a page with an instruction picture and a replay button on the base layer's frame, over
 * a strip along the bottom of the layer. Everything is placed and scaled in init, which ends by
 * starting the two grow-in actions, so no separate call opens the page.
 */
#include "game/screens/HowToPlayLayer.h"

#include <algorithm>

#include "game/core/SpaceDirector.h"
#include "game/screens/GrowIn.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color3B kButtonYellow{255, 252, 56};
constexpr engine::Color3B kButtonRed{210, 79, 79};

}  // namespace

HowToPlayLayer* HowToPlayLayer::create() { return engine::createRef<HowToPlayLayer>(); }

bool HowToPlayLayer::init() {
    if (!UILayer::init()) return false;
    const engine::Size layer = getContentSize();
    const engine::Size frame = frame_->getContentSize();
    reorderChild(frame_, 1);  // over the background
    getBg();
    getTitleLabel()->setString("HOW TO PLAY");
    getBackButton();

    bottomBars_ = engine::Sprite::create("shop/bottom_bars.png");
    // Width and height are scaled apart: the strip spans the layer at 0.085 of its height,
    // whatever the picture's proportions.
    bottomBars_->setScale(node_fit::scaleToWidth(bottomBars_, layer.width),
                          node_fit::scaleToHeight(bottomBars_, 0.085f * layer.height));
    // Half the scaled height puts the lower edge on the layer's bottom, so this has to follow
    // setScale.
    bottomBars_->setPosition(0.5f * layer.width, 0.5f * bottomBars_->getBoundingBox().size.height);
    addChild(bottomBars_, 1);

    replayButton_ = VXButton::createWithImage("universal/long_button_0.png");
    replayButton_->setScale(node_fit::scaleToWidth(replayButton_, 0.6f * frame.width));
    replayButton_->setPosition(0.5f * frame.width, 0.2f * frame.height);
    engine::Sprite* picture = replayButton_->getContentSprite();
    picture->setColor(kButtonYellow);
    const engine::Size pictureSize = picture->getContentSize();
    engine::Label* label =
        engine::Label::createWithTTF("REPLAY THE TUTORIAL", kFont, SpaceDirector::getInstance()->getScaledFontSize(50));
    label->setColor(kButtonRed);
    label->setScale(node_fit::scaleToWidth(label, 0.8f * pictureSize.width));
    label->setPosition(0.5f * pictureSize.width, 0.425f * pictureSize.height);
    // As a child of the button's picture, the label is sized and placed in the picture's own units
    // and follows its scale.
    picture->addChild(label);
    // Order 10 keeps the button above the instructions, which have order 1.
    frame_->addChild(replayButton_, 10);

    // The picture shows at its own size, unless that would leave the frame or reach
    // the replay button and the title (on the densest screens its pixels are larger).
    instructions_ = engine::Sprite::create("howtoplay/all_instructions_together.png");
    instructions_->setPosition(0.5f * frame.width, 0.575f * frame.height);
    frame_->addChild(instructions_, 1);
    // The smallest of the three limits wins: a picture 1200 by 800 in a frame 1000 by 1500 gets
    // min(1, 0.75, 1.125) = 0.75, and a small one stays at 1.
    const float size = std::min({1.0f, node_fit::scaleToWidth(instructions_, 0.9f * frame.width),
                                 node_fit::scaleToHeight(instructions_, 0.6f * frame.height)});

    screen_actions::growIn(instructions_, size, 0, 0.75f, 1.2f);
    // The button's scale is read as an argument before growIn sets it to 0. Starting 0.25 s later
    // but taking 0.5 s, it finishes together with the picture at 0.75 s.
    screen_actions::growIn(replayButton_, replayButton_->getScale(), 0.25f, 0.5f, 1.0f);
    return true;
}
