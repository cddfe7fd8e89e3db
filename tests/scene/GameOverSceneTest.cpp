// The end of a normal attempt in the game scene: the quick hints, the five leaderboard
// submissions, the attempt poured into the checkpoints line (and the gold rush once it
// fills), the ad counts, the video fetched for the game over, and the ways on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/app/SceneAutoplay.h"
#include "game/core/AdManager.h"
#include "game/core/Game.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/QuickHintPopup.h"
#include "game/toolkit/VXTimers.h"
#include "tests/fixtures/ScriptedHost.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

// The tests here report a score straight to the scene instead of playing an attempt. They then
// read the outcome in four places: the screens the scene holds, the Progress store, the log of
// host calls and the boards submitted to the services. The store and the host's log carry on from
// one scene to the next within a test, so several game overs can be chained.
class GameOverSceneTest : public scene_testing::GameSceneFixture {
protected:
    // A skip in the base SetUp does not stop this derived one, so the check has to come before
    // anything touches the host or the store.
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        // Borrowed from the fixture and not freed here. Tests use it to count the calls the game
        // makes and to script the replies it gets.
        host = &installOnlineHost();
        // Past the very first game over, which offers only the replay.
        Progress::getInstance().setFlag(Progress::Flag::FIRST_GAME_OVER, true);
    }
    // A fresh scene whose attempt ends with `score`.
    GameScene* gameOverWith(int score) {
        // No athlete falls here, because gameplay_gameover is called directly. A test that needs
        // some state on the gameplay layer first has to open the scene and make this call itself.
        GameScene* game = open();
        game->gameplay_gameover(score);
        return game;
    }
    // Counts by method name over the whole log and ignores the arguments. The total includes
    // earlier game overs of the same test, so callers compare running totals or take the
    // difference around one step.
    int hostCalls(const std::string& name) const {
        return static_cast<int>(std::count_if(host->calls.begin(), host->calls.end(),
                                              [&](const testing_support::HostCall& c) { return c.name == name; }));
    }
    // Matches the start of a logged line. The space after ".ogg" closes the file name, and
    // whatever arguments follow it are ignored.
    bool played(const std::string& sound) const {
        const std::string start = "playEffect Sounds_Android/OGG/" + sound + ".ogg ";
        // Kept in a local so that begin() and end() come from the same container.
        const auto calls = soundCalls();
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; });
    }
    // Stays null when SetUp leaves early on a skip.
    testing_support::ScriptedHost* host = nullptr;
};

TEST_F(GameOverSceneTest, TheScreenComesInWithItsButtonsAndReplayPlaysAgainInAFreshScene) {
    GameScene* game = gameOverWith(12);
    GameOver* screen = game->getGameOver();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(game->getHudLayer()->getCoins()->isActive());
    EXPECT_EQ(screen->getTopLabels()->getScoreLabel()->getString(), "12");
    // The score label could not show a second screen, as the score is the same. Comparing the
    // pointer proves that the first screen is still the one in place.
    game->gameplay_gameover(12);  // a second report changes nothing
    EXPECT_EQ(game->getGameOver(), screen);
    game->game_pause(true);
    EXPECT_FALSE(game->isPaused()) << "nothing pauses over the game over";

    stepSeconds(1);
    press(screen->getBottomButtons()->getReplayButton());
    // Read before the next scene is awaited: the replay must leave the gold rush flag off, and the
    // new scene is then checked for being a normal one.
    EXPECT_FALSE(Game::getInstance()->getIsGoldRush());
    GameScene* next = waitForNewScene(game);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isGoldRushScene());
    EXPECT_EQ(next->getGameOver(), nullptr);
}

