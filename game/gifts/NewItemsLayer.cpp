/*
 * Runs the bag purchase screen as a chain of numbered states, each of which starts its animation
 * and then leads on to the next. From setState(0) the chain reaches state 4 by direct calls and
 * timed actions on the layer; there it waits, and a tap only calls the buy callback. The caller
 * moves it on with setState(5), the bag skeleton's "drop" event brings state 6, and the title's
 * action sequence brings state 7. Parts are made when first needed and kept in member pointers, so
 * later states depend on earlier ones having made them.
 */
#include "game/gifts/NewItemsLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/gifts/PrizeSkeleton.h"
#include "game/shop/Shop.h"
#include "game/sound/SoundDirector.h"
#include "game/widgets/NodeFit.h"
#include "game/widgets/TextInk.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color3B kYellow{255, 252, 56};
// An opacity out of 255: the black background stops at about 69 percent, so what lies behind it
// still shows through.
constexpr float kDimmedOpacity = 175;
// Where the bag stands and the item lands, as a share of the layer's height.
constexpr float kBagYShare = 0.55f;

void playSound(gSound sound) { SoundDirector::getInstance()->playSound(sound); }

}  // namespace

NewItemsLayer* NewItemsLayer::create() { return engine::createRef<NewItemsLayer>(); }

bool NewItemsLayer::init() {
    if (!UILayer::init()) return false;
    engine::Sprite* bg = getBg();
    bg->setColor(engine::Color3B::BLACK);
    bg->setOpacity(0);
    VXButton* back = getBackButton();
    back->getContentSprite()->setColor({251, 248, 55});
    // Switched on in state 4, off again while the bag opens, and back on in state 7.
    back->setActive(false);
    return true;
}

void NewItemsLayer::setState(int state) {
    if (state < 0 || state > 7) return;
    // Stored before the handler runs, because some handlers call setState themselves: setState(0)
    // goes through dimIn straight to state 1, and getState() then returns 1. Stored after the
    // switch, the older number would overwrite the newer one.
    state_ = state;
    switch (state) {
        case 0: dimIn(); break;
        case 1: showField(); break;
        case 2:
            bringBag();
            bringBuyButton();
            break;
        case 3: pulseBuyButton(); break;
        case 4: makeBuyable(); break;
        case 5: openBag(); break;
        case 6: dropItem(); break;
        default: showShareAndPlay(); break;
    }
}

// Looks at buyCallback_ at the moment of the tap, so the scene may set or replace it after the
// buttons are ready; while it is empty a tap does nothing.
void NewItemsLayer::did_select_buy_new_item() {
    if (buyCallback_) buyCallback_();
}

// --- 0-1: the screen dims and the field opens ------------------------------------

void NewItemsLayer::dimIn() {
    getBg()->runAction(engine::FadeTo::create(0.2f, kDimmedOpacity));
    // State 1 starts in the same call, so the field opens while the background is still fading.
    setState(1);
}

void NewItemsLayer::showField() {
    const engine::Size layer = getContentSize();
    if (!bagField_) {
        bagField_ = engine::Sprite::create("newitems/bag_field.png");
        bagField_->setPosition(0.5f * layer.width, kBagYShare * layer.height);
        addChild(bagField_, 3);
    }
    playSound(SOUND_BAG_IN);
    // It opens from a line across the screen into a band 0.4 of the screen high.
    const float scaleX = node_fit::scaleToWidth(bagField_, layer.width);
    bagField_->setScale(scaleX, 0);
    bagField_->setOpacity(0);
    bagField_->runAction(engine::Spawn::create(
        engine::EaseElasticOut::create(
            engine::ScaleTo::create(1.2f, scaleX, node_fit::scaleToHeight(bagField_, 0.4f * layer.height)), 1),
        engine::FadeTo::create(0.2f, 255)));
    // Fires well inside the 1.2 s opening, so the bag sets off while the field is still springing
    // open.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.25f), engine::CallFunc::create([this] { setState(2); })));
}

// --- 2-4: the bag and its price arrive -------------------------------------------

