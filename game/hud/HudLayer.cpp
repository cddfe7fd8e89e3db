/*
 * Lays out the score, status message, timer and confetti inside a portrait frame, while the pause
 * button and coin counter sit on the layer itself and are made on first request. Calls about the
 * timer and the message pass on to their widgets; the timer and score fade through tagged actions,
 * so a new call replaces a fade still running. Both coin flights end at the counter's icon, found
 * through world coordinates because one kind of coin belongs to the frame and the other to the
 * layer. init() has to run first, since the other methods use the widgets it makes without
 * checking them.
 */
#include "game/hud/HudLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/hud/CoinFlightPaths.h"
#include "game/sound/SoundDirector.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr const char* kConfetti = "spine/confeti/confeti";

// Hands back the same action, so it can be tagged inside the call that runs it and later stopped
// by that tag alone.
engine::Action* tagged(engine::Action* action, int tag) {
    action->setTag(tag);
    return action;
}

// A random whole number between |⌊lo⌋| and |⌊hi⌋|, whichever is smaller first.
float randomBetweenMagnitudes(float lo, float hi) {
    // The floor comes before the sign is dropped, so -80.5 becomes 81 while 80.5 becomes 80.
    // Negative bounds swap their order, which is why the smaller is picked again below: -80.5 and
    // -150 give the range 81 to 150. The result is never negative.
    const int a = std::abs(static_cast<int>(std::floor(lo)));
    const int b = std::abs(static_cast<int>(std::floor(hi)));
    return static_cast<float>(engine::Random::randomInt(std::min(a, b), std::max(a, b)));
}

// The bounds are whole hundredths: 60 and 90 give 0.60 to 0.90.
float randomHundredths(int lo, int hi) { return static_cast<float>(engine::Random::randomInt(lo, hi)) / 100.0f; }

}  // namespace

HudLayer* HudLayer::create() { return engine::createRef<HudLayer>(); }

bool HudLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();
    // Sizes and positions of the frame's children are fractions of this box, not of the layer.
    hudBox_ = node_fit::createPortraitFrame(layer);
    addChild(hudBox_);
    const engine::Size box = hudBox_->getContentSize();

    auto space = SpaceDirector::getInstance();
    scoreLabel_ = engine::Label::createWithTTF("0", kFont, space->getScaledFontSize(120));
    // The scale is measured once, on the text "0", and setting a new score text here leaves it
    // alone.
    scoreLabel_->setScale(node_fit::scaleToHeight(scoreLabel_, 0.145f * box.height));
    scoreLabel_->setPosition(0.5f * box.width, 0.88f * box.height);
    scoreLabel_->setColor(engine::Color3B::BLACK);
    hudBox_->addChild(scoreLabel_);

    statusField_ = GameplayStatusField::createWithText("PERFECT!");
    statusField_->setScale(node_fit::scaleToHeight(statusField_, 0.065f * box.height));
    statusField_->setPosition(0.5f * box.width, 0.62f * box.height);
    statusField_->setOpacity(0);
    hudBox_->addChild(statusField_);

    // Just under the score: the timer's top touches the score label's box.
    gameplayTimer_ = GameplayTimer::create();
    gameplayTimer_->setScale(node_fit::scaleToHeight(gameplayTimer_, 0.085f * box.height));
    const float timerHeight = gameplayTimer_->getBoundingBox().size.height;
    // Both nodes must already be scaled, and the score placed, because their boxes are read here.
    // With the score's lower edge at 800 and a timer 80 high, the timer's centre lands at 760.
    gameplayTimer_->setPosition(0.5f * box.width, scoreLabel_->getBoundingBox().getMinY() - 0.5f * timerHeight);
    hudBox_->addChild(gameplayTimer_);

    // Without cached data confetti_ stays null, which bang_confeti() checks for.
    if (auto data = space->get_spine_data_from_cache(kConfetti)) {
        confetti_ = engine::SkeletonNode::createWithData(data);
        const float height = confetti_->getSkeletonBounds().size.height;
        // Guards the division when the skeleton has no height. A box 1000 high and a skeleton 500
        // high give a scale of 0.5.
        if (height > 0) confetti_->setScale(0.25f * box.height / height);
        confetti_->setTimeScale(1);
        confetti_->setPosition(0.5f * box.width, 0.78f * box.height);
        confetti_->setVisible(false);
        engine::SkeletonNode* confetti = confetti_;
        // Track 0 is the one bang_confeti() plays on, so the node is hidden again once the burst
        // ends.
        confetti_->setEndListener([confetti](int track) {
            if (track == 0) confetti->setVisible(false);
        });
        hudBox_->addChild(confetti_, 99);
    }

    score_label_hide(false);
    timer_hide(false);
    // The coin counter is laid out from the start of the attempt, showing the stored
    // coins, so the first coin picked up flies to where the counter stays.
    refreshCoins(0);
    // refreshCoins(0) has already made the counter, so here it is only hidden and still serves as
    // the target for coins.
    if (Game::getInstance()->getIsTutorial()) getCoins()->setVisible(false);
    return true;
}