// The attempt scores 3 but the score board gets the stored 41, so bests are sent rather than the
// attempt's own score. Comparing whole vectors checks the order and also that nothing extra was
// submitted.
TEST_F(GameOverSceneTest, TheStoredBestsGoToTheFiveBoardsInOrder) {
    Progress::getInstance().setHighScore(41);
    Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 62.5f);
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 7.456f);
    gameOverWith(3);
    // Distances go out in hundredths, rounded: 62.5 becomes 6250, and 7.456 gives 745.6, which is
    // sent as 746 and not cut to 745. The two disciplines with no stored time are sent as 0.
    const std::vector<std::pair<std::string, long long>> expected = {{"zdrm_sport_score", 41},
                                                                     {"zdrm_sport_run", 0},
                                                                     {"zdrm_sport_javelin", 6250},
                                                                     {"zdrm_sport_hurdle", 0},
                                                                     {"zdrm_sport_longjump", 746}};
    EXPECT_EQ(services->submitted, expected);
}

// The interstitial counts one per game over and one more for a score above 24; it
// shows on a count above 3 (after a scoring attempt) and is loaded on the third.
struct AdCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and made of
    // letters and digits.
    const char* name;
    // One game over per entry, played in this order within a single test so that the counts add
    // up.
    std::vector<int> scores;
    std::vector<int> shownAfter;     // game overs (1-based) that show an interstitial
    std::vector<int> preloadsAfter;  // game overs that load one
};

// What ctest and a failure show of a case: its name and scores, not its bytes.
void PrintTo(const AdCase& c, std::ostream* out) {
    *out << c.name << " (scores";
    // Gives, for example, "ScoresOfTen (scores 10 10 10 10)".
    for (const int score : c.scores) *out << ' ' << score;
    *out << ')';
}

class GameOverAdsTest : public GameOverSceneTest, public ::testing::WithParamInterface<AdCase> {};

// The log keeps growing, so each game over is judged by whether the two totals rose across it. The
// game overs are numbered from 1 to match the lists in AdCase.
TEST_P(GameOverAdsTest, InterstitialsFollowTheCount) {
    const AdCase& c = GetParam();
    std::vector<int> shown, preloads;
    for (size_t i = 0; i < c.scores.size(); ++i) {
        const int shownBefore = hostCalls(host_methods::kShowInterstitial);
        const int preloadsBefore = hostCalls(host_methods::kPreloadInterstitial);
        gameOverWith(c.scores[i]);
        const int n = static_cast<int>(i) + 1;
        if (hostCalls(host_methods::kShowInterstitial) > shownBefore) shown.push_back(n);
        if (hostCalls(host_methods::kPreloadInterstitial) > preloadsBefore) preloads.push_back(n);
    }
    EXPECT_EQ(shown, c.shownAfter);
    EXPECT_EQ(preloads, c.preloadsAfter);
    // The video count rises by one per game over whatever the score, unlike the interstitial's,
    // which gets an extra one for high scores.
    EXPECT_EQ(AdManager::getInstance()->videoCounter, static_cast<int>(c.scores.size()));
}

