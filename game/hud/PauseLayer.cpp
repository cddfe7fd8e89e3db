/*
 * Builds the pause menu and runs its way in and out. After the strip and the buttons are made,
 * three lists hold each moving node, its shown place and its hidden place under the same index.
 * Entering and leaving both walk these lists and use the index for the delay as well. Leaving ends
 * in remove_me, which gives up the touches and takes the layer away a second later. The lists are
 * filled in init, so the animations need it to have succeeded.
 */
#include "game/hud/PauseLayer.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/RefPtr.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
// Out of 255, so the background ends up about 69 percent opaque.
constexpr uint8_t kDimmed = 175;
constexpr float kFadeSeconds = 0.15f;
// With four nodes the last one starts after 0.3 s and, at 0.5 s a move, is done after 0.8 s.
constexpr float kStagger = 0.1f;
constexpr float kMoveSeconds = 0.5f;
// How long the layer stays, letting touches through, once it has been let go.
constexpr float kRemoveAfter = 1.0f;

// Positions are shares of the button content's width, measured to the centres of the label and the
// arrow.
struct ButtonLook {
    const char* text;
    float labelX;
    float arrowX;  // negative: no arrow
    bool arrowFlipped;
};

// The button's rounded ends and the gap to the arrow, as shares of its width.
constexpr float kEndMargin = 0.08f;
constexpr float kArrowGap = 0.02f;

// A wide text shrinks about its centre to stay clear of the arrow and of the
// button's rounded ends.
void fitBesideArrow(engine::Label* label, const engine::Sprite* arrow, float width) {
    // Works on positions and scales already set, so it must run after the label and the arrow are
    // placed. Take a width of 100, a label at 45 and an arrow from 75 to 85: the room runs from 8
    // to 73, the smaller half is 28, and a label with a half width of 35 is scaled by 0.8.
    float left = kEndMargin * width, right = (1 - kEndMargin) * width;
    if (arrow) {
        const engine::Rect box = arrow->getBoundingBox();
        // The arrow limits only the side it stands on; the other side keeps the margin of the
        // rounded end.
        if (box.getMidX() < label->getPositionX()) {
            left = box.getMaxX() + kArrowGap * width;
        } else {
            right = box.getMinX() - kArrowGap * width;
        }
    }
    // The label stays centred on its position, so the narrower side decides.
    const float halfRoom = std::min(label->getPositionX() - left, right - label->getPositionX());
    const float halfWidth = 0.5f * label->getBoundingBox().size.width;
    // A label that fits is never enlarged. Room of zero or less is ignored, since it would make
    // the scale zero or negative.
    if (halfWidth > halfRoom && halfRoom > 0) label->setScale(label->getScale() * halfRoom / halfWidth);
}

// The looks are static, so the returned pointers stay valid after the call. A value that names no
// button gives null, which createButton checks before it creates anything.
const ButtonLook* lookOf(pause_buttons type) {
    static const ButtonLook kResume{"RESUME", 0.45f, 0.8f, false};
    static const ButtonLook kMainMenu{"MAIN MENU", 0.55f, 0.15f, true};
    static const ButtonLook kHowToPlay{"HOW TO PLAY", 0.5f, -1, false};
    switch (type) {
        case PAUSE_BUTTON_RESUME: return &kResume;
        case PAUSE_BUTTON_MAIN_MENU: return &kMainMenu;
        case PAUSE_BUTTON_HOW_TO_PLAY: return &kHowToPlay;
        default: return nullptr;
    }
}
}  // namespace

PauseLayer* PauseLayer::create() { return engine::createRef<PauseLayer>(); }

bool PauseLayer::init() {
    if (!UILayer::init()) return false;
    engine::Sprite* bg = getBg();
    bg->setColor(engine::Color3B::BLACK);
    // Starts transparent so that the fade to the dimmed value is seen from the beginning.
    bg->setOpacity(0);
    bg->runAction(engine::FadeTo::create(kFadeSeconds, kDimmed));
    frame_->setLocalZOrder(1);

    buildTitleStrip();
    resumeButton = createButton(PAUSE_BUTTON_RESUME);
    mainMenuButton = createButton(PAUSE_BUTTON_MAIN_MENU);
    howToPlayButton = createButton(PAUSE_BUTTON_HOW_TO_PLAY);
    // Comes last because it measures the strip and the buttons to find their hidden places.
    placeAnimatedNodes();
    return true;
}

// A yellow band across the whole screen with "PAUSED" on it.
void PauseLayer::buildTitleStrip() {
    const engine::Size frame = frame_->getContentSize();
    titleStrip_ = engine::Sprite::create();
    // The width is the layer's and not the frame's, so the band reaches past the frame on a wider
    // screen. The sprite has no picture, and this rectangle is what gives it a size.
    titleStrip_->setTextureRect({0, 0, getContentSize().width, 0.1f * frame.height});
    titleStrip_->setColor({255, 255, 18});
    frame_->addChild(titleStrip_);

    const engine::Size strip = titleStrip_->getContentSize();
    engine::Label* title =
        engine::Label::createWithTTF("PAUSED", kFont, SpaceDirector::getInstance()->getScaledFontSize(90));
    title->setColor({57, 44, 85});
    title->setScale(node_fit::scaleToHeight(title, 0.56f * strip.height));
    title->setPosition(0.5f * strip.width, 0.425f * strip.height);
    titleStrip_->addChild(title);
}

