/*
 * Shows the gift timer as one of several looks. A scheduled poll turns the time left into a state,
 * and setState turns a state into positions, colours and label opacities, animated or at once. The
 * parts are made once by their getters and then only restyled. Running actions carry tags by
 * purpose, so a new look can stop the old loop, tint, move or fade without touching the others.
 */
#include "game/gifts/GiftMenuButton.h"

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/gifts/Gift.h"
#include "game/widgets/NodeFit.h"

namespace {
constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr const char* kRefreshKey = "gift_button_refresh";
// The moves, tints and fades of a change of look, each stopped before the next one.
constexpr int kMoveActionTag = 2;
constexpr int kFadeActionTag = 3;
constexpr int kTintActionTag = 4;

constexpr engine::Color3B kTextColor{206, 81, 82};
constexpr engine::Color3B kReadyColor{255, 252, 56};
constexpr engine::Color3B kWaitingColor{253, 198, 67};
constexpr engine::Color3B kReadyFlashColor{255, 252, 200};
// More than this many seconds left: the countdown shows hours and needs more room.
constexpr long kHoursShown = 3599;
// Where the caption must end at the latest, as a share of the button's width.
constexpr float kCaptionRightEnd = 0.9f;

// Agrees with the text from Gift: 3600 s left counts as hours in both places, 3599 s in neither.
bool showsHours() { return Gift::get_time_left() > kHoursShown; }
}  // namespace

GiftMenuButton* GiftMenuButton::create(const engine::Size& size) { return engine::createRef<GiftMenuButton>(size); }

// The size must be stored before the getters run, since they scale and place their parts by it.
bool GiftMenuButton::init(const engine::Size& size) {
    if (!VXButton::init()) return false;
    size_ = size;
    setContentSize(size);
    setOpacity(0);
    getContentSprite()->setOpacity(0);
    getBg();
    getGiftIcon();
    getTimeLabel();
    getCollectLabel();
    schedule([this](float dt) { refresh(dt); }, 1.0f, kRefreshKey);
    // Gives the button its look at once instead of after the first second. The state starts at -1,
    // so this first change is not dropped as a repeat. No delegate is set yet, so a gift that is
    // ready from the start is not announced; getState() tells it.
    refresh(0);
    return true;
}

void GiftMenuButton::refresh(float) {
    if (Gift::get_time_left() < 1) {
        setState(GIFT_BUTTON_STATE_READY, true, false);
        return;
    }
    // Does nothing while the countdown is already showing, which is why the text is set again
    // below on each poll.
    setState(GIFT_BUTTON_STATE_COUNTDOWN, false, false);
    getTimeLabel()->setString(Gift::get_time_left_str());
    getTimeLabel()->setColor(kTextColor);
}

void GiftMenuButton::stopRefresh() { unschedule(kRefreshKey); }

engine::Sprite* GiftMenuButton::getBg() {
    if (bg_) return bg_;
    bg_ = engine::Sprite::create("gift/inactive_gift_button.png");
    bg_->setScale(node_fit::scaleToWidth(bg_, size_.width));
    bg_->setPosition(0.5f * size_.width, 0.5f * size_.height);
    getContentSprite()->addChild(bg_);
    return bg_;
}

engine::Sprite* GiftMenuButton::getGiftIcon() {
    if (giftIcon_) return giftIcon_;
    giftIcon_ = engine::Sprite::create("gift/gift_icon.png");
    // Anchored at its foot, so the pulse stretches the icon upwards while the foot stays put.
    giftIcon_->setAnchorPoint({0.5f, 0});
    resetIconScale();
    giftIcon_->setPosition(getIconPos(state_));
    getContentSprite()->addChild(giftIcon_, 1);
    return giftIcon_;
}