// Scores of 10 count 1, 2, 3, 4: loaded on the third, shown on the fourth. Scores of 30 add two
// each time, so the third count falls in the second game over; it reaches 4 there with the extra
// one, yet the show is expected on the next. Four zeros also reach 4, but the ad is held back
// until the fifth attempt scores.
INSTANTIATE_TEST_SUITE_P(Counts, GameOverAdsTest,
                         ::testing::Values(AdCase{"ScoresOfTen", {10, 10, 10, 10}, {4}, {3}},
                                           AdCase{"ScoresOfThirty", {30, 30, 30}, {3}, {2}},
                                           AdCase{"NothingScoredOnTheFourth", {0, 0, 0, 0, 5}, {5}, {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOverSceneTest, TheBannerWaitsForTheTutorialAndTheVideoForTheFirstGift) {
    // The store says the tutorial is unfinished while the run flag is cleared below, so the game
    // over takes the normal path and the missing banner can be put down to the stored state.
    storeTutorialCompleted(false);
    GameScene* tutorial = open();
    Game::getInstance()->setIsTutorial(false);  // a game over outside the tutorial run
    tutorial->gameplay_gameover(4);
    EXPECT_EQ(hostCalls(host_methods::kShowAd), 0);
    EXPECT_EQ(hostCalls(host_methods::kFetchHeyzapVideoAd), 0) << "no gift opened yet";

    storeTutorialCompleted(true);
    Progress::getInstance().setCount(Progress::Count::GIFTS_OPENED, 1);
    gameOverWith(4);
    // Totals since the test began: both were 0 after the first game over, so this one made exactly
    // one call of each.
    EXPECT_EQ(hostCalls(host_methods::kShowAd), 1);
    EXPECT_EQ(hostCalls(host_methods::kFetchHeyzapVideoAd), 1);
    EXPECT_EQ(AdManager::getInstance()->currentVideoType, WATCH_VIDEO_GAMEOVER_COINS);

    // The scripted reply replaces the online one from here on. The fetch total staying at 1 means
    // that this game over added none.
    host->answer(host_methods::kCheckForInternetConnection, HostSignature::ReturnsBoolean, false);
    gameOverWith(4);
    EXPECT_EQ(hostCalls(host_methods::kFetchHeyzapVideoAd), 1) << "offline, nothing is fetched";
}

// The store takes the whole attempt at once, 10 + 20 = 30, while the screen is still at 10 with 20
// left in the indicator. The animation then catches up with what is already saved.
TEST_F(GameOverSceneTest, TheAttemptIsPouredIntoTheLineAndNeverTakesItBelowNothing) {
    Progress::getInstance().setCheckpointScore(10);
    GameScene* game = gameOverWith(20);
    EXPECT_EQ(Progress::getInstance().checkpointScore(), 30);
    CheckPointsLine* line = game->getGameOver()->getCheckPointsLine();
    EXPECT_EQ(line->getCreationData().checkpointScore, 10) << "the line starts from before the attempt";
    EXPECT_EQ(line->getScoreIndicator()->getShownScore(), 20);
    // Checked in two steps: the fill sound has begun by 0.8 seconds, and by 3 seconds in all the
    // bar has settled and the indicator is empty.
    stepSeconds(0.8f);
    EXPECT_TRUE(played("gold_rush_line_fill"));
    stepSeconds(2.2f);
    EXPECT_NEAR(line->getMiddleBar()->getFillBg()->getScaleX(), 0.6f, 0.01f);  // 30 of 50
    EXPECT_EQ(line->getScoreIndicator()->getShownScore(), 0);
    EXPECT_FALSE(game->isGoldRushOffered());
    EXPECT_FALSE(played("gold_rush_enabled"));

    // 30 - 50 would be -20. The stored score stops at 0, and the checkpoint index does not move
    // back either.
    gameOverWith(-50);
    EXPECT_EQ(Progress::getInstance().checkpointScore(), 0);
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::CHECKPOINT_INDEX), 0);
}

// 480 + 30 = 510 passes the target of 500. The index moves on to 18 and the surplus 10 is dropped,
// so the next line starts from 0.
TEST_F(GameOverSceneTest, AFullLineOffersTheGoldRushWhichStartsAGoldRushScene) {
    Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, 17);  // target 500
    Progress::getInstance().setCheckpointScore(480);
    GameScene* game = gameOverWith(30);
    EXPECT_EQ(Progress::getInstance().count(Progress::Count::CHECKPOINT_INDEX), 18);
    EXPECT_EQ(Progress::getInstance().checkpointScore(), 0);
    GameOver* screen = game->getGameOver();
    // The screen knows from the start that a gold rush is due, but the scene offers it after the
    // line has visibly filled. In between, the gift, bag and video offers stay away.
    EXPECT_TRUE(screen->getShowGoldRush());
    stepSeconds(1);
    EXPECT_FALSE(game->isGoldRushOffered()) << "the line is still filling";
    EXPECT_FALSE(screen->getShownOffers().gift || screen->getShownOffers().newItems || screen->getShownOffers().video);

    stepSeconds(2.5f);
    ASSERT_TRUE(game->isGoldRushOffered());
    EXPECT_TRUE(played("gold_rush_enabled"));
    // Compares texture pointers, which relies on sprites made from the same image sharing one
    // texture.
    EXPECT_EQ(screen->getCheckPointsLine()->getRightCircle()->getBgSprite()->getTexture(),
              engine::Sprite::create("checkpoints/checkpoint_active.png")->getTexture());
    EXPECT_TRUE(screen->getGoldRushHeader()->getRibbon()->isVisible());

    press(screen->getGoldRushButton());
    EXPECT_TRUE(Game::getInstance()->getIsGoldRush());
    GameScene* goldRush = waitForNewScene(game);
    ASSERT_NE(goldRush, nullptr);
    EXPECT_TRUE(goldRush->isGoldRushScene());
}