// --- The timer ------------------------------------------------------------------

void HudLayer::timer_start() { gameplayTimer_->timer_start(); }
void HudLayer::timer_pause() { gameplayTimer_->timer_pause(); }

void HudLayer::timer_hide(bool animated) {
    // Both the fade and the pending hide are stopped first, so the latest call decides how the
    // timer ends up.
    gameplayTimer_->stopActionForAllObjects(kFadeActionTag);
    gameplayTimer_->stopActionByTag(kTimerHideActionTag);
    if (animated) {
        gameplayTimer_->runActionForAllObjects(tagged(engine::FadeTo::create(0.3f, 0), kFadeActionTag));
        // The delay equals the length of the fade above; a shorter one would cut the fade off.
        // Hide runs on the panel alone, under its own tag.
        gameplayTimer_->runAction(tagged(
            engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Hide::create()), kTimerHideActionTag));
    } else {
        gameplayTimer_->setOpacity(0);
        gameplayTimer_->setVisible(false);
    }
}

void HudLayer::timer_show(bool animated) {
    // A show cancels a hide still under way, so the timer never vanishes after it.
    gameplayTimer_->stopActionForAllObjects(kFadeActionTag);
    gameplayTimer_->stopActionByTag(kTimerHideActionTag);
    // The earlier hide may have made the panel invisible, and a fade alone would not bring it
    // back. The opacity is not reset, so an interrupted hide fades in again from where it had got
    // to.
    gameplayTimer_->setVisible(true);
    if (animated) {
        gameplayTimer_->runActionForAllObjects(tagged(engine::FadeTo::create(0.25f, 255), kFadeActionTag));
    } else {
        gameplayTimer_->setOpacity(255);
    }
}

void HudLayer::timer_show_best_time() { gameplayTimer_->showBestTime(); }
void HudLayer::set_current_discipline_for_timer(TRACK_BY_SPORT_DISCIPLINE discipline) {
    // Distances are compared with the best of this discipline, so it has to be set before the
    // first one is shown.
    gameplayTimer_->setDiscipline(discipline);
}
void HudLayer::timer_set_distance_mode(bool on) { gameplayTimer_->setDistanceMode(on); }
void HudLayer::timer_set_distance(float metres) { gameplayTimer_->setDistance(metres); }
void HudLayer::timer_distance_landed() { gameplayTimer_->distanceLanded(); }
bool HudLayer::is_now_best_score_or_time() { return gameplayTimer_->getIsNewBest(); }

// --- The score and the status message ---------------------------------------------

void HudLayer::fadeScoreLabel(float duration, uint8_t opacity, bool animated) {
    // Only the fade is stopped; other actions on the label carry on. Unlike the timer, the label
    // is hidden by opacity alone and stays visible as a node.
    scoreLabel_->stopActionByTag(kFadeActionTag);
    if (animated) {
        scoreLabel_->runAction(tagged(engine::FadeTo::create(duration, opacity), kFadeActionTag));
    } else {
        scoreLabel_->setOpacity(opacity);
    }
}

void HudLayer::score_label_hide(bool animated) { fadeScoreLabel(0.3f, 0, animated); }
void HudLayer::score_label_show(bool animated) { fadeScoreLabel(0.25f, 255, animated); }
void HudLayer::score_label_set_text(const std::string& text) { scoreLabel_->setString(text); }

void HudLayer::status_field_status_set_text(const std::string& text) { statusField_->setText(text); }
void HudLayer::status_field_animate_text() { statusField_->animateText(); }
void HudLayer::status_field_stop_animate_instant() { statusField_->stopAnimateInstant(); }
void HudLayer::status_field_set_type(STATUS_FIELD_TYPE type) { statusField_->setType(type); }

// --- Coins ----------------------------------------------------------------------

