/*
 * Draws the HUD panel that shows either a running stopwatch or a distance in metres, with a badge
 * for the best result. A scheduled tick counts hundredths in ticks_ and redraws the digits;
 * setDistanceMode swaps the two displays and clears what belongs to the last attempt. Results are
 * checked against Progress: showBestTime offers the time at once, while setDistance only remembers
 * a record until distanceLanded offers it. Both end in showNewBest or showPreviousBest, which set
 * the badge's text and colour.
 */
#include "game/hud/GameplayTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr const char* kTickKey = "update_timer";
// Shared by addTimerLabel and update_timer, so labels that are moved sideways stay on the same
// line.
constexpr float kLabelY = 0.42f;

bool isJavelin(TRACK_BY_SPORT_DISCIPLINE d) { return d == DISCIPLINE_JAVELIN_FIELD || d == DISCIPLINE_JAVELIN; }

// The disciplines that keep a best time, and those that keep a best distance.
bool keepsTime(TRACK_BY_SPORT_DISCIPLINE d) { return d == DISCIPLINE_RUNNING || d == DISCIPLINE_HURDLES; }
bool keepsDistance(TRACK_BY_SPORT_DISCIPLINE d) { return isJavelin(d) || d == DISCIPLINE_LONG_JUMP; }

std::string twoDigits(long value) {
    // Room for any 64-bit value: at most 20 characters with the sign, plus the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02li", value);
    return text;
}

// The format must hold exactly one %s; the overload below needs one floating-point conversion
// instead. Text beyond 63 characters is cut off.
std::string formatted(const char* format, const std::string& value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value.c_str());
    return text;
}

std::string formatted(const char* format, float value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

}  // namespace

// One tick is a hundredth of a second. 7534 ticks give 1 minute, 75 % 60 = 15 seconds and 34
// hundredths, so "01.15.34"; 1534 ticks give "15.34", without the minutes.
std::string GameplayTimer::bestTimeText(long ticks) {
    const long minutes = ticks / 6000 % 60;
    const long seconds = ticks / 100 % 60;
    const long hundredths = ticks % 100;
    char text[48];
    if (minutes > 0) {
        std::snprintf(text, sizeof text, "%02li.%02li.%02li", minutes, seconds, hundredths);
    } else {
        std::snprintf(text, sizeof text, "%02li.%02li", seconds, hundredths);
    }
    return text;
}

GameplayTimer* GameplayTimer::create() { return engine::createRef<GameplayTimer>(); }

bool GameplayTimer::init() {
    if (!engine::Sprite::init()) return false;
    // Set before any label is made, because addTimerLabel sizes and places labels by the panel's
    // content size.
    setTexture("gameplay/timer_field.png");
    greyBadge_ = engine::TextureCache::getInstance().addImage("gameplay/timer_grey.png");
    greenBadge_ = engine::TextureCache::getInstance().addImage("gameplay/timer_green.png");

    minutes_ = addTimerLabel("00", 0.22f);
    firstDot_ = addTimerLabel(".", 0.36f);
    seconds_ = addTimerLabel("00", 0.5f);
    secondDot_ = addTimerLabel(".", 0.64f);
    hundredths_ = addTimerLabel("00", 0.78f);
    unit_ = addTimerLabel("s", 0.84f);
    distance_ = addTimerLabel("00.00m", 0.5f);

    const engine::Size size = getContentSize();
    badge_ = engine::Sprite::createWithTexture(greyBadge_);
    const engine::Size badgeSize = badge_->getContentSize();
    badge_->setScale(node_fit::scaleToWidth(badge_, 0.8f * size.width));
    badge_->setPosition(0.5f * size.width, -0.3f * badgeSize.height);  // hanging below the timer
    addChild(badge_, -1);

    // Made last, which setOpacity relies on: once bestLabel_ is set, the other parts exist.
    bestLabel_ =
        engine::Label::createWithTTF("BEST: 114.92m", kFont, SpaceDirector::getInstance()->getScaledFontSize(30));
    // This sample fixes the scale: later texts change the words but not the scale, so one wider
    // than the sample would take more than 0.85 of the badge.
    bestLabel_->setScale(node_fit::scaleToWidth(bestLabel_, 0.85f * badgeSize.width));
    bestLabel_->setPosition(0.5f * badgeSize.width, 0.42f * badgeSize.height);
    bestLabel_->setColor(engine::Color3B::WHITE);
    badge_->addChild(bestLabel_);
    return true;
}

engine::Label* GameplayTimer::addTimerLabel(const char* text, float x) {
    const engine::Size size = getContentSize();
    engine::Label* label =
        engine::Label::createWithTTF(text, kFont, SpaceDirector::getInstance()->getScaledFontSize(45));
    label->setScale(node_fit::scaleToHeight(label, 0.65f * size.height));
    label->setColor(kNormalColor);
    label->setPosition(x * size.width, kLabelY * size.height);
    addChild(label);
    return label;
}

