// The game scene's pause: freezing and resuming the attempt with the pause menu, the
// how-to-play page, the exit dialog and the device back key.
#include "engine/app/Platform.h"
#include "engine/audio/AudioEngine.h"
#include "game/app/GameScene.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/ExitLayer.h"
#include "game/hud/HudLayer.h"
#include "game/hud/PauseLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/HowToPlayLayer.h"
#include "game/screens/MainMenu.h"

namespace {
// The how-to-play page opens over the pause menu and the exit dialog over both, so these values
// have to keep their order, 2 below 3 below 100.
constexpr int kPauseZ = 2;
constexpr int kHowToPlayZ = 3;
constexpr int kExitZ = 100;
}  // namespace

// Asked by game_pause alone: while one of these holds, a pause request changes nothing, neither
// the audio nor the attempt nor paused_.
bool GameScene::somethingBlocksPause() const {
    // Still paused also covers a pause menu on its way out: the attempt resumes when it is gone.
    return paused_ || exitLayer_ || pauseLayer_ || shopLayer_ || gameOver_ || mainMenu_ || goldRushGameOver_ ||
           Game::getInstance()->getIsTutorial();
}

void GameScene::setMenusVisible(bool visible) {
    hudLayer_->setVisible(visible);
    if (gameOver_) gameOver_->setVisible(visible);
    if (mainMenu_) mainMenu_->setVisible(visible);
}

void GameScene::game_pause(bool withPauseLayer) {
    if (somethingBlocksPause()) return;
    auto& audio = engine::AudioEngine::getInstance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    if (withPauseLayer) {
        pauseLayer_ = PauseLayer::create();
        pauseLayer_->mainMenuButton->setVoidTouchDownCallback([this] { didSelect_pause_main_menu(); });
        pauseLayer_->resumeButton->setVoidTouchDownCallback([this] { didSelect_pause_resume(); });
        pauseLayer_->howToPlayButton->setVoidTouchDownCallback([this] { didSelect_pause_tutorial(); });
        showScreen(
            pauseLayer_, [this] { didSelect_pause_resume(); }, kPauseZ);
        pauseLayer_->animateOnEnter();
    }
    gameplayLayer_->pause_gameplay();
    setMenusVisible(false);
    paused_ = true;
}

void GameScene::game_unpause() {
    if (!paused_ || resuming_) return;  // a second press while the pause menu leaves
    const auto resume = [this] {
        resuming_ = false;
        paused_ = false;
        gameplayLayer_->resume_gameplay();
        auto& audio = engine::AudioEngine::getInstance();
        audio.resumeBackgroundMusic();
        audio.resumeAllEffects();
        setMenusVisible(true);
    };
    if (!pauseLayer_) {
        resume();
        return;
    }
    resuming_ = true;
    PauseLayer* leaving = pauseLayer_;
    pauseLayer_ = nullptr;
    screens_.remove(leaving);
    leaving->animateOnExit(resume);
}

void GameScene::didSelect_hud_pause() {
    game_pause(true);
    click();
}

void GameScene::didSelect_pause_resume() {
    click();
    game_unpause();
}

// The gold rush flag is kept by the Game singleton and outlives this scene, so it has to be
// cleared before the rebuild for a normal game to follow.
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
        showScreen(
            howToPlayLayer_, [this] { didSelect_back_howtoplay(); }, kHowToPlayZ);
    }
    if (pauseLayer_) pauseLayer_->setVisible(false);
    analytics_events::send("GAME_EVENTS", "PAUSE_HOWTO", "Pressed");
}

void GameScene::didSelect_back_howtoplay() {
    click();
    if (!howToPlayLayer_) return;
    howToPlayLayer_->removeFromParent();
    howToPlayLayer_ = nullptr;
    if (pauseLayer_) pauseLayer_->setVisible(true);
}

void GameScene::showExitLayer(exit_type type) {
    if (Game::getInstance()->getIsTutorial()) return;
    game_pause(false);
    if (!exitLayer_) {
        exitLayer_ = ExitLayer::create();
        exitLayer_->getNoButton()->setVoidTouchDownCallback([this] { onExitLayerSelectedNo(); });
        exitLayer_->getYesButton()->setVoidTouchDownCallback([this] { onExitLayerSelectedYes(); });
        showScreen(
            exitLayer_, [this] { onExitLayerSelectedNo(); }, kExitZ);
    }
    exitLayer_->setType(type);
}

void GameScene::onExitLayerSelectedNo() {
    click();
    if (exitLayer_) {
        exitLayer_->removeFromParent();
        exitLayer_ = nullptr;
    }
    game_unpause();
}

// The player's progress is already in the store (every change is committed as it
// happens), so the game can simply end.
void GameScene::onExitLayerSelectedYes() {
    click();
    engine::Platform::requestQuit();
}

// The device back key goes to the screen on top, which closes itself or takes none
// (the loading overlay, the tutorial's first popup); with none over the play, the
// menu or the game over, it asks whether to quit.
void GameScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (focus_.keyReleased(key)) return;
    switch (key) {
        case engine::KeyCode::Back:
            if (!screens_.answerBack()) showExitLayer(EXIT_QUIT_GAME);
            break;
        // A pad's Start pauses the attempt and, on the pause menu, resumes it.
        case engine::KeyCode::Menu:
            if (pauseLayer_ && screens_.top() == pauseLayer_) {
                didSelect_pause_resume();
            } else if (!somethingBlocksPause()) {
                didSelect_hud_pause();
            }
            break;
        case engine::KeyCode::Pause:
            if (!somethingBlocksPause()) didSelect_hud_pause();
            break;
        default: break;
    }
}

// Tab, the arrows, Enter and Space on a focused button are the keyboard focus's.
void GameScene::onKeyPressed(engine::KeyCode key, engine::Event*) { focus_.keyPressed(key); }