VXButton* HudLayer::getPausebutton() {
    if (!pauseButton_) {
        const engine::Size layer = getContentSize();
        pauseButton_ = VXButton::createWithImage("universal/pause_button.png");
        addChild(pauseButton_);
        // The height follows the layer's width: on a layer 1000 wide the button is 50 high.
        pauseButton_->setScale(node_fit::scaleToHeight(pauseButton_, 0.05f * layer.width));
        pauseButton_->setPosition(0.05f * layer.width + 0.5f * pauseButton_->getContentSize().width,
                                  0.95f * layer.height);
        pauseButton_->setTouchAreaScale(4);
    }
    return pauseButton_;
}

CoinsAmmountSprite* HudLayer::getCoins() {
    if (!coinsDisplay_) {
        const float height = 0.04f * getContentSize().height;
        coinsDisplay_ = CoinsAmmountSprite::createWithHeight(height);
        addChild(coinsDisplay_);
        engine::Label* number = coinsDisplay_->getCoinsLabel();
        number->setScale(node_fit::scaleToHeight(number, 0.7f * height));
        applyInk(number, inkOnSky_);
        // placeCoins() works out the position of the counter's centre, so the anchor must be
        // centred before it is called.
        coinsDisplay_->setAnchorPoint({0.5f, 0.5f});
        placeCoins();
        coinsDisplay_->setTouchAreaScale(2);
    }
    return coinsDisplay_;
}

void HudLayer::placeCoins() {
    const engine::Size layer = getContentSize();
    const float width = coinsDisplay_->getBoundingBox().size.width;
    // Keeps the right edge at 95% of the layer's width whatever the counter's width. On a layer
    // 1000 wide, a counter 200 wide is centred at 850 and ends at 950. The counter must already
    // exist.
    coinsDisplay_->setPosition(layer.width - 0.05f * layer.width - 0.5f * width, 0.95f * layer.height);
}

// Leaves inkOnSky_ untouched, so setCoinsColorBlack() can bring the scenery's ink back.
void HudLayer::setCoinsColorWhite() { applyInk(getCoins()->getCoinsLabel(), {engine::Color3B::WHITE}); }
void HudLayer::setCoinsColorBlack() { applyInk(getCoins()->getCoinsLabel(), inkOnSky_); }

void HudLayer::setInkOnSky(const TextInk& ink) {
    // Stored before the calls below, because setCoinsColorBlack() and a counter made for the first
    // time both read it.
    inkOnSky_ = ink;
    applyInk(scoreLabel_, ink);
    setCoinsColorBlack();
}

void HudLayer::refreshCoins(float delay) {
    if (delay > 0) {
        // The stored coins are read when the delay runs out, not now, so changes made meanwhile
        // are shown. The inner call passes 0 and therefore does not wait again.
        runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                           engine::CallFunc::create([this] { refreshCoins(0); })));
        return;
    }
    getCoins()->setCoins(Progress::getInstance().coins(), false);
    placeCoins();
}

engine::Vec2 HudLayer::coinIconInWorld(float leftShift) {
    engine::Sprite* icon = getCoins()->getCoinSprite();
    // The shift is applied before the conversion, so it is measured in the units of the icon's
    // parent.
    return icon->getParent()->convertToWorldSpace(icon->getPosition() - engine::Vec2{leftShift, 0});
}

void HudLayer::collect_coin(engine::Vec2 worldPoint) {
    const engine::Size box = hudBox_->getContentSize();
    engine::Sprite* coin = engine::Sprite::create("track_parts/small_coin.png");
    coin->setScale(node_fit::scaleToHeight(coin, 0.038f * box.height));
    // The coin becomes a child of the frame, so its start, control points and end must all be in
    // the frame's space.
    const engine::Vec2 p = hudBox_->convertToNodeSpace(worldPoint);
    coin->setPosition(p);
    hudBox_->addChild(coin);

    const float f = randomHundredths(10, 20);
    const int k = engine::Random::randomInt(1, 4);
    float duration = randomHundredths(60, 90);
    const float bw = box.width;
    engine::BezierConfig path;
    switch (k) {
        // Control points are offsets from the start in fractions of the box width. With f = 0.1
        // and a box 1000 wide, both points lie 100 right of the start and 40 above it, giving a
        // single bend.
        case 1: path.controlPoint1 = path.controlPoint2 = {p.x + f * bw, p.y + 0.4f * f * bw}; break;
        case 2: path.controlPoint1 = path.controlPoint2 = {p.x - 0.4f * f * bw, p.y - f * bw}; break;
        case 3:
            // The two points lie on opposite sides of the start, so the path swings left and then
            // right; the default case swings the other way. These longer paths get extra time, 0.7
            // to 1.2 seconds in all.
            path.controlPoint1 = {p.x - 1.5f * f * bw, p.y - 2.5f * f * bw};
            path.controlPoint2 = {p.x + 3 * f * bw, p.y - 1.5f * f * bw};
            duration += randomHundredths(10, 30);
            break;
        default:
            path.controlPoint1 = {p.x + 1.5f * f * bw, p.y - 2.5f * f * bw};
            path.controlPoint2 = {p.x - 3 * f * bw, p.y - 1.5f * f * bw};
            duration += randomHundredths(10, 30);
            break;
    }
    // The target is fixed at launch; a counter that moves during the flight is not followed.
    path.endPosition = hudBox_->convertToNodeSpace(coinIconInWorld(0));
    const float rate = engine::Random::randomReal(0.7f, 0.8f);
    // The counter reacts only once the coin has arrived, and the coin removes itself last.
    coin->runAction(engine::Sequence::create(engine::EaseIn::create(engine::BezierTo::create(duration, path), rate),
                                             engine::CallFunc::create([this] { getCoins()->animateCoinsCollect(); }),
                                             engine::RemoveSelf::create()));
}

