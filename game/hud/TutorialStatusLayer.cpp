/*
 * Builds the tutorial's bands, instruction, skip button and tap rings once, hidden where they must
 * wait, and then only moves, fades or re-adds them as the lesson calls for it. The bands and the
 * skip button are placed by the layer's size, the message and the rings by the portrait box. Each
 * show or hide call first stops what its target was running, so calls may come in quick
 * succession. The rings are a small pool: a generator action on the layer asks for one at a time,
 * and a ring without a parent is free.
 */
#include "game/hud/TutorialStatusLayer.h"

#include <algorithm>
#include <utility>

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"
#include "game/widgets/TextInk.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr const char* kShade = "tutorial/shade_transparent.png";
constexpr const char* kMessageField = "tutorial/message_field.png";
constexpr const char* kTapRing = "tutorial/click_here.png";
// Above the message field (1) and the "Don't tap yet" label (0), the other children of the box.
constexpr int kRingZOrder = 88;

}  // namespace

TutorialStatusLayer* TutorialStatusLayer::create() { return engine::createRef<TutorialStatusLayer>(); }

bool TutorialStatusLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();
    auto space = SpaceDirector::getInstance();

    // Only a size: the box places the message and the rings and draws nothing itself.
    tutorialBox_ = node_fit::createPortraitFrame(layer);
    // Over the bands, so that the message and the rings are not darkened by them.
    addChild(tutorialBox_, 1);
    const engine::Size box = tutorialBox_->getContentSize();

    // Both bands start half off the screen and transparent.
    topShade_ = engine::Sprite::create(kShade);
    topShade_->setScale(node_fit::scaleToWidth(topShade_, layer.width));
    topShade_->setPosition(0.5f * layer.width, layer.height);
    topShade_->setOpacity(0);
    addChild(topShade_);
    bottomShade_ = engine::Sprite::create(kShade);
    // Both bands use the same picture, so the top one's scale fits the bottom one too; the flip
    // turns it to face the other edge.
    bottomShade_->setScale(topShade_->getScaleX());
    bottomShade_->setFlippedY(true);
    bottomShade_->setPosition(0.5f * layer.width, 0);
    bottomShade_->setOpacity(0);
    addChild(bottomShade_);

    // The field only frames the instruction: it stays fully transparent.
    messageField_ = engine::Sprite::create(kMessageField);
    messageField_->setScale(node_fit::scaleToWidth(messageField_, 0.5f * box.width));
    messageField_->setPosition(0.5f * box.width, 0.325f * box.height);
    messageField_->setOpacity(0);
    tutorialBox_->addChild(messageField_, 1);

    const engine::Size field = messageField_->getContentSize();
    messageLabel_ = engine::Label::createWithTTF("HOLD TO CHARGE", kFont, space->getScaledFontSize(60));
    // White with a dark border, so that it also reads where the band has faded into
    // the bright grass.
    applyInk(messageLabel_, {engine::Color3B::WHITE, true, {24, 24, 32}});
    // The text shows and hides through the label's own opacity; the field's is never raised.
    messageLabel_->setOpacity(0);
    // The label is a child of the field, so its size and place are in the field's unscaled units.
    messageLabel_->setScale(node_fit::scaleToHeight(messageLabel_, 0.45f * field.height));
    messageLabel_->setPosition(0.5f * field.width, 0.425f * field.height);
    messageField_->addChild(messageLabel_);

    const engine::Size skipSize{0.075f * layer.width, 0.05f * layer.width};
    skipButton = VXButton::createWithTTF(skipSize, "SKIP", kFont, space->getScaledFontSize(50));
    engine::Label* skipLabel = skipButton->getLabel();
    skipLabel->setScale(node_fit::scaleToWidth(skipLabel, skipSize.width));
    // White with a dark border: it reads on the dark band and on the day sky alike (black
    // vanished into the band).
    applyInk(skipLabel, {engine::Color3B::WHITE, true, {24, 24, 32}});
    // The right edge stays 0.05 of the width from the screen's: on a layer 1000 wide the button is
    // 75 wide, its centre at 912.5 and its right edge at 950.
    skipButton->setPosition(layer.width - 0.05f * layer.width - 0.5f * skipSize.width, 0.95f * layer.height);
    skipButton->setTouchAreaScale(2);
    skipButton->setUnactiveAfterTouch(true);
    addChild(skipButton);

    // A ring shrinks toward the spot to tap while it fades in, holds and fades out.
    for (TapRing& ring : rings_) {
        // The pool holds its own reference to the sprite and to the pulse, so both outlive the
        // ring's removal from the box and can be used again.
        ring.sprite = engine::Sprite::create(kTapRing);
        ring.sprite->setPosition(0.5f * box.width, 0.21f * box.height);
        // The two halves last equally long: the fades and the hold add up to 0.5 + 0.8 + 0.5 = 1.8
        // s, the time of the shrinking.
        auto* pulse = engine::Spawn::create(
            engine::ScaleTo::create(1.8f, node_fit::scaleToWidth(ring.sprite.get(), 0.05f * box.width)),
            engine::Sequence::create(engine::FadeTo::create(0.5f, 255), engine::DelayTime::create(0.8f),
                                     engine::FadeTo::create(0.5f, 0)));
        // Removing itself at the end is also what marks the ring as free, since addTapRing() looks
        // for one without a parent.
        ring.pulse = engine::Sequence::create(engine::EaseInOut::create(pulse, 2.5f), engine::RemoveSelf::create());
    }
    return true;
}