VXButton* NewItemsLayer::makeBagButton() {
    const engine::Size layer = getContentSize();
    VXButton* button = VXButton::createWithSize({0.4f * layer.width, 0.2f * layer.height});
    button->getContentSprite()->setOpacity(0);
    bagSkeleton_ = prize_skeleton::standOn(button, kSkeletonName, 0.3f);
    if (bagSkeleton_) {
        engine::SkeletonNode* skeleton = bagSkeleton_;
        // The animation decides when the item jumps out: its "drop" event starts state 6, so no
        // delay here has to match the length of the opening.
        bagSkeleton_->setEventListener([this](int, const engine::SkeletonEvent& event) {
            if (event.name == "drop") setState(6);
        });
        // Hidden once open, so the bag does not stand there closed again.
        bagSkeleton_->setEndListener([skeleton](int track) {
            // The track is checked because an ending on the idle track must not hide the bag.
            if (track == kOpenTrack) skeleton->setVisible(false);
        });
    }
    addChild(button, 4);
    return button;
}

void NewItemsLayer::bringBag() {
    const engine::Size layer = getContentSize();
    if (!bagButton_) bagButton_ = makeBagButton();
    bagButton_->setActive(false);
    // Falls back to the field's usual height when state 2 is run without state 1.
    const float fieldY = bagField_ ? bagField_->getPositionY() : kBagYShare * layer.height;
    // On a layer 640 wide and 1000 high the button is 256 wide, so it starts out of sight at (896,
    // 650) and slides to (320, 550).
    bagButton_->setPosition(layer.width + bagButton_->getContentSize().width, fieldY + 0.1f * layer.height);
    bagButton_->setScale(0);
    bagButton_->runAction(
        engine::Spawn::create(engine::EaseElasticOut::create(
                                  engine::MoveTo::create(1.0f, {0.5f * layer.width, kBagYShare * layer.height}), 1),
                              engine::EaseElasticOut::create(engine::ScaleTo::create(0.6f, 1), 2)));
    // Fires halfway through the 1 s slide, so the bag can be tapped before it has settled.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { setState(3); })));
}

// Measured against the background's bounding box, which includes its scale, rather than its bare
// content size.
float NewItemsLayer::buyButtonScale() {
    return node_fit::scaleToWidth(buyButton_, 0.3f * getBg()->getBoundingBox().size.width);
}

float NewItemsLayer::roundButtonScale(VXButton* button) {
    return node_fit::scaleToWidth(button, 0.175f * getBg()->getBoundingBox().size.width);
}

void NewItemsLayer::bringBuyButton() {
    const engine::Size layer = getContentSize();
    if (!buyButton_) {
        buyButton_ = VXButton::createWithImage("newitems/buy_button.png");
        engine::Sprite* content = buyButton_->getContentSprite();
        const engine::Size size = content->getContentSize();
        priceCounter_ = CoinsAmmountSprite::createWithHeight(0.8f * size.height);
        // Only a picture here: the buy button takes the taps.
        priceCounter_->setActive(false);
        priceCounter_->getCoinsLabel()->setColor({206, 85, 82});
        priceCounter_->getCoinsLabel()->setAnchorPoint({1, 0.55f});
        priceCounter_->setCoinPicture("newitems/coins_icon.png");
        priceCounter_->setPosition(0.5f * size.width, 0.5f * size.height);
        // A child of the content sprite, so the price grows, pulses and shrinks together with the
        // button.
        content->addChild(priceCounter_);
        addChild(buyButton_, 4);
    }
    // Outside the creation block, so each run of state 2 shows the current price. A price set
    // later is not shown until state 2 runs again.
    priceCounter_->setCoins(winItemPrice_, false);
    buyButton_->setActive(false);
    buyButton_->setPosition(0.5f * layer.width, 0.4f * layer.height);
    buyButton_->setScale(0);
    buyButton_->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.25f),
                                 engine::EaseElasticOut::create(engine::ScaleTo::create(0.65f, buyButtonScale()), 1)));
}

void NewItemsLayer::pulseBuyButton() {
    if (!buyButton_ || !bagButton_) return;
    // Worked out afresh, not read from the button: this runs 0.5 s after the button began to
    // arrive and its growth takes 0.9 s with the delay, so its current scale is not yet the
    // resting one.
    const float scale = buyButtonScale();
    // One beat takes 0.8 s, up to 1.1 of the resting scale and back, and repeats until openBag
    // stops the button's actions.
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::ScaleTo::create(0.35f, 1.1f * scale), 1.5f),
                                 engine::EaseInOut::create(engine::ScaleTo::create(0.45f, scale), 1.5f)));
    pulse->setTag(kBuyPulseActionTag);
    buyButton_->runAction(pulse);
    buyButton_->setActive(true);
    bagButton_->setActive(true);
    // Moves on in the same call, so no tap can fall between activating the buttons and giving them
    // their callbacks.
    setState(4);
}