VXButton* PauseLayer::createButton(pause_buttons type) {
    const ButtonLook* look = lookOf(type);
    if (!look) return nullptr;
    const engine::Size frame = frame_->getContentSize();
    VXButton* button = VXButton::createWithImage("universal/long_button_0.png");
    button->setScale(node_fit::scaleToWidth(button, 0.5f * frame.width));
    engine::Sprite* content = button->getContentSprite();
    content->setColor({255, 252, 56});
    frame_->addChild(button);

    // The label and the arrow are children of the content sprite, so they are measured in its
    // unscaled size and follow the button's scale by themselves.
    const engine::Size size = content->getContentSize();
    engine::Label* label =
        engine::Label::createWithTTF(look->text, kFont, SpaceDirector::getInstance()->getScaledFontSize(50));
    label->setColor({210, 79, 79});
    label->setScale(node_fit::scaleToHeight(label, 0.56f * size.height));
    label->setPosition(look->labelX * size.width, 0.425f * size.height);
    content->addChild(label);

    engine::Sprite* arrow = engine::Sprite::create("universal/button_arrow.png");
    arrow->setScale(node_fit::scaleToHeight(arrow, 0.5f * size.height));
    arrow->setFlippedX(look->arrowFlipped);
    arrow->setPosition(look->arrowX * size.width, 0.5f * size.height);
    // A button without an arrow still gets the node, only hidden. The fit below is then given
    // null, so the label may use all the room between the rounded ends.
    arrow->setVisible(look->arrowX >= 0);
    content->addChild(arrow);

    fitBesideArrow(label, look->arrowX >= 0 ? arrow : nullptr, size.width);
    // This button has colours of its own, which replace the ones set above.
    if (type == PAUSE_BUTTON_HOW_TO_PLAY) {
        content->setColor({57, 184, 255});
        label->setColor(engine::Color3B::WHITE);
    }
    return button;
}

// Each node starts at its hidden place: the strip above the frame, the buttons
// just beyond the screen's left edge, wherever the frame sits on the screen.
void PauseLayer::placeAnimatedNodes() {
    const engine::Size frame = frame_->getContentSize();
    // The part of the screen on each side of the frame, taking the frame to be centred. For a
    // layer 1200 wide and a frame 800 wide it is 200, so the screen's left edge lies at -200 in
    // the frame.
    const float margin = 0.5f * (getContentSize().width - frame.width);
    // The strip must stay first, because the loop below treats the entries from index 1 on as
    // buttons. The order is also the order in which they move.
    animatedNodes_ = {titleStrip_, resumeButton, mainMenuButton, howToPlayButton};
    shownPositions_ = {{0.5f * frame.width, 0.85f * frame.height},
                       {0.5f * frame.width, 0.56f * frame.height},
                       {0.5f * frame.width, 0.44f * frame.height},
                       {0.5f * frame.width, 0.25f * frame.height}};
    hiddenPositions_.clear();
    // In a frame 1000 high with a strip 100 high the centre goes to 1100, so the strip's lower
    // edge is 50 above the frame.
    hiddenPositions_.push_back({0.5f * frame.width, frame.height + titleStrip_->getContentSize().height});
    for (size_t i = 1; i < animatedNodes_.size(); ++i) {
        // With a margin of 200 and a button 400 wide the centre goes to -400, which puts its right
        // edge exactly on the screen's left edge. The height is already the final one, so the
        // button moves only sideways.
        const float halfWidth = 0.5f * animatedNodes_[i]->getBoundingBox().size.width;
        hiddenPositions_.push_back({-halfWidth - margin, shownPositions_[i].y});
    }
    for (size_t i = 0; i < animatedNodes_.size(); ++i) animatedNodes_[i]->setPosition(hiddenPositions_[i]);
}

void PauseLayer::animateOnEnter() {
    for (size_t i = 0; i < animatedNodes_.size(); ++i) {
        animatedNodes_[i]->runAction(engine::Sequence::create(
            engine::DelayTime::create(kStagger * static_cast<float>(i)),
            engine::EaseElasticOut::create(engine::MoveTo::create(kMoveSeconds, shownPositions_[i]), 1.0f)));
    }
}

void PauseLayer::animateOnExit(std::function<void()> done) {
    // The nodes need 0.8 s to leave, so this delay keeps the background dimmed while they move.
    getBg()->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeTo::create(kFadeSeconds, 0)));
    const size_t last = animatedNodes_.size() - 1;
    for (size_t i = 0; i < animatedNodes_.size(); ++i) {
        auto* out = engine::Sequence::create(
            engine::DelayTime::create(kStagger * static_cast<float>(i)),
            engine::EaseElasticInOut::create(engine::MoveTo::create(kMoveSeconds, hiddenPositions_[i]), 1.0f));
        // The last node has the longest delay and all moves take equally long, so its end is the
        // end of the whole exit. Hanging the callback on it alone makes it run once.
        if (i == last) {
            out = engine::Sequence::create(out, engine::CallFunc::create([this, done] {
                                               engine::RefPtr<PauseLayer> keep(this);  // `done` may remove the layer
                                               // An empty callback is allowed and skipped. The
                                               // removal follows in either case.
                                               if (done) done();
                                               remove_me();
                                           }));
        }
        animatedNodes_[i]->runAction(out);
    }
}

void PauseLayer::remove_me() {
    // Given up at once and not at the removal, so the player can touch what lies below during the
    // layer's last second.
    touchBegan_ = false;
    getBg()->runAction(engine::FadeTo::create(kFadeSeconds, 0));
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveAfter), engine::RemoveSelf::create()));
}

bool PauseLayer::onTouchBegan(engine::Touch*, engine::Event*) { return touchBegan_; }
