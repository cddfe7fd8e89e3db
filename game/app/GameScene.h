#pragma once
// The one scene the whole game runs in. It builds the gameplay layer, the HUD and the
// main menu, opens and closes every screen and dialog, wires every button to one of
// its handlers (didSelect_ plus the control), answers the gameplay layer, and plays
// again or goes back to the menu by replacing itself with a fresh scene through a
// short fade. It keeps no progress of its own: the mode of the next scene travels in
// Game's flags, everything else lives in the settings store.
//
// The screens are children of the scene; the members below are references the scene
// clears when it takes a screen away, null while the screen is not shown. Every screen
// shown over the play joins the scene's screen stack, whose top answers the back key.
#include <optional>

#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "game/app/ShareMessage.h"
#include "game/core/AdManagerDelegate.h"
#include "game/core/GamePausable.h"
#include "game/core/GameServices.h"
#include "game/gameplay/GameplayDelegate.h"
#include "game/hud/ExitLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/shop/ShopManagerDelegate.h"
#include "game/widgets/KeyboardFocus.h"
#include "game/widgets/ScreenStack.h"
#include "game/widgets/TextInk.h"

namespace engine {
class Event;
class Scene;
}  // namespace engine

class GameplayLayer;
class HudLayer;
class MainMenu;
class TutorialStatusLayer;
class TutorialPopup;
class TutorialCompleteLayer;
class HowToPlayLayer;
class PauseLayer;
class GoldRushMenu;
class GoldRushGameOver;
// The screens of the end of an attempt, the rewards, the shop and the results join
// the scene with their own work; until then their places stay empty.
class GameOver;
class GiftReceiveLayer;
class ShopLayer;
class NewItemsLayer;
class ShopStarsLayer;
class LoadingLayer;
class ResultsLayer;
class AllItemsUnlockedLayer;
class QuickHintPopup;

