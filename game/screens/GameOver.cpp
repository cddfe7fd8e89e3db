/*
 * Assembles the game-over screen, decides what it offers and moves the pieces in and out. init()
 * places the panel and the button bar outside the frame; animateOnEnter() works out the offers
 * from coins, items, video and gift, lets a gold rush or the very first game over cut them down,
 * and records the result. animateOnExit() relies on that record to send out just what came in. The
 * score is filled in separately, and a score that reaches the best one starts a delayed
 * celebration, which leaving the screen cancels.
 */
#include "game/screens/GameOver.h"
#include "game/core/Economy.h"

#include <string>

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "game/core/AdManager.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gifts/Gift.h"
#include "game/screens/MenuActions.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";

using menu_actions::moveIn;
using menu_actions::moveOut;

// Moves `node` from `from` to `to` the way menu pieces arrive.
void dropIn(engine::Node* node, const engine::Vec2& from, const engine::Vec2& to) {
    node->setPosition(from);
    node->runAction(moveIn(to));
}

}  // namespace

GameOver* GameOver::create() { return engine::createRef<GameOver>(); }

// Decides from its arguments alone, later rules overriding earlier ones. With a bag price of 100,
// 150 coins offer new items, while 50 coins offer the gift, plus the video if there is one.
GameOverOffers GameOver::offersFor(int coins, bool anyItemLocked, bool videoAvailable, bool giftReady) {
    GameOverOffers offers;
    if (coins >= economy::bagPrice()) {
        offers.newItems = true;
    } else {
        offers.gift = true;
        offers.video = videoAvailable;
    }
    // With nothing left to unlock a bag would be pointless, so the gift takes its place. The video
    // stays as decided above: off for a player with enough coins.
    if (!anyItemLocked) {
        offers.newItems = false;
        offers.gift = true;
    }
    // A gift that is ready outranks the rest, so the whole set is replaced, not adjusted.
    if (giftReady) offers = {true, false, false};
    return offers;
}

bool GameOver::init() {
    if (!MenuLayer::init()) return false;
    const engine::Size frame = frameSize();
    const engine::Size layer = getContentSize();

    bottomButtons_ = BottomButtons::createWithType(BUTTONS_GAME_OVER, {0.85f * frame.width, 0.14f * frame.height});
    // The hidden place is worked out from the bar's own height, so the bar has to exist before it
    // is asked for; the same goes for the panel below.
    bottomButtons_->setPosition(bottomButtonsHidden());
    getFrame()->addChild(bottomButtons_);

    topLabels_ = TopLabels::createWithSize({0.85f * frame.width, 0.25f * frame.height});
    topLabels_->setPosition(topLabelsHidden());
    getFrame()->addChild(topLabels_);

    // On the layer, not in the frame, as the line runs across the whole width of the screen.
    checkPointsLine_ = CheckPointsLine::createWithSize({layer.width, 0.05f * layer.height});
    checkPointsLine_->setPosition(0.5f * layer.width, 0.6f * layer.height);
    // Starts with no width and springs open from its centre.
    checkPointsLine_->setScaleX(0);
    checkPointsLine_->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1, 1), 1.5f));
    addChild(checkPointsLine_);

    // Nothing behind the screen hears a touch; its own buttons still do.
    auto* claimAll = engine::EventListenerTouchOneByOne::create();
    claimAll->setSwallowTouches(true);
    claimAll->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(claimAll, this);
    return true;
}

engine::Vec2 GameOver::topLabelsHidden() {
    // In a frame 1000 high the panel is 250 high and waits at 1275, its lower edge at 1150, clear
    // of the top.
    return {0.5f * frameSize().width, frameSize().height + 1.1f * topLabels_->getBoundingBox().size.height};
}

engine::Vec2 GameOver::bottomButtonsHidden() {
    // The mirror case: a bar 140 high waits at -154, its upper edge at -84.
    return {0.5f * frameSize().width, -1.1f * bottomButtons_->getBoundingBox().size.height};
}

GoldRushHeader* GameOver::getGoldRushHeader() {
    // Made on first request; animateOnExit() takes a null pointer to mean that there is no header
    // to move.
    if (goldRushHeader_) return goldRushHeader_;
    const engine::Size layer = getContentSize();
    goldRushHeader_ = GoldRushHeader::createWithSize({layer.width, 0.175f * layer.height});
    goldRushHeader_->setPosition(0.5f * layer.width, 0.375f * layer.height);
    addChild(goldRushHeader_);
    return goldRushHeader_;
}