// The chain pauses here. Every tap on the bag or the button asks to buy until openBag clears the
// callbacks, so the scene has to go on to state 5 once it has taken the coins.
void NewItemsLayer::makeBuyable() {
    if (!buyButton_ || !bagButton_) return;
    buyButton_->setActive(true);
    getBackButton()->setActive(true);
    bagButton_->setVoidTouchDownCallback([this] { did_select_buy_new_item(); });
    buyButton_->setVoidTouchDownCallback([this] { did_select_buy_new_item(); });
}

// --- 5-7: the bag opens and gives its item ---------------------------------------

void NewItemsLayer::openBag() {
    if (!buyButton_ || !bagButton_) return;
    // Paid: further taps on the bag or the button must not buy again. Its pulse and a
    // grow-in still under way (a quick buyer) both stop, so it shrinks away for good.
    buyButton_->stopAllActions();
    buyButton_->setActive(false);
    // Keeps the player on the screen between paying and seeing the item; showShareAndPlay turns it
    // on again.
    getBackButton()->setActive(false);
    bagButton_->setVoidTouchDownCallback(nullptr);
    buyButton_->setVoidTouchDownCallback(nullptr);
    // Played once, without looping, so the track ends and the listener from makeBagButton hides
    // the bag.
    if (bagSkeleton_) bagSkeleton_->setAnimation(kOpenTrack, "open", false);
    buyButton_->runAction(engine::ScaleTo::create(0.1f, 0));
}

void NewItemsLayer::dropItem() {
    if (itemButton_) return;  // the bag gives one item
    const engine::Size layer = getContentSize();
    const engine::Vec2 landing{0.5f * layer.width, kBagYShare * layer.height};

    itemButton_ = VXButton::createWithImage("shop/item_circle.png");
    // Asks for the play button's callback at the moment of the tap, so one set or changed after
    // the item appeared still counts.
    itemButton_->setVoidTouchDownCallback([this] {
        if (const auto& play = getPlayButton()->getVoidTouchDownCallback()) play();
    });
    const float scale = node_fit::scaleToWidth(itemButton_, 0.3f * layer.width);
    addChild(itemButton_, 5);

    engine::Sprite* content = itemButton_->getContentSprite();
    const engine::Size circle = content->getContentSize();
    // The won item is read only here, so the scene may set it as late as the purchase, but before
    // the "drop" event. If no picture can be made, the bare circle still jumps out.
    itemPicture_ = engine::Sprite::create(Shop::getItemImgPath(winItem_));
    if (itemPicture_) {
        const engine::Size picture = itemPicture_->getContentSize();
        // The smaller scale keeps the picture within 0.65 of the circle both ways: in a 200 by 200
        // circle, a 260 by 130 picture gets min(130 / 260, 130 / 130) = 0.5. The height test
        // avoids a division by zero.
        const float pictureScale = std::min(node_fit::scaleToWidth(itemPicture_, 0.65f * circle.width),
                                            picture.height > 0 ? 0.65f * circle.height / picture.height : 1.0f);
        itemPicture_->setScale(pictureScale);
        itemPicture_->setPosition(0.5f * circle.width, 0.5f * circle.height);
        itemPicture_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.7f, 0.915f * pictureScale), engine::ScaleTo::create(0.7f, pictureScale))));
        content->addChild(itemPicture_);
    }

    // Out of the top of the bag, a quarter of its size, then up and down onto the field.
    const float bagHalfHeight = bagSkeleton_
                                    ? 0.5f * bagSkeleton_->getSkeletonBoundingBox().size.height * bagButton_->getScale()
                                    : 0.1f * layer.height;
    const float startScale = 0.25f * scale;
    itemButton_->setScale(startScale);
    itemButton_->setPosition(landing.x, landing.y + bagHalfHeight);
    // Three times the item's height at its starting size: a circle 200 high with a final scale of
    // 1 starts 50 high and jumps 150.
    const float jumpHeight = 3 * itemButton_->getContentSize().height * startScale;
    itemButton_->runAction(
        engine::Spawn::create(engine::EaseElasticOut::create(engine::ScaleTo::create(1.0f, scale), 3.5f),
                              engine::EaseSineOut::create(engine::JumpTo::create(0.5f, landing, jumpHeight, 1))));

    showBeams(landing);
    showTitle(landing);
}