class GameScene : public engine::Layer,
                  public GameplayDelegate,
                  public ShopManagerDelegate,
                  public AdManagerDelegate,
                  public GameServicesListener,
                  public GamePausable,
                  public ScreenStackOwner {
public:
    // The tag the application finds the game scene by among the running scene's children.
    static constexpr int kTag = GamePausable::kGameSceneTag;
    // The fade through black between one scene and the next, in seconds.
    static constexpr float kRebuildFadeSeconds = 0.5f;

    // A new engine scene holding a new game scene, registered as the shop manager's
    // and the ad manager's delegate and the game services' listener in place of any
    // earlier one.
    static engine::Scene* createScene();
    static GameScene* create();
    // The game scene on stage, or null (the splash, a fade between two scenes).
    static GameScene* running();
    bool init() override;

    // --- GameplayDelegate ----------------------------------------------------------
    void gameplay_gameover(int score) override;
    void gameplay_gameover_start() override;
    void gameplay_gameover_goldenrush(bool perfect) override;
    void gameplay_did_collect_coin() override;
    void gameplay_tutorial_completed() override;
    // --- ShopManagerDelegate ---------------------------------------------------------
    void shop_item_selected_didchange(SHOP_ITEM item) override;
    // --- AdManagerDelegate -----------------------------------------------------------
    // A video watched to the end starts both ad counts afresh and pays its reward (the
    // coins shop's and the game over's 15 coins, or the second gift); a change of
    // availability refreshes the coins shop's video cell (GameSceneRewards.cpp).
    void ad_video_didchange_state(WATCH_VIDEO_TYPE type, WATCH_VIDEO_STATE state) override;
    // --- GameServicesListener ---------------------------------------------------------
    // A sign-in the leaderboards button started goes on to show the leaderboards.
    void gameServicesSignedIn() override;
    void gameServicesSignInFailed() override { leaderboardsAfterSignIn_ = false; }

    // --- Pause and the exit dialog -----------------------------------------------------
    // Freezes the attempt and the sound, with the pause menu when asked; nothing while
    // a dialog, a menu or a result screen is up, or in the tutorial.
    void game_pause(bool withPauseLayer) override;
    void game_unpause();
    void showExitLayer(exit_type type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    // The pages, popups, dialogs and overlays shown now, the top one answering the back key.
    ScreenStack& screenStack() override { return screens_; }
    // The keyboard's and the pads' focus on the buttons of the top screen (and of the HUD
    // over the menu and the game overs); none during the play, where Space is the tap.
    KeyboardFocus& keyboardFocus() { return focus_; }
    // Space is a key, not a tap, while the focus sits on a button (asked by the platform).
    bool claimsKey(engine::KeyCode key) { return focus_.claims(key); }

    // --- Handlers -----------------------------------------------------------------------
    void didSelect_menu_start();
    void didSelect_hud_pause();
    void didSelect_pause_resume();
    void didSelect_pause_main_menu();
    void didSelect_pause_tutorial();
    void didSelect_hud_info();
    void didSelect_back_howtoplay();
    void didSelect_pause_replay_tutorial();
    void onExitLayerSelectedNo();
    void onExitLayerSelectedYes();
    void didSelect_tutorial_lets_go();
    void didSelect_tutorial_skip();
    void didSelect_tutorial_repeat();
    void didSelect_tutorial_got_it();
    void didSelect_menu_sound();
    void didSelect_menu_leaderboards();
    void didSelect_menu_goldrush_restart();
    // The end of an attempt (GameSceneGameOver.cpp): play again, or the earned gold rush.
    void didSelect_menu_restart();
    void didSelect_menu_play_gold_rush();
    void didSelect_menu_rate();
    void didSelect_menu_facebook();
    void didSelect_menu_twitter();
    // The dressing room (GameSceneShop.cpp).
    void didSelect_menu_shop();
    void didSelect_back_shop();
    // The bag of new items, or the all-unlocked message when nothing is left to win
    // (GameSceneBag.cpp).
    void didSelect_shop_bag();
    void didSelect_menu_get_new_items();
    void didSelect_new_item_open();
    void didSelect_new_item_play();
    void didSelect_back_new_item();
    void didSelect_back_allitemsunlocked();
    // The gift, the coins shop and the rewarded videos (GameSceneRewards.cpp).
    void didSelect_gift();
    void didSelect_gift_openbox();
    void didSelect_gift_play();
    void didSelect_gift_getonemore();
    void didSelect_hud_stars_shop();
    void didSelect_back_starsshop();
    void didSelect_starshop_video();
    void didSelect_video_reward();
    // The overlay over everything while a video or a gift is being prepared; showing
    // it twice keeps the first.
    void set_loading(bool show, LOADING_TYPE type);
    // The best results (GameSceneResults.cpp).
    void didSelect_menu_results();
    void didSelect_back_results();
    // Sharing a picture of the game (GameSceneShare.cpp): input is off from the press
    // until the host reports its share sheet closed.
    void share(share_type type);
    void didSelect_share_newitem();
    void didSelect_share_gamover();
    void didSelect_share_mainmenu();
    void didSelect_share_results();
    void didSelect_share_gameover_goldrush();

    // Plays again (or goes back to the menu) in a fresh scene, in the mode Game's flags
    // now name. A scene rebuilds once: later requests while the fade runs do nothing.
    void rebuildScene();
    bool isRebuilding() const { return rebuilding_; }

    // --- What is shown (tests, the bot) ----------------------------------------------------
    bool isGoldRushScene() const { return goldRushScene_; }
    GameplayLayer* getGameplayLayer() const { return gameplayLayer_; }
    HudLayer* getHudLayer() const { return hudLayer_; }
    MainMenu* getMainMenu() const { return mainMenu_; }
    GoldRushMenu* getGoldRushMenu() const { return goldRushMenu_; }
    GoldRushGameOver* getGoldRushGameOver() const { return goldRushGameOver_; }
    TutorialStatusLayer* getTutorialStatusLayer() const { return tutorialStatusLayer_; }
    TutorialPopup* getTutorialPopup() const { return tutorialPopup_; }
    TutorialCompleteLayer* getTutorialCompleteLayer() const { return tutorialCompleteLayer_; }
    HowToPlayLayer* getHowToPlayLayer() const { return howToPlayLayer_; }
    PauseLayer* getPauseLayer() const { return pauseLayer_; }
    ExitLayer* getExitLayer() const { return exitLayer_; }
    ShopLayer* getShopLayer() const { return shopLayer_; }
    GameOver* getGameOver() const { return gameOver_; }
    // The quick hint shown before a game over, while it is up.
    QuickHintPopup* getQuickHintPopup() const { return quickHintPopup_; }
    // The checkpoints line has filled and the gold rush button is coming in.
    bool isGoldRushOffered() const { return goldRushOffered_; }
    bool isPaused() const { return paused_; }

    GiftReceiveLayer* getGiftReceiveLayer() const { return giftReceiveLayer_; }
    NewItemsLayer* getNewItemsLayer() const { return newItemsLayer_; }
    ShopStarsLayer* getCoinsShopLayer() const { return coinsShopLayer_; }
    AllItemsUnlockedLayer* getAllItemsUnlockedLayer() const { return allItemsUnlockedLayer_; }
    ResultsLayer* getResultsLayer() const { return resultsLayer_; }
    LoadingLayer* getLoadingLayer() const { return loadingLayer_; }

    GameScene() = default;

protected:
    ~GameScene() override;

private:
    void buildHud();
    void buildGameplay();
    // How text over this attempt's scenery is written: over its sky, over its ground.
    TextInk inkOnSky() const;
    TextInk inkOnGround() const;
    void buildMainMenu();
    // The results button calls for attention while there are results the player has
    // not looked at.
    static bool resultsWantAttention();
    // The overlay of the tutorial run, and the popup before the very first one.
    void buildTutorial();
    void registerWithServices();
    // The end of a normal attempt (GameSceneGameOver.cpp).
    // A quick hint the player has earned by failing the same way twice; true when one shows.
    bool showQuickHintIfDue(int score);
    void showGameOver(int score);
    void wireGameOverButtons();
    // The game over's ad counts: the banner, an interstitial every fourth count.
    static void countAdsAfter(int score);
    void sitUpAthlete();
    bool somethingBlocksPause() const;
    // Adds `screen` (at `z`, else at its own order) on top of the screen stack.
    void showScreen(engine::Node* screen, ScreenStack::BackAnswer answer, std::optional<int> z = std::nullopt);
    std::vector<engine::Node*> focusScope();
    void listenToKeys();
    // Adds one of the scene's own states (the menu, a game over), which the back key passes by.
    void showBaseScreen(engine::Node* screen);
    void setMenusVisible(bool visible);
    // The click every button press makes.
    static void click();
    static void openLink(const char* address);
    // The game-over screen and the main menu step aside for a screen over them, and
    // come back when it closes.
    void setGameOverAndMenuVisible(bool visible);
    // The game-over screen's offer after coins changed: the bag once the coins buy one
    // and an item is still locked, the gift once they no longer do.
    void refreshGameOverGiftButton();
    void offerBagInPlaceOfGift();
    void offerGiftInPlaceOfBag();
    // The picture of a share: composed over the scene, drawn off screen, saved and
    // handed to the host with its message.
    void composeSharePicture(share_type type);

    bool goldRushScene_ = false;   // the mode this scene was built in
    bool shareComposing_ = false;  // input is off until the picture goes to the host
    bool rebuilding_ = false;
    bool paused_ = false;    // game_pause has frozen the attempt
    bool resuming_ = false;  // the pause menu is on its way out
    bool goldRushOffered_ = false;
    bool leaderboardsAfterSignIn_ = false;  // the leaderboards button waits for its sign-in
    ScreenStack screens_{this};
    KeyboardFocus focus_{[this] { return focusScope(); }};
    engine::RefPtr<engine::EventListenerTouchOneByOne> pointerListener_;

    GameplayLayer* gameplayLayer_ = nullptr;
    MainMenu* mainMenu_ = nullptr;
    GameOver* gameOver_ = nullptr;
    GiftReceiveLayer* giftReceiveLayer_ = nullptr;
    HudLayer* hudLayer_ = nullptr;
    ShopLayer* shopLayer_ = nullptr;
    NewItemsLayer* newItemsLayer_ = nullptr;
    ShopStarsLayer* coinsShopLayer_ = nullptr;
    LoadingLayer* loadingLayer_ = nullptr;
    ResultsLayer* resultsLayer_ = nullptr;
    GoldRushMenu* goldRushMenu_ = nullptr;
    GoldRushGameOver* goldRushGameOver_ = nullptr;
    AllItemsUnlockedLayer* allItemsUnlockedLayer_ = nullptr;
    PauseLayer* pauseLayer_ = nullptr;
    HowToPlayLayer* howToPlayLayer_ = nullptr;
    TutorialStatusLayer* tutorialStatusLayer_ = nullptr;
    TutorialCompleteLayer* tutorialCompleteLayer_ = nullptr;
    TutorialPopup* tutorialPopup_ = nullptr;
    ExitLayer* exitLayer_ = nullptr;
    QuickHintPopup* quickHintPopup_ = nullptr;
};
