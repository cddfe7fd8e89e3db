// The game scene's pause: freezing and resuming the attempt, the how-to-play page, and
// the device back key.
#include "engine/audio/AudioEngine.h"
#include "game/app/GameScene.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/HowToPlayLayer.h"
#include "game/screens/MainMenu.h"

namespace {
constexpr int kHowToPlayZ = 3;
}  // namespace

bool GameScene::somethingBlocksPause() const {
    return paused_ || shopLayer_ || gameOver_ || mainMenu_ || goldRushGameOver_ || Game::getInstance()->getIsTutorial();
}

void GameScene::setMenusVisible(bool visible) {
    hudLayer_->setVisible(visible);
    if (mainMenu_) mainMenu_->setVisible(visible);
}

void GameScene::game_pause(bool) {
    if (somethingBlocksPause()) return;
    auto& audio = engine::AudioEngine::getInstance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    gameplayLayer_->pause_gameplay();
    setMenusVisible(false);
    paused_ = true;
}

void GameScene::game_unpause() {
    paused_ = false;
    gameplayLayer_->resume_gameplay();
    auto& audio = engine::AudioEngine::getInstance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    setMenusVisible(true);
}

void GameScene::didSelect_hud_pause() {
    game_pause(true);
    click();
}

void GameScene::didSelect_pause_resume() {
    click();
    game_unpause();
}

void GameScene::didSelect_pause_main_menu() {
    Game::getInstance()->setIsGoldRush(false);
    click();
    rebuildScene();
}

void GameScene::didSelect_pause_replay_tutorial() {
    analytics_events::send("GAME_EVENTS", "PAUSE_REPLAYTUTORIAL", "Pressed");
    click();
    Game::getInstance()->setIsTutorial(true);
    rebuildScene();
}

void GameScene::didSelect_hud_info() { didSelect_pause_tutorial(); }

void GameScene::didSelect_pause_tutorial() {
    click();
    if (!howToPlayLayer_) {
        howToPlayLayer_ = HowToPlayLayer::create();
        howToPlayLayer_->getBackButton()->setVoidTouchDownCallback([this] { didSelect_back_howtoplay(); });
        VXButton* replay = howToPlayLayer_->getReplayButton();
        replay->setVoidTouchDownCallback([this] { didSelect_pause_replay_tutorial(); });
        replay->setVisible(!Game::getInstance()->getIsTutorial());
        addChild(howToPlayLayer_, kHowToPlayZ);
    }
    analytics_events::send("GAME_EVENTS", "PAUSE_HOWTO", "Pressed");
}

void GameScene::didSelect_back_howtoplay() {
    click();
    if (!howToPlayLayer_) return;
    howToPlayLayer_->removeFromParent();
    howToPlayLayer_ = nullptr;
}

// The device back key closes what is open, the first that applies.
void GameScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    if (howToPlayLayer_) {
        didSelect_back_howtoplay();
    } else if (paused_) {
        didSelect_pause_resume();
    }
}
