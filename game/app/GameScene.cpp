#include "game/app/GameScene.h"

#include "engine/app/Platform.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "game/app/GameLinks.h"
#include "game/athlete/Player.h"
#include "game/core/AdManager.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/GoldRushMenu.h"
#include "game/screens/MainMenu.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"
#include "game/themes/Theme.h"
#include "game/wardrobe/ShopLayer.h"

namespace {
// The scene that answers the game services now; cleared when it goes.
GameScene* servicesListener = nullptr;
// Ahead of every other listener.
constexpr int kPointerListenerPriority = -20000;
}  // namespace

// Returns null when either object cannot be made. Registering comes last, so a game scene that
// failed to build never takes the delegates away from the one on stage.
engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    GameScene* game = create();
    if (!scene || !game) return nullptr;
    scene->addChild(game);
    game->registerWithServices();
    return scene;
}

GameScene* GameScene::create() { return engine::createRef<GameScene>(); }

// During a fade the transition is itself the running scene, so it is turned away before the tag is
// looked up.
GameScene* GameScene::running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->isTransition()) return nullptr;
    return dynamic_cast<GameScene*>(scene->getChildByTag(kTag));
}

GameScene::~GameScene() {
    if (pointerListener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(pointerListener_.get());
    // A share picture that never got made leaves no report to wait for: input comes back.
    if (shareComposing_) engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    auto shop = ShopManager::getInstance();
    if (shop->getDelegate() == this) shop->setDelegate(nullptr);
    auto ads = AdManager::getInstance();
    if (ads->getDelegate() == this) ads->setDelegate(nullptr);
    if (servicesListener == this) {
        if (GameServices* services = GameServices::get()) services->setListener(nullptr);
        servicesListener = nullptr;
    }
}

void GameScene::registerWithServices() {
    ShopManager::getInstance()->setDelegate(this);
    AdManager::getInstance()->setDelegate(this);
    if (GameServices* services = GameServices::get()) services->setListener(this);
    servicesListener = this;
}

bool GameScene::init() {
    if (!engine::Layer::init()) return false;
    setTag(kTag);
    listenToKeys();

    auto game = Game::getInstance();
    goldRushScene_ = game->getIsGoldRush();
    if (!Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED)) game->setIsTutorial(true);
    game->setGoldRushCoins(0);

    buildHud();
    buildGameplay();
    if (!gameplayLayer_ || !hudLayer_) return false;
    buildMainMenu();
    if (game->getIsTutorial()) buildTutorial();
    return true;
}

void GameScene::listenToKeys() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // A finger or the mouse hides the focus ring. It hears every touch first, before any
    // screen can swallow it, and claims none.
    pointerListener_ = engine::EventListenerTouchOneByOne::create();
    pointerListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        focus_.pointerUsed();
        return false;
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(pointerListener_.get(), kPointerListenerPriority);
}

std::vector<engine::Node*> GameScene::focusScope() {
    engine::Node* top = screens_.top();
    if (!top) return {};
    if (screens_.topIsBase()) return {top, hudLayer_};
    return {top};
}

void GameScene::buildHud() {
    hudLayer_ = HudLayer::create();
    if (!hudLayer_) return;
    hudLayer_->refreshCoins(0);
    VXButton* pause = hudLayer_->getPausebutton();
    pause->setVoidTouchDownCallback([this] { didSelect_hud_pause(); });
    // Hidden while the menu is up; didSelect_menu_start shows it, except in the tutorial.
    pause->setVisible(false);
    hudLayer_->getCoins()->setVoidTouchDownCallback([this] { didSelect_hud_stars_shop(); });
    addChild(hudLayer_, 1);
}

void GameScene::buildGameplay() {
    gameplayLayer_ = GameplayLayer::create();
    if (!gameplayLayer_) return;
    gameplayLayer_->gameplay_delegate = this;
    gameplayLayer_->hud_delegate = hudLayer_;
    addChild(gameplayLayer_, 0);
    if (hudLayer_) hudLayer_->setInkOnSky(inkOnSky());
}

namespace {
THEME_TYPE sceneryOf(const GameplayLayer* layer) {
    return layer && layer->theme ? layer->theme->getType() : static_cast<THEME_TYPE>(0);
}
}  // namespace

TextInk GameScene::inkOnSky() const { return Theme::inkOnSkyOf(sceneryOf(gameplayLayer_)); }
TextInk GameScene::inkOnGround() const { return Theme::inkOnGroundOf(sceneryOf(gameplayLayer_)); }