engine::Label* GiftMenuButton::getTimeLabel() {
    if (timeLabel_) return timeLabel_;
    // The sample text gives the label a height to scale by; entering the countdown replaces it.
    timeLabel_ = engine::Label::createWithTTF("03:45", kFont, SpaceDirector::getInstance()->getScaledFontSize(60));
    timeLabel_->setScale(node_fit::scaleToHeight(timeLabel_, 0.425f * size_.height));
    timeLabel_->setAnchorPoint({0, 0.5f});
    timeLabel_->setColor(kTextColor);
    timeLabel_->setPosition(getLabelPos(state_));
    getContentSprite()->addChild(timeLabel_);
    return timeLabel_;
}

engine::Label* GiftMenuButton::getCollectLabel() {
    if (collectLabel_) return collectLabel_;
    collectLabel_ =
        engine::Label::createWithTTF("COLLECT!", kFont, SpaceDirector::getInstance()->getScaledFontSize(60));
    collectLabel_->setScale(node_fit::scaleToHeight(collectLabel_, 0.45f * size_.height));
    collectLabel_->setPosition(0.4f * size_.width, 0.4f * size_.height);
    // With the anchor at the left edge a longer caption grows to the right only, which
    // fitCollectLabel relies on.
    collectLabel_->setAnchorPoint({0, 0.5f});
    collectLabel_->setColor(kTextColor);
    getContentSprite()->addChild(collectLabel_, 1);
    return collectLabel_;
}

engine::Vec2 GiftMenuButton::getIconPos(int state) const {
    float x = showsHours() ? 0.3f : 0.365f;
    if (state == GIFT_BUTTON_STATE_READY) x = 0.275f;
    if (state == GIFT_BUTTON_STATE_ONE_MORE) x = 0.15f;
    // The foot stands at 0.2 of the height; as the icon is 0.6 high it reaches up to 0.8 and looks
    // centred.
    return {x * size_.width, 0.5f * size_.height - 0.3f * size_.height};
}

engine::Vec2 GiftMenuButton::getLabelPos(int) const {
    return {(showsHours() ? 0.45f : 0.5f) * size_.width, 0.4f * size_.height};
}

// Reads the icon directly, so the icon must exist before this is called.
float GiftMenuButton::iconRestingScale() const { return node_fit::scaleToHeight(giftIcon_, 0.6f * size_.height); }

void GiftMenuButton::resetIconScale() { giftIcon_->setScale(iconRestingScale()); }

void GiftMenuButton::setState(GIFT_BUTTON_STATE state, bool animated, bool force) {
    // The poll asks for the same state every second; without this return it would restart the
    // pulse and the fades each time.
    if (!force && state == state_) return;
    state_ = state;
    // The delegate hears of the change before the parts are restyled: getState() already gives the
    // new state, but the icon and labels still have the old look.
    if (animated && delegate_) delegate_->gift_button_did_change_to(state);

    engine::Sprite* icon = getGiftIcon();
    engine::Sprite* bg = getBg();
    engine::Label* timeLabel = getTimeLabel();
    engine::Label* collectLabel = getCollectLabel();
    engine::Node* const pulsing[] = {icon, collectLabel, bg};
    // A loop can be stopped in mid-beat, leaving the icon stretched, so its resting scale is
    // restored right after.
    for (engine::Node* node : pulsing) node->stopAllActionsByTag(kLoopActionTag);
    resetIconScale();
    bg->setOpacity(255);

    const bool ready = state == GIFT_BUTTON_STATE_READY || state == GIFT_BUTTON_STATE_ONE_MORE;
    const engine::Color3B bgColor = ready ? kReadyColor : kWaitingColor;
    bool timeShown = true, collectShown = true;
    switch (state) {
        case GIFT_BUTTON_STATE_COUNTDOWN:
            timeLabel->setString(Gift::get_time_left_str());
            collectShown = false;
            break;
        case GIFT_BUTTON_STATE_READY:
            timeShown = false;
            // Must follow the scale reset above, because the pulse takes the icon's current scale
            // as the one to return to.
            if (animated) startReadyPulse();
            break;
        case GIFT_BUTTON_STATE_ONE_MORE:
            collectLabel->setString("GET ONE MORE!");
            // Placed before it is fitted: the room left for the caption is measured from its
            // position.
            collectLabel->setPosition(0.275f * size_.width, 0.4f * size_.height);
            fitCollectLabel();
            icon->setTexture("gift/vdeo_gift_icon.png");
            // The new picture may have another height, so the resting scale is worked out again.
            resetIconScale();
            timeShown = false;
            break;
        default: break;
    }

    // Moves or tints left over from the last change would go on pulling the parts towards their
    // old places and colours.
    bg->stopAllActionsByTag(kTintActionTag);
    icon->stopAllActionsByTag(kMoveActionTag);
    timeLabel->stopAllActionsByTag(kMoveActionTag);
    if (animated) {
        auto* tint = engine::TintTo::create(0.15f, bgColor);
        tint->setTag(kTintActionTag);
        bg->runAction(tint);
        const auto moveTo = [](engine::Node* node, const engine::Vec2& to) {
            auto* move = engine::EaseElasticOut::create(engine::MoveTo::create(0.2f, to), 1.0f);
            move->setTag(kMoveActionTag);
            node->runAction(move);
        };
        moveTo(icon, getIconPos(state));
        moveTo(timeLabel, getLabelPos(state));
    } else {
        bg->setColor(bgColor);
        icon->setPosition(getIconPos(state));
        timeLabel->setPosition(getLabelPos(state));
    }
    showLabel(timeLabel, timeShown, animated);
    showLabel(collectLabel, collectShown, animated);
}