// Covers the six stopwatch labels but not distance_, which shows when they are hidden; callers
// that mean both handle it themselves.
template <class F>
void GameplayTimer::forEachStopwatchLabel(F&& apply) {
    for (engine::Label* label : {minutes_, firstDot_, seconds_, secondDot_, hundredths_, unit_}) apply(label);
}

// --- The stopwatch ------------------------------------------------------------

void GameplayTimer::timer_start() {
    // Has to come before the redraw: it shows all the stopwatch labels, and update_timer then
    // hides the minutes and their dot again.
    setDistanceMode(false);
    ticks_ = 0;
    update_timer(0);
    // A restart while running keeps the callback already scheduled and only the count begins
    // again.
    if (!isScheduled(kTickKey)) schedule([this](float dt) { update_timer(dt); }, 0.01f, kTickKey);
}

// Keeps ticks_, so showBestTime can still offer the time; timer_stop clears it.
void GameplayTimer::timer_pause() {
    if (isScheduled(kTickKey)) unschedule(kTickKey);
}

void GameplayTimer::timer_stop() {
    unschedule(kTickKey);
    ticks_ = 0;
    update_timer(0);
}

void GameplayTimer::update_timer(float) {
    // Each call counts as one hundredth, whatever time is passed in. Counting comes before the
    // visibility check, so a hidden timer goes on running and only skips the drawing.
    ticks_ += 1;
    if (!isVisible()) return;
    const float w = getContentSize().width;
    const float y = kLabelY * getContentSize().height;
    const long minutes = ticks_ / 6000 % 60;
    // At 5999 ticks the panel reads "59.99"; at 6000 the labels move to make room for "01.00.00".
    // The test uses ticks_ because minutes wraps to 0 after an hour.
    const bool fromAMinute = ticks_ >= 6000;
    minutes_->setVisible(fromAMinute);
    firstDot_->setVisible(fromAMinute);
    if (fromAMinute) {
        minutes_->setPosition(0.17f * w, y);
        firstDot_->setPosition(0.31f * w, y);
        seconds_->setPosition(0.45f * w, y);
        secondDot_->setPosition(0.59f * w, y);
        hundredths_->setPosition(0.73f * w, y);
        unit_->setPosition(0.89f * w, y);
        minutes_->setString(twoDigits(minutes));
    } else {
        seconds_->setPosition(0.32f * w, y);
        secondDot_->setPosition(0.46f * w, y);
        hundredths_->setPosition(0.6f * w, y);
        unit_->setPosition(0.8f * w, y);
    }
    seconds_->setString(twoDigits(ticks_ / 100 % 60));
    hundredths_->setString(twoDigits(ticks_ % 100));
    setBestTimeNow();
}

// --- Best results -------------------------------------------------------------

int GameplayTimer::storedBestTime() const { return Progress::getInstance().bestTime(discipline_); }

// In metres; setDistance takes 0 to mean that no distance has been recorded.
float GameplayTimer::storedBestDistance() const { return Progress::getInstance().bestDistance(discipline_); }

// Callers ask this before tucking the badge away, so that a fall in progress is not cut short.
bool GameplayTimer::isBadgeDropping() const { return badge_->getActionByTag(kBadgeDropActionTag) != nullptr; }

// Tucked behind the timer it is also hidden, until it drops: while the panel fades in,
// a badge behind it showed through the half-transparent panel as a ghost.
void GameplayTimer::hideBadgeBehindTimer() {
    badge_->setPosition(0.5f * getContentSize().width, 0.5f * getContentSize().height);
    badge_->setVisible(false);
}

void GameplayTimer::setBestTimeNow() {
    const int best = storedBestTime();
    // 0 stands for no recorded time, so there is nothing to show on the badge.
    if (best == 0) {
        if (!isBadgeDropping()) hideBadgeBehindTimer();
        return;
    }
    showPreviousBest(formatted("BEST: %ss", bestTimeText(best)));
}

// With an earlier best the badge already hangs in view and only changes its look. On a first
// result it drops from behind the panel, and isBadgeDropped_ keeps that to one drop per attempt
// although setDistance may come here every frame.
void GameplayTimer::showNewBest(bool hadBest) {
    isNewBest_ = true;
    bestLabel_->setString("NEW BEST!");
    badge_->setTexture(greenBadge_);
    distance_->setColor(kNewBestColor);
    if (!hadBest && !isBadgeDropping() && !isBadgeDropped_) {
        isBadgeDropped_ = true;
        badge_->setVisible(true);
        // The same resting place that init gives the badge, so the two have to change together.
        const engine::Vec2 hanging{0.5f * getContentSize().width, -0.3f * badge_->getContentSize().height};
        engine::Action* drop = engine::EaseBounceOut::create(engine::MoveTo::create(0.5f, hanging));
        drop->setTag(kBadgeDropActionTag);
        badge_->runAction(drop);
    }
    change_timer_color(kNewBestColor);
}