void TutorialStatusLayer::moveBands(float topY, float bottomY, uint8_t opacity, float duration, float rate,
                                    bool animated) {
    const float x = 0.5f * getContentSize().width;
    const std::pair<engine::Sprite*, float> bands[] = {{topShade_, topY}, {bottomShade_, bottomY}};
    for (const auto& [band, y] : bands) {
        // A slide still under way would go on pulling the band to its old place, also after a jump
        // without animation.
        band->stopAllActions();
        if (animated) {
            band->runAction(engine::EaseOut::create(engine::Spawn::create(engine::MoveTo::create(duration, {x, y}),
                                                                          engine::FadeTo::create(duration, opacity)),
                                                    rate));
        } else {
            band->setPosition(x, y);
            band->setOpacity(opacity);
        }
    }
}

void TutorialStatusLayer::enableBlackLines(bool animated) {
    const float layerHeight = getContentSize().height;
    // Half a band's height in from each edge, measured with its scale: on a layer 1000 high with
    // bands 200 high the centres go to 900 and 100.
    moveBands(layerHeight - 0.5f * topShade_->getBoundingBox().size.height,
              0.5f * bottomShade_->getBoundingBox().size.height, 255, 0.2f, 1.8f, animated);
}

void TutorialStatusLayer::disableBlackLines(bool animated) {
    // The centres return to the edges, as init() left them; the half still on the screen is hidden
    // by the opacity of 0.
    moveBands(getContentSize().height, 0, 0, 0.5f, 2.6f, animated);
}

void TutorialStatusLayer::enable_tutorial_message_text(const std::string& text, bool animated) {
    // The scale from init() is kept, so a longer text comes out wider, not smaller.
    messageLabel_->setString(text);
    // Without this a fade-out begun for the previous text would carry on and hide the new one.
    messageLabel_->stopAllActions();
    if (animated) {
        messageLabel_->runAction(engine::EaseOut::create(engine::FadeTo::create(0.5f, 255), 2.6f));
    } else {
        messageLabel_->setOpacity(255);
    }
}

void TutorialStatusLayer::disable_tutorial_message_text(bool animated) {
    messageLabel_->stopAllActions();
    if (animated) {
        messageLabel_->runAction(engine::EaseOut::create(engine::FadeTo::create(0.5f, 0), 2.6f));
    } else {
        messageLabel_->setOpacity(0);
    }
}

void TutorialStatusLayer::enable_tap_effect() {
    // A repeated call restarts the one generator; two side by side would double the rate of the
    // rings.
    stopActionByTag(kTapEffectActionTag);
    // The wait comes first, so the first ring appears 0.4 s after the call.
    auto* generator = engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(0.4f), engine::CallFunc::create([this] { addTapRing(); })));
    generator->setTag(kTapEffectActionTag);
    runAction(generator);
}

// The pulses run on the ring sprites, not on the layer, so stopping the generator leaves them
// alone.
void TutorialStatusLayer::disable_tap_effect() { stopActionByTag(kTapEffectActionTag); }

void TutorialStatusLayer::addTapRing() {
    auto idle =
        std::find_if(rings_.begin(), rings_.end(), [](const TapRing& ring) { return !ring.sprite->getParent(); });
    // With 1.8 s a ring and a start every 0.4 s, at most about five overlap, so one of the six is
    // normally free.
    if (idle == rings_.end()) return;  // all on screen: the next turn comes soon
    engine::Sprite* ring = idle->sprite.get();
    // The last pulse left the ring at 0.05 of the box's width; each turn has to start again,
    // transparent and at 0.3.
    ring->setOpacity(0);
    ring->setScale(node_fit::scaleToWidth(ring, 0.3f * tutorialBox_->getContentSize().width));
    tutorialBox_->addChild(ring, kRingZOrder);
    ring->runAction(idle->pulse.get());
}

// A tap in the first 0.4 s after a label adds nothing; after that the tag is cleared,
// so the next tap shows a second label while the first fades.
void TutorialStatusLayer::show_dont_tap_now() {
    if (tutorialBox_->getChildByTag(kDontTapNowTag)) return;
    const engine::Size box = tutorialBox_->getContentSize();
    engine::Label* label =
        engine::Label::createWithTTF("Don't tap yet", kFont, SpaceDirector::getInstance()->getScaledFontSize(50));
    label->setColor(engine::Color3B::WHITE);
    label->setOpacity(255);
    label->setScale(node_fit::scaleToWidth(label, 0.3f * box.width));
    label->setPosition(0.5f * box.width, 0.6f * box.height);
    // The tag is what the check at the top finds.
    tutorialBox_->addChild(label, 0, kDontTapNowTag);
    // This takes 0.4 + 0.4 + 0.2 = 1 s, as long as the rise beside it, so the label is removed
    // just when it has become invisible.
    auto* fade = engine::Sequence::create(engine::DelayTime::create(0.4f),
                                          engine::CallFuncN::create([](engine::Node* node) { node->setTag(0); }),
                                          engine::DelayTime::create(0.4f), engine::FadeTo::create(0.2f, 0));
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(1.0f, {0.5f * box.width, 0.65f * box.height}), fade),
        engine::RemoveSelf::create()));
}
