#include "game/gameplay/PlayScene.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "game/app/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/HudLayer.h"

namespace {
// Above the gameplay and the HUD, so that it hears a tap first.
constexpr int kTapCatcherZ = 100;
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
}

void PlayScene::startAttempt() {
    if (!gameplay_ || started_) return;
    started_ = true;
    ++attempts_;
    gameplay_->start();
    if (autoplay_) bot_ = std::make_unique<AutoplayBot>(gameplay_, botSkill_, botSeed_ + static_cast<std::uint32_t>(attempts_));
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

void PlayScene::gameplay_gameover(int) { attemptOver_ = true; }
void PlayScene::gameplay_gameover_goldenrush(bool) { attemptOver_ = true; }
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
