/*
 * Plays the game by itself, injecting touches from a timer that runs each frame. beforeFrame()
 * picks one action: lift the finger after a tap, tap a button that leads on, tap to start, answer
 * a tutorial stop, or let the attempt's bot play. The earlier cases return, so their order is
 * their priority. The bot and the wait timers belong to the current gameplay layer and are reset
 * when the scene brings another one.
 */
#include "game/app/SceneAutoplay.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "game/app/GameScene.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/screens/GameOver.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/QuickHintPopup.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"

namespace {
const char* const kScheduleKey = "scene_autoplay";
// The bot glances at a menu or a panel before it taps, as a player does.
constexpr float kGlanceSeconds = 0.5f;
// The tutorial stops the run until the lesson's gesture; a pause this long is a stop.
constexpr float kStopSeconds = 0.4f;
constexpr int kFinger = 0;
}  // namespace

SceneAutoplay::SceneAutoplay(AutoplaySkill skill, std::uint32_t seed) : skill_(skill), seed_(seed) {
    // A timer runs after the frame's updates, so the bot sees the frame as it will be drawn.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { beforeFrame(dt); }, this, kScheduleKey,
                                                              0, engine::Scheduler::REPEAT_FOREVER, 0, false);
}

// The timer's callback uses this object, so it must not outlive it; key and target match those
// given to schedule().
SceneAutoplay::~SceneAutoplay() { engine::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this); }

void SceneAutoplay::beforeFrame(float dt) {
    // Handled before the scene is looked at, so the lift is sent even if the tap has started a
    // rebuild.
    if (liftNext_) {  // a tap is a press and a lift a frame later
        liftNext_ = false;
        liftFinger();
        return;
    }
    GameScene* scene = GameScene::running();
    if (!scene || scene->isRebuilding()) return;
    GameplayLayer* layer = scene->getGameplayLayer();
    if (layer != layer_.get()) {
        // The bot was made for the old layer, so it goes with it. A finger still marked down here
        // is a tutorial hold, as a tap's lift was sent above.
        bot_.reset();
        layer_ = layer;
        glanceSeconds_ = 0;
        standingSeconds_ = 0;
        if (fingerDown_) liftFinger();
    }
    if (!layer) return;
    if (VXButton* button = buttonToGoOn(scene)) {
        const engine::Size size = button->getContentSize();
        tapAfterAGlance(dt, button->convertToWorldSpace({size.width / 2, size.height / 2}));
        return;
    }
    if (!layer->is_started) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        if (scene->getMainMenu()) tapAfterAGlance(dt, {visible.width / 2, visible.height / 2});
        return;
    }
    if (Game::getInstance()->getIsTutorial()) {
        answerTutorialStop(dt);
        return;
    }
    if (!bot_) {
        ++attempts_;
        // Each attempt gets its own seed: a seed of 7 gives 8 for the first attempt and 9 for the
        // second.
        bot_ = std::make_unique<AutoplayBot>(layer, skill_, seed_ + static_cast<std::uint32_t>(attempts_));
    }
    bot_->beforeFrame(dt);
}

VXButton* SceneAutoplay::buttonToGoOn(GameScene* scene) {
    if (TutorialPopup* popup = scene->getTutorialPopup()) return popup->getStartButton();
    if (TutorialCompleteLayer* complete = scene->getTutorialCompleteLayer()) return complete->getGotItButton();
    if (GoldRushGameOver* result = scene->getGoldRushGameOver()) return result->getBottomButtons()->getBigPlayButton();
    if (QuickHintPopup* hint = scene->getQuickHintPopup()) return hint->getGotItButton();
    // A gold rush that is shown but not yet on offer gives no button, so the bot waits instead of
    // replaying. A button still in motion is passed over too.
    if (GameOver* gameOver = scene->getGameOver()) {
        // An earned gold rush is always taken; otherwise the next attempt.
        VXButton* next = scene->isGoldRushOffered()    ? gameOver->getGoldRushButton()
                         : gameOver->getShowGoldRush() ? nullptr
                                                       : gameOver->getBottomButtons()->getReplayButton();
        return next && !stillMoving(next) ? next : nullptr;
    }
    return nullptr;
}

// The parents count too, because a panel sliding in carries its button along without any action on
// the button itself.
bool SceneAutoplay::stillMoving(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (node->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}

void SceneAutoplay::tapAfterAGlance(float dt, const engine::Vec2& at) {
    // At 60 frames a second the tap comes after about 30 frames. The count then restarts, so a
    // button that stays is tapped again after another half second.
    glanceSeconds_ += dt;
    if (glanceSeconds_ < kGlanceSeconds) return;
    glanceSeconds_ = 0;
    putFingerDown(at);
    liftNext_ = true;
}

void SceneAutoplay::answerTutorialStop(float dt) {
    // A finished run may also stand still, which is not a stop to answer.
    if (layer_->is_finished || !layer_->player) return;
    const float x = layer_->player->getPositionX();
    standingSeconds_ = x == athleteX_ ? standingSeconds_ + dt : 0;
    athleteX_ = x;
    if (standingSeconds_ < kStopSeconds) return;
    standingSeconds_ = 0;
    // Press and lift alternate: a stop met with the finger up gets a press that is held, and the
    // next stop gets the lift.
    if (fingerDown_) {
        liftFinger();
    } else {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        putFingerDown({visible.width / 2, visible.height / 2});
    }
}

void SceneAutoplay::putFingerDown(const engine::Vec2& at) {
    engine::Director::getInstance()->getEventDispatcher()->injectTouchBegan(kFinger, at);
    // Kept so that the lift is sent at the point where the press was made.
    fingerAt_ = at;
    fingerDown_ = true;
}

void SceneAutoplay::liftFinger() {
    engine::Director::getInstance()->getEventDispatcher()->injectTouchEnded(kFinger, fingerAt_);
    fingerDown_ = false;
}
