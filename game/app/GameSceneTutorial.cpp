// The game scene's tutorial: the overlay of the tutorial run with its skip button, the
// popup before the very first run, the panel at the finish, and the ways out of it.
#include "engine/core/Actions.h"
#include "game/app/GameScene.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/TutorialStatusLayer.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TutorialCompleteLayer.h"
#include "game/screens/TutorialPopup.h"

namespace {
constexpr int kTutorialStatusZ = 2;
// Above the status overlay's 2, so the popup covers it.
constexpr int kTutorialPopupZ = 5;
}  // namespace

// Needs the gameplay layer and the main menu to be built already, as both are used without a
// check.
void GameScene::buildTutorial() {
    tutorialStatusLayer_ = TutorialStatusLayer::create();
    addChild(tutorialStatusLayer_, kTutorialStatusZ);
    tutorialStatusLayer_->skipButton->setVoidTouchDownCallback([this] { didSelect_tutorial_skip(); });
    gameplayLayer_->tutorial_delegate = tutorialStatusLayer_;
    mainMenu_->getBottomButtons()->setVisible(false);
    engine::Label* start = mainMenu_->getStartLabel();
    start->setString("TAP TO START\nTUTORIAL!");
    start->setAlignment(engine::TextHAlignment::CENTER);
    // The overlay and the start text are set for every tutorial run; only the popup below is
    // limited to the time before its flag is stored.
    if (Progress::getInstance().flag(Progress::Flag::TUTORIAL_POPUP_SHOWN)) return;

    tutorialPopup_ = TutorialPopup::create();
    // Nothing asks in the tutorial: the popup waits for its button.
    showScreen(tutorialPopup_, nullptr, kTutorialPopupZ);
    // The skip button, the info button and the start text give way while the popup is up.
    // didSelect_tutorial_lets_go() brings back the two buttons but not the text, as the run starts
    // right away.
    tutorialStatusLayer_->skipButton->setVisible(false);
    mainMenu_->getInfoButton()->setVisible(false);
    mainMenu_->getStartLabel()->setVisible(false);
    tutorialPopup_->getStartButton()->setVoidTouchDownCallback([this] { didSelect_tutorial_lets_go(); });
    tutorialPopup_->show();
}

void GameScene::didSelect_tutorial_lets_go() {
    // A second press finds the popup gone and cannot start the run twice.
    if (!tutorialPopup_) return;
    tutorialStatusLayer_->skipButton->setVisible(true);
    tutorialPopup_->removeFromParent();
    tutorialPopup_ = nullptr;
    // Stored on the button press, not when the popup appears, so a popup that was never answered
    // shows again next time.
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN, true);
    mainMenu_->getInfoButton()->setVisible(true);
    didSelect_menu_start();
    click();
}

void GameScene::didSelect_tutorial_skip() {
    click();
    // Both values are set before rebuildScene(), so the new scene is built with the tutorial
    // already over.
    Game::set_tutorial_completed(true);
    Game::getInstance()->setIsTutorial(false);
    rebuildScene();
    analytics_events::send("TUTORIAL", "TUTORIAL_STATUS", "SKIPPED");
}

void GameScene::gameplay_tutorial_completed() {
    Game::getInstance()->setIsTutorial(false);
    Game::set_tutorial_completed(true);
    if (tutorialStatusLayer_) tutorialStatusLayer_->skipButton->setVisible(false);
    // A repeated report stores the same values again but adds no second panel.
    if (tutorialCompleteLayer_) return;
    tutorialCompleteLayer_ = TutorialCompleteLayer::create();
    showScreen(tutorialCompleteLayer_, [this] { didSelect_tutorial_got_it(); });
    tutorialCompleteLayer_->getRepeatButton()->setVoidTouchDownCallback([this] { didSelect_tutorial_repeat(); });
    tutorialCompleteLayer_->getGotItButton()->setVoidTouchDownCallback([this] { didSelect_tutorial_got_it(); });
    tutorialCompleteLayer_->animateOnEnter();
}

void GameScene::didSelect_tutorial_repeat() {
    click();
    // Only the running mode is switched back; the tutorial remains stored as completed while it is
    // repeated.
    Game::getInstance()->setIsTutorial(true);
    rebuildScene();
}

void GameScene::didSelect_tutorial_got_it() {
    click();
    // With no panel there is no exit animation to wait for, so the scene is rebuilt at once.
    if (!tutorialCompleteLayer_) {
        rebuildScene();
        return;
    }
    // Taken off the list of screens before the exit animation begins; the panel itself stays until
    // the animation ends and the rebuild replaces the scene.
    screens_.remove(tutorialCompleteLayer_);
    tutorialCompleteLayer_->animateOnExit([this] { rebuildScene(); });
}
