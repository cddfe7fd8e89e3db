/*
 * Builds a button from two nodes, so that scaling the visible content for a press leaves the
 * button's own box alone. The factories all end in setContentSize, which sizes and centres the
 * content sprite, making it if none was assigned. Touches arrive through a listener registered in
 * init, while keyPress drives the same scales and callbacks without a finger. The begin, move and
 * end handlers share the hit test in isTouchingButton, and the end handler picks one touch-down
 * callback to run.
 */
#include "game/widgets/VXButton.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Touch.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeShown.h"

VXButton* VXButton::createWithSize(const engine::Size& size) {
    VXButton* button = engine::createRef<VXButton>();
    if (button) button->setContentSize(size);
    return button;
}

VXButton* VXButton::createWithTTF(const engine::Size& size, const std::string& text, const std::string& fontFile,
                                  float fontSize) {
    VXButton* button = createWithSize(size);
    if (!button) return nullptr;
    // Only the content sprite is made transparent here; the label is attached to it afterwards as
    // a child.
    button->getContentSprite()->setOpacity(0);
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
    if (label) button->setLabel(label);
    return button;
}

VXButton* VXButton::createWithImage(const std::string& fileName) {
    VXButton* button = engine::createRef<VXButton>();
    if (!button) return nullptr;
    engine::Sprite* picture = engine::Sprite::create(fileName);
    if (!picture) return nullptr;
    // Must be assigned before setContentSize, which would otherwise find no content sprite and
    // create an empty one beside the picture.
    button->contentSprite_ = picture;
    button->addChild(picture);
    button->setContentSize(picture->getContentSize());
    return button;
}

bool VXButton::init() {
    if (!engine::Sprite::init()) return false;
    setOpacity(0);
    registerTouchListener();
    return true;
}

// The listener's lambdas hold a bare pointer to this button, so they must not outlive it.
VXButton::~VXButton() { engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this); }

void VXButton::registerTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    // Assigned before onTouchCancelled, which copies whatever handler is stored here at that
    // moment.
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // A cancelled touch ends like a lifted finger.
    listener->onTouchCancelled = listener->onTouchEnded;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

engine::Sprite* VXButton::getContentSprite() {
    if (!contentSprite_) {
        contentSprite_ = engine::Sprite::create();
        contentSprite_->setContentSize(buttonSize_);
        contentSprite_->setPosition(buttonSize_.width * 0.5f, buttonSize_.height * 0.5f);
        // The scale setters only store their values while there is no content sprite, so a scale
        // set earlier takes effect here.
        applyRestingScale();
        addChild(contentSprite_);
    }
    return contentSprite_;
}

void VXButton::setContentScale(float scale) {
    // The per-axis setters leave contentScale_ alone, so it keeps the last uniform value even when
    // the axes differ.
    contentScale_ = contentScaleX_ = contentScaleY_ = scale;
    applyRestingScale();
}

void VXButton::setContentScaleX(float scaleX) {
    contentScaleX_ = scaleX;
    applyRestingScale();
}

void VXButton::setContentScaleY(float scaleY) {
    contentScaleY_ = scaleY;
    applyRestingScale();
}

void VXButton::setTouchAreaScale(float scale) { touchAreaScaleX_ = touchAreaScaleY_ = scale; }

void VXButton::setContentSize(const engine::Size& size) {
    buttonSize_ = size;
    reloadContentSize();
}

void VXButton::reloadContentSize() {
    // The qualified call is needed: the override calls this method, so a virtual call would
    // recurse without end.
    engine::Sprite::setContentSize(buttonSize_);
    engine::Sprite* content = getContentSprite();
    content->setContentSize(buttonSize_);
    content->setPosition(buttonSize_.width * 0.5f, buttonSize_.height * 0.5f);
}

// Returns null when the default label cannot be created; the next call then tries again.
engine::Label* VXButton::getLabel() {
    if (!label_) {
        engine::Label* label =
            engine::Label::createWithTTF("", "fonts/arial.ttf", SpaceDirector::getInstance()->getScaledFontSize(40));
        if (label) setLabel(label);
    }
    return label_;
}

