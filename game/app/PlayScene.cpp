#include "game/app/PlayScene.h"

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/EaseActions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/athlete/Player.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/HudLayer.h"

namespace {
// Above the gameplay and the HUD, so that it hears a tap first.
constexpr int kTapCatcherZ = 100;
constexpr int kPromptZ = 50;
// How long the athlete lies and sits before the prompt to run again shows.
constexpr float kPromptAfterFall = 1.2f;
}  // namespace

PlayScene* PlayScene::create() { return engine::createRef<PlayScene>(); }

bool PlayScene::init() {
    if (!engine::Scene::init()) return false;
    setTag(kGameSceneTag);
    // The skeletons the attempt needs; kept once loaded, so this is free after preloading.
    auto space = SpaceDirector::getInstance();
    for (const char* skeleton :
         {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin", "spine/confeti/confeti"}) {
        space->preload_spine_json_data(skeleton);
    }

    engine::Layer* catcher = engine::Layer::create();
    addChild(catcher, kTapCatcherZ);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return onTap(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, catcher);

    buildPrompt();
    layAttempt();
    // After the gameplay's own update, so the bot sees the frame as it will be drawn.
    scheduleUpdateWithPriority(1);
    return true;
}

void PlayScene::setAutoplay(AutoplaySkill skill, std::uint32_t seed) {
    autoplay_ = true;
    botSkill_ = skill;
    botSeed_ = seed;
    if (!started_) startAttempt();
}

void PlayScene::layAttempt() {
    if (gameplay_) gameplay_->removeFromParent();
    if (hud_) hud_->removeFromParent();
    gameplay_ = GameplayLayer::create();
    hud_ = HudLayer::create();
    if (!gameplay_ || !hud_) return;
    addChild(gameplay_, 0);
    addChild(hud_, 1);
    gameplay_->gameplay_delegate = this;
    gameplay_->hud_delegate = hud_;
    started_ = false;
    attemptOver_ = false;
    bot_.reset();
    showPrompt(0);
}

// The logo and a blinking "TAP TO START!", over the waiting athlete.
void PlayScene::buildPrompt() {
    const engine::Size box = SpaceDirector::getInstance()->getFHDAspectSize();
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const float left = (size.width - box.width) / 2, bottom = (size.height - box.height) / 2;
    prompt_ = engine::Node::create();
    addChild(prompt_, kPromptZ);

    engine::Sprite* logo = engine::Sprite::create("main_menu/logo.png");
    if (logo->getContentSize().width > 0) logo->setScale(0.85f * box.width / logo->getContentSize().width);
    logo->setPosition({left + 0.5f * box.width, bottom + 0.83f * box.height});
    prompt_->addChild(logo);

    auto space = SpaceDirector::getInstance();
    engine::Label* label =
        engine::Label::createWithTTF("TAP TO START!", "fonts/arial_narrow_7.ttf", space->getScaledFontSize(30));
    if (label->getContentSize().height > 0) label->setScale(0.04f * box.height / label->getContentSize().height);
    label->setPosition({left + 0.5f * box.width, bottom + 0.28f * box.height});
    label->setOpacity(0);
    label->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseOut::create(engine::FadeIn::create(0.5f), 2.4f),
        engine::EaseOut::create(engine::FadeOut::create(0.35f), 2.4f), engine::DelayTime::create(0.2f))));
    prompt_->addChild(label);
}

void PlayScene::showPrompt(float delay) {
    if (!prompt_ || autoplay_) return;
    prompt_->stopAllActions();
    prompt_->setVisible(false);
    prompt_->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create()));
}

void PlayScene::startAttempt() {
    if (!gameplay_ || started_) return;
    started_ = true;
    if (prompt_) {
        prompt_->stopAllActions();
        prompt_->setVisible(false);
    }
    ++attempts_;
    gameplay_->start();
    if (autoplay_)
        bot_ = std::make_unique<AutoplayBot>(gameplay_, botSkill_, botSeed_ + static_cast<std::uint32_t>(attempts_));
}

bool PlayScene::onTap() {
    if (!started_) {
        startAttempt();
        return true;
    }
    if (attemptOver_) {
        layAttempt();
        startAttempt();
        return true;
    }
    return false;  // the attempt's own touch
}

void PlayScene::update(float dt) {
    // The bot plays the next frame from what this one shows; a new attempt once one ends.
    if (!autoplay_) return;
    if (attemptOver_) {
        layAttempt();
        startAttempt();
    }
    if (bot_) bot_->beforeFrame(dt);
}

void PlayScene::gameplay_gameover(int) {
    attemptOver_ = true;
    sitUpAfterTheFall();
    showPrompt(kPromptAfterFall);
}

// Between attempts the fallen athlete sits up and stays sitting on the track,
// instead of springing back to his feet when the fall's animation is over.
void PlayScene::sitUpAfterTheFall() {
    Player* athlete = gameplay_ ? gameplay_->player : nullptr;
    if (!athlete) return;
    const PLAYER_ANIMATION_TYPE fall = athlete->getAnimationType();
    const bool fastFall = fall == 23 || fall == 24 || fall == 25;
    const PLAYER_ANIMATION_TYPE sitUp = fastFall ? 32 : 30;
    const PLAYER_ANIMATION_TYPE sitIdle = fastFall ? 33 : 31;
    athlete->setAnimationByType(sitUp, false, [athlete, sitUp, sitIdle](PLAYER_ANIMATION_TYPE ended) {
        if (ended == sitUp) athlete->setAnimationByType(sitIdle, true);
    });
}
void PlayScene::gameplay_gameover_goldenrush(bool) {
    attemptOver_ = true;
    showPrompt(kPromptAfterFall);
}
void PlayScene::gameplay_tutorial_completed() { attemptOver_ = true; }

void PlayScene::gameplay_did_collect_coin() {
    if (hud_) hud_->refreshCoins(0);
}

void PlayScene::game_pause(bool paused) {
    if (!gameplay_) return;
    if (paused) {
        gameplay_->pause_gameplay();
    } else {
        gameplay_->resume_gameplay();
    }
}
