// The game scene at the end of a gold rush run: the result over the run, and the way
// back to a normal game.
#include "game/app/GameScene.h"
#include "game/core/Game.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/GoldRushMenu.h"

void GameScene::gameplay_gameover_goldenrush(bool perfect) {
    hudLayer_->getPausebutton()->setVisible(false);
    if (goldRushGameOver_) return;
    goldRushGameOver_ = GoldRushGameOver::create();
    BottomButtons* bar = goldRushGameOver_->getBottomButtons();
    bar->getBigPlayButton()->setVoidTouchDownCallback([this] { didSelect_menu_goldrush_restart(); });
    bar->getRateButton()->setVoidTouchDownCallback([this] { didSelect_menu_rate(); });
    bar->getShareButton()->setVoidTouchDownCallback([this] { didSelect_share_gameover_goldrush(); });
    showBaseScreen(goldRushGameOver_);
    // A run that ended in a fall ends as a normal game over does: the athlete sits up.
    if (!perfect) sitUpAthlete();
    goldRushGameOver_->setPerfect(perfect);
    goldRushGameOver_->animateOnEnter();
    if (goldRushMenu_) goldRushMenu_->animateOnExit(nullptr);
}

void GameScene::didSelect_menu_goldrush_restart() {
    Game::getInstance()->setIsGoldRush(false);
    click();
    if (!goldRushGameOver_) {
        rebuildScene();
        return;
    }
    goldRushGameOver_->animateOnExit([this] { rebuildScene(); });
}