// Both hints are due at once, which fixes their order: the build-up's first, then the long jump's.
// The game over is held back behind both, and its score of 7 must survive the two popups.
TEST_F(GameOverSceneTest, EachQuickHintShowsOnceBeforeItsGameOver) {
    Progress::getInstance().setCount(Progress::Count::BUILD_UP_FAILED, 2);
    Progress::getInstance().setCount(Progress::Count::LONG_JUMP_FAILED, 2);
    GameScene* game = gameOverWith(7);
    QuickHintPopup* hint = game->getQuickHintPopup();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(game->getGameOver(), nullptr);
    EXPECT_TRUE(services->submitted.empty()) << "the game over waits for the hint";
    ASSERT_NE(hint->getHintPicture(), nullptr);
    EXPECT_EQ(hint->getHintPicture()->getTexture(),
              engine::Sprite::create("howtoplay/release_earlier_pic.png")->getTexture());

    // Got it: the long jump's hint comes next, then the game over itself.
    stepSeconds(1);
    press(hint->getGotItButton());
    // Asked for again because the scene now holds a different popup; the earlier pointer is not
    // used past this point.
    QuickHintPopup* jumpHint = game->getQuickHintPopup();
    ASSERT_NE(jumpHint, nullptr);
    EXPECT_EQ(jumpHint->getHintPicture()->getTexture(), engine::Sprite::create("howtoplay/jump_pic.png")->getTexture());
    stepSeconds(1);
    press(jumpHint->getGotItButton());
    EXPECT_EQ(game->getQuickHintPopup(), nullptr);
    ASSERT_NE(game->getGameOver(), nullptr);
    EXPECT_EQ(game->getGameOver()->getTopLabels()->getScoreLabel()->getString(), "7");
    // Five in all, so the boards were submitted once and not again for each hint that was closed.
    EXPECT_EQ(services->submitted.size(), 5u);

    // A third failure shows neither again; a long jump result would have kept them away too.
    Progress::getInstance().setCount(Progress::Count::LONG_JUMP_FAILED, 3);
    GameScene* later = gameOverWith(7);
    EXPECT_EQ(later->getQuickHintPopup(), nullptr);
    EXPECT_NE(later->getGameOver(), nullptr);
}

// Each half removes one condition: first a single failure with no result, then two failures with a
// stored jump of 5.2. The last check makes sure that a hint held back is not recorded as shown,
// which would block it later.
TEST_F(GameOverSceneTest, AJumpHintNeedsTwoFailuresAndNoLongJumpResult) {
    Progress::getInstance().setCount(Progress::Count::LONG_JUMP_FAILED, 1);
    EXPECT_EQ(gameOverWith(1)->getQuickHintPopup(), nullptr);
    Progress::getInstance().setCount(Progress::Count::LONG_JUMP_FAILED, 2);
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 5.2f);
    EXPECT_EQ(gameOverWith(1)->getQuickHintPopup(), nullptr);
    EXPECT_FALSE(Progress::getInstance().flag(Progress::Flag::LONG_JUMP_POPUP_SHOWN));
}

