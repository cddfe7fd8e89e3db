// The game scene at the end of a normal attempt: a quick hint once the player has
// failed the same way twice, the stored bests to the leaderboards, the game-over
// screen with the attempt's points poured into the checkpoints line (and the gold
// rush once it fills), the ad counts, and the ways to play again.
#include <algorithm>

#include "engine/core/Actions.h"
#include "game/app/GameScene.h"
#include "game/athlete/Player.h"
#include "game/checkpoints/CheckPoints.h"
#include "game/core/AdManager.h"
#include "game/core/Game.h"
#include "game/core/Leaderboards.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/Gift.h"
#include "game/hud/HudLayer.h"
#include "game/hud/TopLabels.h"
#include "game/screens/GameOver.h"
#include "game/screens/QuickHintPopup.h"
#include "game/sound/SoundDirector.h"

namespace {

// The line starts filling a moment after the screen has come in.
constexpr float kLineFillDelay = 0.75f;
// The badge pops as it takes the attempt's points.
constexpr float kBadgePopScale = 1.2f;
constexpr float kBadgePopSeconds = 0.1f;

// A quick hint for a failure counted `failed` times, until the player has a long
// jump result; shown once (`shown`).
bool quickHintDue(Progress::Count failed, Progress::Flag shown) {
    Progress& progress = Progress::getInstance();
    return progress.count(failed) > 1 && progress.bestDistance(DISCIPLINE_LONG_JUMP) == 0 && !progress.flag(shown);
}

// Adds the attempt to the progress toward the next gold rush and reads the record the
// line pours in. A full line starts the next checkpoint in the store at once.
CheckPointsData addToCheckpoints(int score) {
    Progress::getInstance().gatherCheckpointScore(score);
    CheckPointsData record = *CheckPoints::getCheckPointsData();
    record.lastScore = score;
    if (record.checkpointScore >= record.targetScore) {
        record.completed = true;
        Progress::getInstance().completeCheckpoint();
    }
    return record;
}

}  // namespace

void GameScene::gameplay_gameover(int score) {
    if (gameOver_ || rebuilding_) return;
    if (showQuickHintIfDue(score)) return;
    hudLayer_->getCoins()->setActive(true);
    submitStoredBests();
    showGameOver(score);
}

bool GameScene::showQuickHintIfDue(int score) {
    QUICK_HINT_TYPE type;
    Progress::Flag shown;
    if (quickHintDue(Progress::Count::BUILD_UP_FAILED, Progress::Flag::BUILD_UP_POPUP_SHOWN)) {
        type = QUICK_HINT_RELEASE_EARLIER;
        shown = Progress::Flag::BUILD_UP_POPUP_SHOWN;
    } else if (quickHintDue(Progress::Count::LONG_JUMP_FAILED, Progress::Flag::LONG_JUMP_POPUP_SHOWN)) {
        type = QUICK_HINT_JUMP;
        shown = Progress::Flag::LONG_JUMP_POPUP_SHOWN;
    } else {
        return false;
    }
    Progress::getInstance().setFlag(shown);
    quickHintPopup_ = QuickHintPopup::create();
    quickHintPopup_->show(type);
    QuickHintPopup* popup = quickHintPopup_;
    // The back key is got it, as on the popup's one button.
    showScreen(popup, [popup] {
        if (const auto& gotIt = popup->getGotItButton()->getVoidTouchDownCallback()) gotIt();
    });
    // Got it: the same game over again, which may have the other hint to give first.
    popup->getGotItButton()->setVoidTouchDownCallback([this, popup, score] {
        if (quickHintPopup_ != popup) return;
        popup->removeFromParent();
        quickHintPopup_ = nullptr;
        gameplay_gameover(score);
    });
    return true;
}

