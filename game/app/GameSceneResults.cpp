// The game scene's best results: opened from the menu and the game-over screen, where
// looking at them calms the results button (records beaten and first results seen).
#include "game/app/GameScene.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ResultsLayer.h"

namespace {
// Stores every beaten world record as seen; true when one was not seen before.
bool markBeatenRecordsSeen() {
    bool newlySeen = false;
    for (TRACK_BY_SPORT_DISCIPLINE d :
         {DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP}) {
        // Skipping disciplines already stored as seen makes the result true only once for a beaten
        // record: a second call straight after the first finds nothing new and returns false.
        if (!Game::beat_world_record(d) || Game::get_did_see_world_record_beat(d)) continue;
        Progress::getInstance().setSawWorldRecordBeat(d);
        newlySeen = true;
    }
    return newlySeen;
}

// A best of 0 counts as no result yet, for times and distances alike, so three results and one 0
// still give false.
bool allFourResults() {
    return Game::getRunBestTime() != 0 && Game::getHurdlesBestTime() != 0 && Game::getJavelinThrowBestDistance() != 0 &&
           Game::getLongJumpBestDistance() != 0;
}
}  // namespace

void GameScene::didSelect_menu_results() {
    click();
    // Only the building is skipped when the layer exists; the coins, the seen records and the
    // buttons below are handled on every call.
    if (!resultsLayer_) {
        resultsLayer_ = ResultsLayer::create();
        resultsLayer_->getBackButton()->setVoidTouchDownCallback([this] { didSelect_back_results(); });
        resultsLayer_->getShareButton()->setVoidTouchDownCallback([this] { didSelect_share_results(); });
        resultsLayer_->getLeaderboardsButton()->setVoidTouchDownCallback([this] { didSelect_menu_leaderboards(); });
        showScreen(resultsLayer_, [this] { didSelect_back_results(); });
    }
    hudLayer_->getCoins()->setVisible(false);
    // Asked once and kept, because the call itself stores the records as seen and a second one
    // would return false.
    const bool newlySeen = markBeatenRecordsSeen();

    if (gameOver_) {
        gameOver_->setVisible(false);
        // The button keeps its animation only when a record was seen for the first time here and
        // the gameplay layer has no result_recorded set.
        if (!newlySeen || gameplayLayer_->result_recorded) {
            gameOver_->getBottomButtons()->set_button_results_animation(false);
        }
    }
    if (mainMenu_) {
        BottomButtons* bar = mainMenu_->getBottomButtons();
        if (!newlySeen) bar->set_button_results_animation(false);
        // The very first look calms the button even when newlySeen is true, which the line above
        // leaves alone.
        if (!Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED)) {
            Progress::getInstance().setFlag(Progress::Flag::RESULTS_PRESSED, true);
            bar->set_button_results_animation(false);
        }
        // With a discipline still lacking a result the flag stays unset, so the first look after
        // the fourth result calms the button once more.
        if (!Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED_ALL_DISCIPLINES) && allFourResults()) {
            Progress::getInstance().setFlag(Progress::Flag::RESULTS_PRESSED_ALL_DISCIPLINES, true);
            bar->set_button_results_animation(false);
        }
        mainMenu_->setVisible(false);
    }
}

void GameScene::didSelect_back_results() {
    click();
    if (!resultsLayer_) return;
    resultsLayer_->removeFromParent();
    // Cleared with the removal, so the next opening builds a new layer and a second back press
    // ends at the check above.
    resultsLayer_ = nullptr;
    hudLayer_->getCoins()->setVisible(true);
    setGameOverAndMenuVisible(true);
}