void GameOver::animateOnEnter() {
    const engine::Size frame = frameSize();
    GameOverOffers offers =
        offersFor(Game::getCoins(), !ShopManager::getInstance()->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1).empty(),
                  AdManager::getInstance()->is_available_VideoAd(), Gift::get_time_left() <= 0);

    if (showGoldRush_) {
        // Remembered for the way out, which moves the gold rush button only if it was brought in
        // here.
        goldRushShown_ = true;
        VXButton* play = getGoldRushButton();
        play->setPosition(getGoldRushHidePos());
        play->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.4f, getGoldRushDefaultPos()), 2));
        getGoldRushHeader()->setState(GoldRushHeader::GOLD_RUSH_HEADER_OPENING);
        // The gold rush takes the place of the usual offers, so none of them is shown.
        offers = {};
    }

    if (!Progress::getInstance().flag(Progress::Flag::FIRST_GAME_OVER)) {
        // The very first game over keeps it simple: play again, nothing else on offer.
        Progress::getInstance().setFlag(Progress::Flag::FIRST_GAME_OVER, true);
        bottomButtons_->show_only_restart();
        offers.gift = false;
        offers.video = false;
    }
    // Kept after all the cuts above, since the conditions behind the offers may have changed by
    // the time the screen leaves.
    shownOffers_ = offers;

    engine::Vec2 offerPos = getGiftButtonDefaultPos();
    // The default place leaves room for the video button; without one the offer moves to the
    // middle.
    if (!offers.video) offerPos.x = 0.5f * frame.width;
    // Gift and new items share one place, and the gift comes first.
    engine::Node* offer = offers.gift       ? static_cast<engine::Node*>(getGiftButton())
                          : offers.newItems ? getNewItemsButton()
                                            : nullptr;
    // Starts at its final x and the hidden height, so it travels straight up or down.
    if (offer) dropIn(offer, {offerPos.x, getGiftHidePos().y}, offerPos);
    if (offers.video) {
        dropIn(getVideoButton(), getVideoButtonHidePos(), getVideoButtonDefaultPos());
        video_button_animation(true);
    }
    // In a gold rush the panel and the bar stay where init() hid them; animateTopOnly() can still
    // bring in the panel alone.
    if (!showGoldRush_) {
        animateTopOnly();
        dropIn(bottomButtons_, bottomButtonsHidden(), {0.5f * frame.width, 0.16f * frame.height});
    }
}

void GameOver::animateTopOnly() { dropIn(topLabels_, topLabelsHidden(), topLabelsShown()); }

engine::Vec2 GameOver::topLabelsShown() { return {0.5f * frameSize().width, 0.85f * frameSize().height}; }

void GameOver::configTopLabelsByLastScore(int score) {
    const int best = Game::getHighScore();
    topLabels_->getScoreLabel()->setString(std::to_string(score));
    topLabels_->getBestLabel()->setString(std::to_string(best));
    // Equal counts as beaten: 12 against a best of 12 hides the best score and celebrates, 11
    // against 12 shows both numbers.
    const bool beaten = score >= best;
    topLabels_->getBestLabel()->setVisible(!beaten);
    topLabels_->getBestTitleLabel()->setVisible(!beaten);
    if (!beaten) return;
    auto* wait = engine::Sequence::create(engine::DelayTime::create(0.8f),
                                          engine::CallFunc::create([this] { celebrateNewBest(); }));
    // The tag lets animateOnExit() call off a celebration that has not begun.
    wait->setTag(kCelebrationActionTag);
    runAction(wait);
}