void GameScene::showGameOver(int score) {
    hudLayer_->getCoins()->setVisible(true);
    // The screen's line reads the progress before this attempt is added to it.
    gameOver_ = GameOver::create();
    showBaseScreen(gameOver_);
    sitUpAthlete();

    const CheckPointsData record = addToCheckpoints(score);
    hudLayer_->status_field_stop_animate_instant();
    if (record.completed) {
        gameOver_->setShowGoldRush(true);
        gameOver_->getGoldRushButton()->setVoidTouchDownCallback([this] { didSelect_menu_play_gold_rush(); });
        gameOver_->animateTopOnly();
    } else {
        gameOver_->animateOnEnter();
        wireGameOverButtons();
    }
    gameOver_->configTopLabelsByLastScore(score);
    gameOver_->getTopLabels()->setInk(inkOnSky());
    countAdsAfter(score);
    if (Gift::get_gifts_collected_count() > 0 && PlatformManager::isInternetConnection()) {
        AdManager::getInstance()->fetch_VideoAd(WATCH_VIDEO_GAMEOVER_COINS);
    }

    CheckPointsLine* line = gameOver_->getCheckPointsLine();
    CheckPointScoreIndicator* badge = line->getScoreIndicator();
    badge->setScale(1);
    badge->setScore(score, false, 1, true);
    badge->runAction(engine::Sequence::create(engine::ScaleTo::create(kBadgePopSeconds, kBadgePopScale),
                                              engine::ScaleTo::create(kBadgePopSeconds, 1)));

    GameOver* screen = gameOver_;
    // Run by the screen, so that the fill goes with it when the player leaves first.
    screen->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLineFillDelay), engine::CallFunc::create([this, screen, line, record] {
            if (record.targetScore > 0 && record.checkpointScore * 100 / record.targetScore > 0) {
                SoundDirector::getInstance()->playSound(SOUND_GOLD_RUSH_LINE_FILL);
            }
            line->setToData(record, true, [this, screen, line, record] {
                if (!record.completed) return;
                screen->animateOnEnter();
                line->setCompleted(true);
                goldRushOffered_ = true;
                SoundDirector::getInstance()->playSound(SOUND_GOLD_RUSH_ENABLED);
            });
        })));
}

void GameScene::wireGameOverButtons() {
    BottomButtons* bar = gameOver_->getBottomButtons();
    const auto wire = [](VXButton* button, VXButton::VoidCallback action) {
        if (button) button->setVoidTouchDownCallback(std::move(action));
    };
    wire(bar->getReplayButton(), [this] { didSelect_menu_restart(); });
    wire(bar->getSocial1Button(), [this] { didSelect_menu_facebook(); });
    wire(bar->getSocial2Button(), [this] { didSelect_menu_twitter(); });
    wire(bar->getRateButton(), [this] { didSelect_menu_rate(); });
    wire(bar->getLeaderboardsButton(), [this] { didSelect_menu_leaderboards(); });
    wire(gameOver_->getInfoButton(), [this] { didSelect_hud_info(); });
    wire(bar->getResultsButton(), [this] { didSelect_menu_results(); });
    wire(bar->getShareButton(), [this] { didSelect_share_gamover(); });
    wire(gameOver_->getGiftButton(), [this] { didSelect_gift(); });
    wire(gameOver_->getVideoButton(), [this] { didSelect_video_reward(); });
    wire(gameOver_->getNewItemsButton(), [this] { didSelect_menu_get_new_items(); });
    if (gameplayLayer_->result_recorded) bar->set_button_results_animation(true);
}

void GameScene::countAdsAfter(int score) {
    auto ads = AdManager::getInstance();
    const int count = ++ads->interstitialCounter;
    ++ads->videoCounter;
    // A good attempt brings the next interstitial closer.
    if (score > 24) ++ads->interstitialCounter;
    ads->show_BannerAd();
    if (count > 3 && score > 0) {
        ads->show_InterstitialAd();
        ads->interstitialCounter = 0;
    }
    if (count == 3) ads->fetch_InterstitialAd();
}

// The fallen athlete sits up on the track while the screen is up.
void GameScene::sitUpAthlete() {
    Player* athlete = gameplayLayer_->player;
    if (!athlete) return;
    const PLAYER_ANIMATION_TYPE fall = athlete->getAnimationType();
    const bool fastFall = fall == 23 || fall == 24 || fall == 25;
    const PLAYER_ANIMATION_TYPE sitUp = fastFall ? 32 : 30;
    const PLAYER_ANIMATION_TYPE sitIdle = fastFall ? 33 : 31;
    athlete->setAnimationByType(sitUp, false, [athlete, sitUp, sitIdle](PLAYER_ANIMATION_TYPE ended) {
        if (ended == sitUp) athlete->setAnimationByType(sitIdle, true);
    });
}

void GameScene::didSelect_menu_play_gold_rush() {
    Game::getInstance()->setIsGoldRush(true);
    click();
    didSelect_menu_restart();
}

void GameScene::didSelect_menu_restart() {
    click();
    if (!gameOver_) {
        rebuildScene();
        return;
    }
    gameOver_->animateOnExit([this] { rebuildScene(); });
}