TEST_F(GameOverSceneTest, AResultOfTheAttemptCallsTheResultsButton) {
    GameScene* game = open();
    // Must be set before the game over is reported, since the bar is already expected to be
    // animating right after that call. The second scene has its own gameplay layer, where the flag
    // was not set.
    game->getGameplayLayer()->result_recorded = true;
    game->gameplay_gameover(9);
    EXPECT_TRUE(game->getGameOver()->getBottomButtons()->is_button_results_animating());
    EXPECT_FALSE(gameOverWith(9)->getGameOver()->getBottomButtons()->is_button_results_animating())
        << "an attempt without a time or distance";
}

// The game over's bar and offers lead to the screens behind them.
TEST_F(GameOverSceneTest, TheResultsButtonAfterAFirstRunningWorldRecordMarksItSeenAndCalms) {
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 950);
    GameScene* game = open();
    game->getGameplayLayer()->result_recorded = true;
    game->gameplay_gameover(20);
    BottomButtons* bar = game->getGameOver()->getBottomButtons();
    EXPECT_TRUE(bar->is_button_results_animating());
    stepSeconds(1);
    press(bar->getResultsButton());
    ASSERT_NE(game->getResultsLayer(), nullptr);
    EXPECT_TRUE(Game::get_did_see_world_record_beat(DISCIPLINE_RUNNING));
    // The game over is hidden behind the results and not removed, so the bar can still be read now
    // and after the back key brings the screen back.
    EXPECT_FALSE(game->getGameOver()->isVisible());
    EXPECT_FALSE(bar->is_button_results_animating());
    pressBackKey();
    EXPECT_EQ(game->getResultsLayer(), nullptr);
    EXPECT_TRUE(game->getGameOver()->isVisible());
    EXPECT_FALSE(bar->is_button_results_animating()) << "and it stays calm";
}

TEST_F(GameOverSceneTest, EachOfferOpensItsScreen) {
    // The video and the share open no screen in the scene. They are recognised by their host call,
    // so both methods need a scripted answer.
    host->answer(host_methods::kShowHeyzapVideoAdWithCallBack, HostSignature::NoArguments);
    host->answer(host_methods::kShowShareImageWithText, HostSignature::TwoStrings);
    // The coins, gift and video fields set up the state before the game over. The button is looked
    // up on the finished screen, and the opened check runs after the press.
    struct Case {
        const char* name;
        int coins;
        bool giftReady;
        bool video;
        std::function<bool(GameScene*)> opened;
        std::function<VXButton*(GameOver*)> button;
    };
    // The video and share checks ask for a total above 0, which works because no earlier case
    // presses a button that makes the same call. A new case using either method would need a
    // before-and-after count.
    const Case cases[] = {
        {"gift", 20, true, false, [](GameScene* g) { return g->getGiftReceiveLayer() != nullptr; },
         [](GameOver* o) { return o->getGiftButton(); }},
        {"bag", 150, false, false, [](GameScene* g) { return g->getNewItemsLayer() != nullptr; },
         [](GameOver* o) { return o->getNewItemsButton(); }},
        {"video", 20, false, true,
         [this](GameScene*) { return hostCalls(host_methods::kShowHeyzapVideoAdWithCallBack) > 0; },
         [](GameOver* o) { return o->getVideoButton(); }},
        {"share", 20, false, false, [this](GameScene*) { return hostCalls(host_methods::kShowShareImageWithText) > 0; },
         [](GameOver* o) { return o->getBottomButtons()->getShareButton(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins, gift timer and video reply are all set again on each pass, because the store and
        // the host outlive the scene and would bring the previous case's offer along.
        Progress::getInstance().setCoins(c.coins);
        // A start 999 back makes the gift ready; a start of now leaves its wait still to run.
        Progress::getInstance().setGiftTimerStart(VXTimers::getTime() - (c.giftReady ? 999 : 0));
        host->answer(host_methods::kIsHeyzapAvailable, HostSignature::ReturnsBoolean, c.video);
        GameScene* game = gameOverWith(5);
        stepSeconds(1);
        press(c.button(game->getGameOver()));
        stepSeconds(0.7f);
        EXPECT_TRUE(c.opened(game));
    }
}

}  // namespace