void VXButton::setLabel(engine::Label* label) {
    // Setting the current label again must not detach it from its parent.
    if (label == label_) return;
    if (label_ && label_->getParent()) label_->removeFromParent();
    label_ = label;
    // Null just clears the label, and a label that already has a parent keeps its place there.
    if (label_ && !label_->getParent()) {
        engine::Sprite* content = getContentSprite();
        const engine::Size& size = content->getContentSize();
        label_->setPosition(size.width * 0.5f, size.height * 0.5f);
        content->addChild(label_);
    }
}

void VXButton::applyRestingScale() {
    if (contentSprite_) contentSprite_->setScale(contentScaleX_, contentScaleY_);
}

void VXButton::applyPressedScale() {
    // Computed from the resting scale, not the current one, so repeated calls during a drag do not
    // compound: resting 0.8 with press scale 0.9 gives 0.72 every time.
    if (contentSprite_) contentSprite_->setScale(contentScaleX_ * pressScale_, contentScaleY_ * pressScale_);
}

bool VXButton::isTouchingButton(const engine::Vec2& worldPoint) const {
    const engine::Node* parent = getParent();
    if (!parent) return false;
    // The box as the player sees it: through the parent's whole transform, so a button in
    // a scaled container is hit where it is drawn; the touch-area scales grow it about
    // its centre whatever the anchor.
    const engine::Rect box = parent->getNodeToWorldTransform().apply(getBoundingBox());
    // A world box 100 by 50 centred on (200, 100), with area scales 1.5 and 2, becomes 150 by 100
    // and reaches from (125, 50) to (275, 150).
    const float width = box.size.width * touchAreaScaleX_;
    const float height = box.size.height * touchAreaScaleY_;
    const engine::Rect hit{box.getMidX() - width * 0.5f, box.getMidY() - height * 0.5f, width, height};
    return hit.containsPoint(worldPoint);
}

bool VXButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (touch->getId() > 0) return false;  // one finger presses buttons
    if (!getActive() || !isShownWithAncestors(this) || !isTouchingButton(touch->getLocation())) return false;
    engine::RefPtr<VXButton> keep(this);  // a callback may remove the button
    applyPressedScale();
    if (touchBegin_) touchBegin_(this);
    return true;
}

// Runs for every move, so the inside or outside callback repeats with each one, not just when the
// finger crosses the edge.
void VXButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<VXButton> keep(this);
    if (isTouchingButton(touch->getLocation())) {
        applyPressedScale();
        if (touchInside_) touchInside_(this);
    } else {
        applyRestingScale();
        if (touchOutside_) touchOutside_(this);
    }
}

bool VXButton::keyPress(bool down) {
    if (!getActive() || !isShownWithAncestors(this)) return false;
    engine::RefPtr<VXButton> keep(this);
    if (down) {
        applyPressedScale();
        if (touchBegin_) touchBegin_(this);
        return true;
    }
    // Restored before the callbacks run, so they see the button at its resting scale.
    applyRestingScale();
    const engine::Size size = getContentSize();
    // There is no finger, so the button's middle stands in for it: a 200 by 80 button converts its
    // local point (100, 40) to world points.
    lastTouchLocation_ = convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
    if (voidTouchDown_) {
        // Done before the callback so that a callback which calls setActive(true) has the last
        // word.
        if (unactiveAfterTouch_) setActive(false);
        VoidCallback callback = voidTouchDown_;
        callback();
    } else if (boolTouchDown_) {
        // Reached only when no void callback is set; the returned bool is ignored.
        BoolCallback callback = boolTouchDown_;
        callback();
    }
    return true;
}

void VXButton::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::RefPtr<VXButton> keep(this);
    applyRestingScale();
    const engine::Vec2 location = touch->getLocation();
    if (voidTouchDown_ && isTouchingButton(location)) {
        // Stored before the callback runs, so the callback can read it through
        // getLastTouchLocation.
        lastTouchLocation_ = location;
        if (unactiveAfterTouch_) setActive(false);
        VoidCallback callback = voidTouchDown_;  // the callback may replace itself
        callback();
        return;
    }
    // With a void callback set, this is reached only after a release off the button, where the hit
    // test fails again, so the two callbacks do not both fire for one release.
    if (boolTouchDown_ && isTouchingButton(location)) {
        lastTouchLocation_ = location;
        BoolCallback callback = boolTouchDown_;
        callback();
    }
}