void NewItemsLayer::showBeams(const engine::Vec2& at) {
    const engine::Size layer = getContentSize();
    beams_ = engine::Sprite::create("newitems/beams.png");
    beams_->setPosition(at);
    beams_->setScale(0);
    // Order 4 keeps the beams behind the item and the title, which are both at 5.
    addChild(beams_, 4);
    beams_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.35f),
        engine::EaseElasticOut::create(
            engine::ScaleTo::create(1.25f, node_fit::scaleToWidth(beams_, 1.65f * 0.3f * layer.width)), 1)));
    // Runs beside the growth above: one full turn every 15 s, begun while the beams are still at
    // scale 0.
    beams_->runAction(engine::RepeatForever::create(engine::RotateBy::create(15, 360)));
}

void NewItemsLayer::showTitle(const engine::Vec2& at) {
    const engine::Size layer = getContentSize();
    // Every category is an "ITEM": a head, a shirt and pants read alike.
    char text[32];
    std::snprintf(text, sizeof text, "NEW %s!", "ITEM");
    title_ = engine::Label::createWithTTF(text, kFont, SpaceDirector::getInstance()->getScaledFontSize(50));
    // Yellow, as the bag's titles are, with a deep blue border: bare, it melted into the
    // pale field and the yellow beams behind it.
    applyInk(title_, {kYellow, true, {12, 58, 128}});
    title_->setPosition(at);
    title_->setScale(0);
    addChild(title_, 5);
    const float height = 0.2f * 0.3f * layer.width;
    // 0.15 of the width is half the item. On a layer 1000 wide the title is 60 high and its middle
    // ends 150 + 45 = 195 below the landing point, which leaves 15 between a round item and the
    // text.
    const engine::Vec2 below{0.5f * layer.width, at.y - 0.15f * layer.width - 0.75f * height};
    // State 7 starts 0.35 s in, just before the title grows, so the share and play buttons come in
    // along with it.
    title_->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.15f), engine::CallFunc::create([] { playSound(SOUND_NEW_ITEM); }),
        engine::DelayTime::create(0.2f), engine::CallFunc::create([this] { setState(7); }),
        engine::Spawn::create(
            engine::EaseElasticOut::create(engine::ScaleTo::create(1.25f, node_fit::scaleToHeight(title_, height)), 2),
            engine::EaseElasticOut::create(engine::MoveTo::create(0.6f, below), 2))));
}

void NewItemsLayer::showShareAndPlay() {
    float delay = 0;
    for (VXButton* button : {getShareButton(), getPlayButton()}) {
        const float scale = roundButtonScale(button);
        // The button may have existed, hidden, since the scene set its callback; it is shown at
        // scale 0 so that it grows from nothing, play 0.1 s after share.
        button->setVisible(true);
        button->setScale(0);
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, scale))));
        delay += 0.1f;
    }
    getBackButton()->setActive(true);
}

// --- Buttons made on first use ----------------------------------------------------

VXButton* NewItemsLayer::makeRoundButton(const char* picture, float xShare) {
    const engine::Size layer = getContentSize();
    VXButton* button = VXButton::createWithImage(picture);
    button->setScale(roundButtonScale(button));
    button->setPosition(xShare * layer.width, 0.25f * getBg()->getBoundingBox().size.height);
    // Hidden until state 7, because asking for the button early makes it early.
    button->setVisible(false);
    addChild(button, 1);
    return button;
}

// The first call makes the button and later calls return the same one, so a callback set before
// the animation starts is still there when the button appears.
VXButton* NewItemsLayer::getShareButton() {
    if (!shareButton_) shareButton_ = makeRoundButton("main_menu/share.png", 0.35f);
    return shareButton_;
}

VXButton* NewItemsLayer::getPlayButton() {
    if (!playButton_) playButton_ = makeRoundButton("universal/play_button.png", 0.65f);
    return playButton_;
}