void HudLayer::flyCoins(const engine::Vec2& from, int count, bool immediate) {
    using coin_flight_paths::kFar;
    using coin_flight_paths::kNear;
    const engine::Size layer = getBoundingBox().size;
    for (int i = 0; i < count; ++i) {
        // One index picks from both tables, so a far point is always paired with the near point of
        // the same entry.
        const int e = engine::Random::randomInt(0, 3);
        const float f = 0.5f * layer.width * kFar[e].x;
        const float g = 0.85f * layer.height * kFar[e].y;
        const float a = 0.5f * layer.width * kNear[e].x;
        const float b = 0.6f * layer.height * kNear[e].y;

        engine::Sprite* coin = engine::Sprite::create("universal/sports_coin.png");
        coin->setScale(node_fit::scaleToWidth(coin, layer.width / 15));
        coin->setPosition(from);
        addChild(coin);

        // The jitter reaches a quarter of the layer's width sideways and 15% of that width
        // vertically. It is drawn for each coin but used only when the flight is not immediate.
        const int jx = engine::Random::randomInt(0, static_cast<int>(std::floor(0.25f * layer.width)));
        const int jy = engine::Random::randomInt(0, static_cast<int>(std::floor(0.15f * layer.width)));
        const bool flipX = engine::Random::randomInt(0, 1) == 1;
        const bool flipY = engine::Random::randomInt(0, 1) == 1;
        if (!immediate) {
            coin->setVisible(false);
            // This wait runs alongside the flight below rather than before it, so the coin appears
            // when it is already 0.15 seconds along its path.
            coin->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f), engine::Show::create()));
        }

        engine::BezierConfig path;
        // The magnitudes drop the signs of f and g, so before jitter the point has no negative
        // coordinate. These are positions in the layer, not offsets from the start.
        path.controlPoint1 = {randomBetweenMagnitudes(0.8f * f, 1.5f * f), randomBetweenMagnitudes(0.8f * g, 1.2f * g)};
        if (!immediate) {
            path.controlPoint1.x += static_cast<float>(flipX ? -jx : jx);
            path.controlPoint1.y += static_cast<float>(flipY ? -jy : jy);
        }
        path.controlPoint2 = {randomBetweenMagnitudes(0.8f * a, 1.5f * a), randomBetweenMagnitudes(0.8f * b, 1.2f * b)};
        const float iconWidth = getCoins()->getCoinSprite()->getBoundingBox().size.width;
        // Aims half an icon's width to the left of the icon's position.
        path.endPosition = convertToNodeSpace(coinIconInWorld(0.5f * iconWidth));
        // All coins set off in the same call; the random 0.75 to 1.25 seconds spreads out their
        // arrivals.
        const float duration = randomHundredths(75, 125);
        coin->runAction(engine::Sequence::create(
            engine::EaseIn::create(engine::BezierTo::create(duration, path), 1.5f),
            engine::CallFunc::create([this] { getCoins()->animateCoinsCollect(); }), engine::RemoveSelf::create()));
    }
}

// --- Confetti -------------------------------------------------------------------

void HudLayer::confeti_bum_animation() { bang_confeti(); }

void HudLayer::bang_confeti() {
    if (confetti_) {
        // The end listener hid the node after the previous burst, so it has to be shown before
        // each new one.
        confetti_->setVisible(true);
        confetti_->setAnimation(0, "bum", false);
    }
    // Outside the check, so the sound plays even when there is no confetti skeleton.
    SoundDirector::getInstance()->playSound(SOUND_FANS_RECORD);
}