void GameOver::celebrateNewBest() {
    const engine::Size frame = frameSize();
    newBestBadge_ = engine::Sprite::create("gameplay/G_field.png");
    const float scale = node_fit::scaleToWidth(newBestBadge_, 0.35f * frame.width);
    // The final scale is worked out first and used for the placing below; the badge itself grows
    // from nothing to it.
    newBestBadge_->setScale(0);
    // In the place of the hidden best score: its top edge on the bottom of the score's
    // line, where the panel comes to rest. Centred lower down (0.805 of the frame) it
    // covered the bottom of the digits.
    const engine::Label* score = topLabels_->getScoreLabel();
    // Uses the panel's resting place, as it may still be moving. In a frame 1000 high the panel
    // rests at 850 with its bottom at 725; the score sits 143.75 above that and is 125 high, so
    // its lower edge is at 806.25.
    const float scoreBottom = topLabelsShown().y - 0.5f * topLabels_->getContentSize().height + score->getPositionY() -
                              0.5f * score->getBoundingBox().size.height;
    newBestBadge_->setPosition(0.5f * frame.width, scoreBottom - 0.5f * scale * newBestBadge_->getContentSize().height);
    getFrame()->addChild(newBestBadge_, 99);

    const engine::Size badge = newBestBadge_->getContentSize();
    newBestLabel_ =
        engine::Label::createWithTTF("NEW BEST!", kFont, SpaceDirector::getInstance()->getScaledFontSize(35));
    newBestLabel_->setColor(engine::Color3B::WHITE);
    // In the badge's unscaled units, so the label grows along with its parent.
    newBestLabel_->setScale(node_fit::scaleToWidth(newBestLabel_, 0.65f * badge.width));
    newBestLabel_->setPosition(0.5f * badge.width, 0.425f * badge.height);
    newBestBadge_->addChild(newBestLabel_);
    newBestBadge_->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, scale), 0.8f));

    // Without the animation data only the confetti is left out; the badge and the sound still
    // come.
    if (auto data = SpaceDirector::getInstance()->get_spine_data_from_cache("spine/confeti/confeti")) {
        confetti_ = engine::SkeletonNode::createWithData(data);
        const float height = confetti_->getSkeletonBounds().size.height;
        // Empty bounds would mean a division by zero, so the scale is then left alone.
        if (height > 0) confetti_->setScale(0.25f * frame.height / height);
        confetti_->setTimeScale(1);
        confetti_->setPosition(0.5f * frame.width, 0.78f * frame.height);
        engine::SkeletonNode* confetti = confetti_;
        // Track 0 plays once, started below. At its end the node is hidden, not removed, so
        // confetti_ still points to a child of the frame.
        confetti_->setEndListener([confetti](int track) {
            if (track == 0) confetti->setVisible(false);
        });
        confetti_->setAnimation(0, "bum", false);
        getFrame()->addChild(confetti_, 9999);
    }
    SoundDirector::getInstance()->playSound(SOUND_FANS_RECORD);
}

void GameOver::animateOnExit(std::function<void()> done) {
    // Otherwise the badge could pop up while the screen is leaving.
    stopAllActionsByTag(kCelebrationActionTag);

    // The progress line fades with everything on it.
    std::function<void(engine::Node*)> fadeAll = [&fadeAll](engine::Node* node) {
        node->runAction(engine::FadeTo::create(0.15f, 0));
        for (engine::Node* child : node->getChildren()) fadeAll(child);
    };
    fadeAll(checkPointsLine_);

    if (goldRushShown_) {
        getGoldRushButton()->runAction(moveOut({getGoldRushDefaultPos().x, getGoldRushHidePos().y}, 0.15f));
        getGoldRushLabel()->runAction(engine::FadeOut::create(0.5f));
    }
    // Tests the header itself, not goldRushShown_, as getGoldRushHeader() can also have been
    // called from elsewhere.
    if (goldRushHeader_) {
        goldRushHeader_->runAction(
            moveOut({goldRushHeader_->getPosition().x, -0.5f * goldRushHeader_->getContentSize().height}, 0.25f));
    }
    const float hiddenY = getGiftHidePos().y;
    // Keeps the x the button has now, because the way in chose it by whether a video was offered.
    if (shownOffers_.gift) getGiftButton()->runAction(moveOut({getGiftButton()->getPosition().x, hiddenY}));
    if (shownOffers_.newItems) {
        getNewItemsButton()->runAction(moveOut({getNewItemsButton()->getPosition().x, hiddenY}));
    }
    if (shownOffers_.video) getVideoButton()->runAction(moveOut({getVideoButton()->getPosition().x, hiddenY}));

    topLabels_->runAction(moveOut(topLabelsHidden()));
    // The bar carries the end of the exit: `done` runs when its move is over. It makes this move
    // even if a gold rush kept it hidden, so `done` is still called. The action holds a copy of
    // `done`, as it outlives this call.
    bottomButtons_->runAction(engine::Sequence::create(moveOut(bottomButtonsHidden()), engine::CallFunc::create([done] {
                                                           if (done) done();
                                                       })));
    for (engine::Node* node : {static_cast<engine::Node*>(newBestBadge_), static_cast<engine::Node*>(newBestLabel_)}) {
        // Both are null when there was no celebration.
        if (!node) continue;
        // The badge may still be springing open when the player leaves; it stops at the size it
        // has and fades from there.
        node->stopAllActions();
        node->runAction(engine::EaseIn::create(engine::FadeTo::create(0.2f, 0), 2.4f));
    }
}