void GameplayTimer::showPreviousBest(const std::string& bestText) {
    bestLabel_->setString(bestText);
    badge_->setTexture(greyBadge_);
    distance_->setColor(kNormalColor);
}

// Pause the ticks before calling this: another tick on a visible timer runs setBestTimeNow, which
// can put the plain best text and the grey badge back over "NEW BEST!".
void GameplayTimer::showBestTime() {
    // Read before offerTime, which may store the new time; read afterwards, a first result would
    // look as if an earlier best had existed.
    const int best = storedBestTime();
    const bool isNewBest = keepsTime(discipline_) && Progress::getInstance().offerTime(discipline_, ticks_);
    if (isNewBest) {
        showNewBest(best != 0);
    } else {
        showPreviousBest(formatted("BEST: %ss", bestTimeText(best)));
    }
}

void GameplayTimer::setDistance(float metres) {
    // Checked before std::max, which would let it through: NaN < 0 is false, so std::max returns
    // its first argument, the NaN.
    if (std::isnan(metres)) {
        engine::log("timer: a distance that is not a number counts as 0 m");
        metres = 0;
    }
    metres = std::max(metres, 0.0f);  // short of the line is no distance
    const bool keeps = keepsDistance(discipline_);
    const float best = keeps ? storedBestDistance() : 0.0f;
    const bool isNewBest = keeps && Progress::getInstance().isNewBestDistance(discipline_, metres);
    // Kept until the throw or jump lands: the display counts up every frame, the
    // progress takes the distance once.
    if (isNewBest) unsavedBestDistance_ = metres;
    // isBadgeDropped_ is needed besides the check for a running drop: the stored best stays 0
    // until the landing, so once the 0.5 s fall ends the next frame would hide the badge again.
    if (best == 0 && !isBadgeDropping() && !isBadgeDropped_) hideBadgeBehindTimer();
    if (isNewBest) {
        showNewBest(best != 0);
    } else {
        showPreviousBest(formatted("BEST: %.2fm", best));
    }
    distance_->setString(formatted("%.2fm", metres));
}

// Offers the last record figure setDistance kept: with a stored best of 60 and a count of 59.5,
// 60.2, 63.1, that is 63.1. A second call offers nothing. Call it before setDistanceMode, which
// throws the kept figure away.
void GameplayTimer::distanceLanded() {
    if (keepsDistance(discipline_) && unsavedBestDistance_)
        Progress::getInstance().offerDistance(discipline_, *unsavedBestDistance_);
    unsavedBestDistance_.reset();
}

void GameplayTimer::setDistanceMode(bool on) {
    unsavedBestDistance_.reset();
    // Cleared before setDistance runs below, which reads it to decide whether a badge without a
    // best goes back behind the panel.
    isBadgeDropped_ = false;
    isNewBest_ = false;
    change_timer_color(kNormalColor);
    if (on) {
        timer_pause();
        distance_->setString("00.00m");
        // The display opens on the stored best; disciplines that keep no distance stay at
        // "00.00m".
        if (keepsDistance(discipline_)) setDistance(storedBestDistance());
        badge_->setTexture(greyBadge_);
    } else {
        setBestTimeNow();
    }
    distance_->setVisible(on);
    forEachStopwatchLabel([on](engine::Label* label) { label->setVisible(!on); });
}

// --- Look ---------------------------------------------------------------------

void GameplayTimer::change_timer_color(const engine::Color3B& color) {
    forEachStopwatchLabel([&color](engine::Label* label) { label->setColor(color); });
    distance_->setColor(color);
}

// Every node runs its own clone and the action passed in is not run itself. The children already
// follow the panel's movement and scale, so a move or scale given here would act on them twice;
// fades do not have that problem.
void GameplayTimer::runActionForAllObjects(engine::Action* action) {
    runAction(action->clone());
    forEachStopwatchLabel([action](engine::Label* label) { label->runAction(action->clone()); });
    distance_->runAction(action->clone());
    badge_->runAction(action->clone());
    bestLabel_->runAction(action->clone());
}

// Visits the same nodes as runActionForAllObjects, so a part added there has to be added here as
// well.
void GameplayTimer::stopActionForAllObjects(int tag) {
    stopActionByTag(tag);
    forEachStopwatchLabel([tag](engine::Label* label) { label->stopActionByTag(tag); });
    distance_->stopActionByTag(tag);
    badge_->stopActionByTag(tag);
    bestLabel_->stopActionByTag(tag);
}

void GameplayTimer::setOpacity(uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    if (!bestLabel_) return;  // still being built
    // Hidden labels get the value too, so whichever display setDistanceMode shows next has the
    // same opacity as the panel.
    forEachStopwatchLabel([opacity](engine::Label* label) { label->setOpacity(opacity); });
    distance_->setOpacity(opacity);
    badge_->setOpacity(opacity);
    bestLabel_->setOpacity(opacity);
}