// The longer caption keeps clear of the picture's rounded right end.
void GiftMenuButton::fitCollectLabel() {
    // On a button 400 wide the longer caption starts at 110, which leaves 360 - 110 = 250; a
    // caption 300 wide is then scaled by 250 / 300.
    const float room = kCaptionRightEnd * size_.width - collectLabel_->getPositionX();
    const float width = collectLabel_->getBoundingBox().size.width;
    // Shrinks but never enlarges. The measured width already includes the current scale, so the
    // factor is applied on top of it.
    if (width > room && room > 0) collectLabel_->setScale(collectLabel_->getScale() * room / width);
}

void GiftMenuButton::showLabel(engine::Label* label, bool shown, bool animated) {
    // Also needed for the instant change below, or a running fade would overwrite the opacity just
    // set.
    label->stopAllActionsByTag(kFadeActionTag);
    const uint8_t opacity = shown ? 255 : 0;
    if (!animated) {
        label->setOpacity(opacity);
        return;
    }
    auto* fade = engine::FadeTo::create(0.1f, opacity);
    fade->setTag(kFadeActionTag);
    label->runAction(fade);
}

// Twice a quick beat, then a rest: the icon stretches up and the background flashes.
void GiftMenuButton::startReadyPulse() {
    // Both loops take 2 x 0.3 s of beats and 0.5 s of rest, 1.1 s in all, so icon and background
    // stay in step. A beat ends on the values it began with, so repeating it does not drift.
    const float sx = giftIcon_->getScaleX(), sy = giftIcon_->getScaleY();
    auto* iconBeat =
        engine::Sequence::create(engine::ScaleTo::create(0.1f, sx, 1.15f * sy), engine::ScaleTo::create(0.2f, sx, sy));
    auto* iconLoop = engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(iconBeat, 2), engine::DelayTime::create(0.5f)));
    iconLoop->setTag(kLoopActionTag);
    giftIcon_->runAction(iconLoop);

    auto* bgBeat = engine::Sequence::create(engine::TintTo::create(0.1f, kReadyFlashColor),
                                            engine::TintTo::create(0.2f, kReadyColor));
    auto* bgLoop = engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(bgBeat, 2), engine::DelayTime::create(0.5f)));
    bgLoop->setTag(kLoopActionTag);
    bg_->runAction(bgLoop);
}