void GameScene::buildMainMenu() {
    mainMenu_ = MainMenu::create();
    applyInk(mainMenu_->getStartLabel(), inkOnGround());
    BottomButtons* bar = mainMenu_->getBottomButtons();
    if (goldRushScene_) {
        bar->setVisible(false);
        mainMenu_->getLogo()->setVisible(false);
        mainMenu_->getGoldRushTitlelabel()->setVisible(true);
        goldRushMenu_ = GoldRushMenu::create();
        addChild(goldRushMenu_);
        goldRushMenu_->animateOnEnter();
    }
    mainMenu_->animateOnEnter();

    mainMenu_->setStartCallback([this] { didSelect_menu_start(); });
    bar->getMusicButton()->setVoidTouchDownCallback([this] { didSelect_menu_sound(); });
    bar->getLeaderboardsButton()->setVoidTouchDownCallback([this] { didSelect_menu_leaderboards(); });
    if (VXButton* customize = bar->getCustomizeButton()) {
        customize->setVoidTouchDownCallback([this] { didSelect_menu_shop(); });
    }
    if (VXButton* share = bar->getShareButton())
        share->setVoidTouchDownCallback([this] { didSelect_share_mainmenu(); });
    if (VXButton* results = bar->getResultsButton()) {
        results->setVoidTouchDownCallback([this] { didSelect_menu_results(); });
    }
    VXButton* info = mainMenu_->getInfoButton();
    info->setVoidTouchDownCallback([this] { didSelect_hud_info(); });
    if (goldRushScene_) {
        info->setVisible(false);
    } else if (resultsWantAttention()) {
        bar->set_button_results_animation(true);
    }
    showBaseScreen(mainMenu_);
}

void GameScene::showScreen(engine::Node* screen, ScreenStack::BackAnswer answer, std::optional<int> z) {
    if (!screen) return;
    if (z) {
        addChild(screen, *z);
    } else {
        addChild(screen);
    }
    screens_.push(screen, std::move(answer));
}

void GameScene::showBaseScreen(engine::Node* screen) {
    if (!screen) return;
    addChild(screen);
    screens_.pushBase(screen);
}

bool GameScene::resultsWantAttention() {
    const bool allFour = Game::getRunBestTime() != 0 && Game::getHurdlesBestTime() != 0 &&
                         Game::getJavelinThrowBestDistance() != 0 && Game::getLongJumpBestDistance() != 0;
    if (!Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED) && Game::getHighScore() >= 1) return true;
    if (!Progress::getInstance().flag(Progress::Flag::RESULTS_PRESSED_ALL_DISCIPLINES) && allFour) return true;
    for (TRACK_BY_SPORT_DISCIPLINE d :
         {DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP}) {
        if (Game::beat_world_record(d) && !Game::get_did_see_world_record_beat(d)) return true;
    }
    return false;
}

// --- Starting an attempt -------------------------------------------------------------

void GameScene::didSelect_menu_start() {
    if (!mainMenu_ || gameplayLayer_->is_started) return;  // the menu's second tap
    hudLayer_->getCoins()->setActive(false);
    hudLayer_->getPausebutton()->setVisible(!Game::getInstance()->getIsTutorial());
    gameplayLayer_->start();
    mainMenu_->getInfoButton()->setVisible(false);
    MainMenu* menu = mainMenu_;
    screens_.remove(menu);  // the attempt has started
    menu->animateOnExit([this, menu] {
        menu->removeFromParent();
        if (mainMenu_ == menu) mainMenu_ = nullptr;
    });
}

// --- Rebuilding ------------------------------------------------------------------------

void GameScene::rebuildScene() {
    if (rebuilding_) return;
    engine::Scene* next = createScene();
    if (!next) return;
    // Set only once the next scene exists, so a failed creation leaves this scene able to try
    // again. From then on further requests are ignored, or each would create another scene and
    // take over the delegates.
    rebuilding_ = true;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kRebuildFadeSeconds, next));
}

// --- What the gameplay layer reports ------------------------------------------------------

void GameScene::gameplay_gameover_start() { hudLayer_->getPausebutton()->setVisible(false); }

void GameScene::gameplay_did_collect_coin() {
    hudLayer_->refreshCoins(0);
    if (goldRushGameOver_) goldRushGameOver_->setCoins(Game::getInstance()->getGoldRushCoins());
}

// The item itself is not looked at: the athlete on the track and, while the dressing room is open,
// its preview are refreshed whichever item changed.
void GameScene::shop_item_selected_didchange(SHOP_ITEM) {
    if (gameplayLayer_->player) gameplayLayer_->player->refresh_skin();
    if (shopLayer_) shopLayer_->getPreview()->refreshAthlete();
}

// --- Sound, leaderboards, links ---------------------------------------------------------------

void GameScene::didSelect_menu_sound() {
    click();
    if (mainMenu_) mainMenu_->getBottomButtons()->trigger_sound_button();
}

void GameScene::didSelect_menu_leaderboards() {
    click();
    GameServices* services = GameServices::get();
    if (!services) return;
    if (services->isSignedIn()) {
        services->showAllLeaderboards();
        return;
    }
    // One tap does it: the leaderboards show once the sign-in it starts succeeds.
    leaderboardsAfterSignIn_ = true;
    services->signIn();
}

void GameScene::gameServicesSignedIn() {
    if (!leaderboardsAfterSignIn_) return;
    leaderboardsAfterSignIn_ = false;
    if (GameServices* services = GameServices::get()) services->showAllLeaderboards();
}

void GameScene::didSelect_menu_rate() { openLink(game_links::kStorePage); }
void GameScene::didSelect_menu_facebook() { openLink(game_links::kFirstSocialPage); }
void GameScene::didSelect_menu_twitter() { openLink(game_links::kSecondSocialPage); }

void GameScene::openLink(const char* address) {
    click();
    engine::Platform::openURL(address);
}

void GameScene::click() { SoundDirector::getInstance()->playSound(SOUND_BUTTON_CLICK); }
