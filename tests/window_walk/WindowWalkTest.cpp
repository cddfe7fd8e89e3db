// The game's main paths walked in its window with the real mouse and keys, as a player
// walks them: the menu, the dressing room, a bag bought with the coins saved up, the new
// item worn, an attempt, its game over, the gift whose time has come, a video in the coins
// shop, the best results and their share; each step photographed. Where to click is
// found first by walking the same paths in the game's own scene here, headless at the
// window's size, so the clicks land where the game puts its buttons. Then a minute of
// random clicks, drags, back keys and lost focus in the window, after which the game
// still runs and its store is whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "game/app/GameScene.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/ExitLayer.h"
#include "game/hud/HudLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ResultsLayer.h"
#include "game/shop/ShopManager.h"
#include "game/toolkit/VXTimers.h"
#include "game/wardrobe/ShopLayer.h"
#include "game/wardrobe/ShopStarsLayer.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/GameWindow.h"
#include "tests/fixtures/ProgramRun.h"
#include "tests/fixtures/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::GameWindow;
using testing_support::waitFor;
using Point = std::pair<int, int>;

constexpr int kStartCoins = 150;  // one bag
constexpr int kDefaultItems = 5;

// Where the walk clicks, in window pixels (origin top left).
struct WalkClicks {
    Point customise, bagButton, buy, bagPlay, start, gift, giftBox, giftPlay, hudCoins, videoCell, results, share, yes;
};

class WindowWalkTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "no built assets";
        if (const std::string why = testing_support::whyNoWindowTest(); !why.empty()) GTEST_SKIP() << why;
        director->setCanvas(nullptr);
        for (const char* skeleton : {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin",
                                     "spine/confeti/confeti", "spine/gift/gift", "spine/bag/bag"}) {
            SpaceDirector::getInstance()->preload_spine_json_data(skeleton);
        }
    }

    // A returning player past the tutorial, with a bag's worth of coins and a gift whose
    // two minutes ran out while the game was closed.
    static void storeReturningPlayer() {
        Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
        Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN, true);
        Progress::getInstance().setFlag(Progress::Flag::FIRST_GAME_OVER, true);
        Progress::getInstance().setCount(Progress::Count::LAUNCHES, 1);
        Progress::getInstance().setCoins(kStartCoins);
        Progress::getInstance().setGiftTimerStart(VXTimers::getTime() - 200);
    }
    // Runs `body` with the store and the items file of `folder` in place of the fixture's.
    static void inFolder(const std::string& folder, const std::function<void()>& body) {
        auto& files = engine::FileUtils::getInstance();
        const std::string own = files.getWritablePath();
        engine::KeyValueStore::closeInstance();
        Progress::resetForTests();
        files.setWritablePath(folder);
        body();
        engine::KeyValueStore::closeInstance();
        Progress::resetForTests();
        files.setWritablePath(own);
    }

    Point windowPoint(const engine::Node* node) const {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        return {static_cast<int>(at.x), frameHeight - static_cast<int>(at.y)};
    }
    void tapAt(const Point& at) { tap(static_cast<float>(at.first), static_cast<float>(frameHeight - at.second)); }
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60)); }
    bool stepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            stepFrames(1);
            if (done()) return true;
        }
        return false;
    }
    static GameScene* game() { return GameScene::running(); }

    // The walk in the game's own scene, headless: where each button stands when the
    // player reaches it.
    WalkClicks findTheClicks() {
        WalkClicks at;
        storeReturningPlayer();
        director->replaceScene(GameScene::createScene());
        stepSeconds(1.5f);
        at.customise = windowPoint(game()->getMainMenu()->getBottomButtons()->getCustomizeButton());
        tapAt(at.customise);
        stepSeconds(1);
        EXPECT_NE(game()->getShopLayer(), nullptr);
        at.bagButton = windowPoint(game()->getShopLayer()->getBagButton());
        tapAt(at.bagButton);
        NewItemsLayer* bag = game()->getNewItemsLayer();
        EXPECT_TRUE(bag && stepUntil([&] { return bag->getState() == 4; }));
        stepSeconds(1);
        at.buy = windowPoint(bag->getBuyButton());
        tapAt(at.buy);
        EXPECT_TRUE(stepUntil([&] { return bag->getState() == 7; }));
        stepSeconds(1);
        at.bagPlay = windowPoint(bag->getPlayButton());
        tapAt(at.bagPlay);
        EXPECT_EQ(game()->getNewItemsLayer(), nullptr);
        stepSeconds(0.5f);
        at.start = {frameWidth / 2, frameHeight / 2};
        tapAt(at.start);
        EXPECT_TRUE(stepUntil([] { return game()->getGameOver() != nullptr; }, 60 * 30));
        stepSeconds(1.5f);
        GameOver* over = game()->getGameOver();
        at.gift = windowPoint(over->getGiftButton());
        at.results = windowPoint(over->getBottomButtons()->getResultsButton());
        tapAt(at.gift);
        GiftReceiveLayer* gift = game()->getGiftReceiveLayer();
        EXPECT_TRUE(gift && stepUntil([&] { return gift->getState() == 1 && gift->getGifButton()->isActive(); }));
        at.giftBox = windowPoint(gift->getGifButton());
        tapAt(at.giftBox);
        EXPECT_TRUE(stepUntil([&] { return gift->getState() == 4; }));
        stepSeconds(1);
        at.giftPlay = windowPoint(gift->getPlayButton());
        tapAt(at.giftPlay);
        EXPECT_EQ(game()->getGiftReceiveLayer(), nullptr);
        at.hudCoins = windowPoint(game()->getHudLayer()->getCoins());
        tapAt(at.hudCoins);
        stepSeconds(1);
        EXPECT_NE(game()->getCoinsShopLayer(), nullptr);
        at.videoCell = windowPoint(game()->getCoinsShopLayer()->getFreeCell());
        game()->didSelect_back_starsshop();
        tapAt(at.results);
        stepSeconds(1);
        EXPECT_NE(game()->getResultsLayer(), nullptr);
        at.share = windowPoint(game()->getResultsLayer()->getShareButton());
        game()->didSelect_back_results();
        game()->showExitLayer(EXIT_QUIT_GAME);
        stepSeconds(1);
        at.yes = windowPoint(game()->getExitLayer()->getYesButton());
        return at;
    }

    testing_support::TempDir folder;
};

TEST_F(WindowWalkTest, MenuDressingRoomBagPlayGameOverGiftVideoResultsAndShareWithTheRealMouse) {
    const WalkClicks at = findTheClicks();
    ASSERT_FALSE(HasFailure()) << "the walk did not go through in the game's own scene";

    const std::string data = folder.file("data"), pictures = folder.file("pictures");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(pictures);
    inFolder(data, storeReturningPlayer);
    const std::string analytics = data + "/analytics.jsonl";
    const auto logged = [&](const std::string& what) {
        return testing_support::readWholeText(analytics).find(what) != std::string::npos;
    };

    GameWindow window({data, frameWidth, frameHeight, "window-walk-", {"XDG_PICTURES_DIR=" + pictures}});
    ASSERT_TRUE(window.ok()) << "the game's window did not show";
    ASSERT_TRUE(waitFor([&] { return logged("SESSIONS"); }, 10s)) << "the splash gave way to the game";
    std::this_thread::sleep_for(1500ms);
    window.photograph("1-menu");
    window.click(at.customise);
    std::this_thread::sleep_for(1500ms);
    window.photograph("2-dressing-room");
    window.click(at.bagButton);
    std::this_thread::sleep_for(3s);
    window.photograph("3-bag");
    window.click(at.buy);
    std::this_thread::sleep_for(4s);
    window.photograph("4-new-item");
    window.click(at.bagPlay);
    std::this_thread::sleep_for(1s);
    window.photograph("5-wearing-it");
    window.click(at.start);
    ASSERT_TRUE(waitFor([&] { return logged("GAME_OVER_SCORE"); }, 60s)) << "the attempt ended in a fall";
    std::this_thread::sleep_for(3s);
    window.photograph("6-game-over");
    window.click(at.gift);
    std::this_thread::sleep_for(2s);
    window.photograph("7-gift");
    window.click(at.giftBox);
    ASSERT_TRUE(waitFor([&] { return logged("GIFTS_COLLECTED"); }, 10s)) << "the box opened";
    std::this_thread::sleep_for(3500ms);
    window.photograph("8-gift-paid");
    window.click(at.giftPlay);
    std::this_thread::sleep_for(1s);
    window.click(at.hudCoins);
    std::this_thread::sleep_for(2s);  // the coins shop asks for a video; it loads in a second
    window.photograph("9-coins-shop");
    window.click(at.videoCell);
    ASSERT_TRUE(waitFor([&] { return logged("AD_SHOP"); }, 10s)) << "the video started";
    std::this_thread::sleep_for(1s);
    window.photograph("10-video");
    std::this_thread::sleep_for(4s);
    window.photograph("11-video-paid");
    window.key("Escape");
    std::this_thread::sleep_for(1s);
    window.click(at.results);
    std::this_thread::sleep_for(2s);
    window.photograph("12-results");
    window.click(at.share);
    ASSERT_TRUE(waitFor([&] { return logged("\"RESULTS\""); }, 10s)) << "the results were shared";
    std::this_thread::sleep_for(1500ms);
    window.photograph("13-share-sheet");
    window.key("Escape");  // the share sheet closes
    std::this_thread::sleep_for(500ms);
    window.key("Escape");  // the results close
    std::this_thread::sleep_for(500ms);
    window.key("Escape");  // the quit question
    std::this_thread::sleep_for(1s);
    window.click(at.yes);
    ASSERT_EQ(window.waitForExit(10s), 0) << "YES ends the game cleanly";

    inFolder(data, [&] {
        const int coins = Progress::getInstance().coins();
        EXPECT_GE(coins, 150 + 15) << "the first gift (150 to 175) and the video's 15, the bag's 150 spent";
        EXPECT_LE(coins, 175 + 15);
        EXPECT_EQ(Progress::getInstance().count(Progress::Count::GIFTS_OPENED), 1);
        EXPECT_TRUE(Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED));
        auto shop = ShopManager::getInstance();
        const auto owned = shop->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1);
        ASSERT_EQ(owned.size(), static_cast<size_t>(kDefaultItems + 1)) << "the bag gave one item";
        const SHOP_ITEM won = owned.back();
        EXPECT_EQ(shop->get_item_selected(shopItemCategory(won)), won) << "and it is worn";
    });
    EXPECT_TRUE(logged("\"SHARE\""));
    // A game run on a folder of its own (--data-dir) keeps its shares there.
    int shared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        shared +=
            entry.path().filename().string().rfind("halvern-sports-", 0) == 0 && entry.path().extension() == ".png";
    }
    EXPECT_GE(shared, 1) << "the shared picture was saved in the game's own data folder";
    EXPECT_TRUE(std::filesystem::is_empty(pictures)) << "and not among the player's pictures";
}

// A minute of a monkey at the window: clicks anywhere, drags, the back key, space, and
// the window going away and coming back. When the monkey quits the game (the back key's
// question and YES) it has to end cleanly, and the game is started again. At the end the
// game still runs, ends cleanly when its window is closed, and its store is whole.
TEST_F(WindowWalkTest, AMinuteOfRandomRealInputLeavesTheGameRunningAndItsStoreWhole) {
    const std::string data = folder.file("data"), pictures = folder.file("pictures");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(pictures);
    inFolder(data, storeReturningPlayer);
    const auto launch = [&] {
        auto window = std::make_unique<GameWindow>(testing_support::GameWindowSettings{
            data, frameWidth, frameHeight, "window-monkey-", {"XDG_PICTURES_DIR=" + pictures}});
        EXPECT_TRUE(window->ok()) << "the game's window did not show";
        std::this_thread::sleep_for(3s);
        return window;
    };
    std::unique_ptr<GameWindow> window = launch();
    ASSERT_TRUE(window->ok());

    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, frameWidth - 1), y(0, frameHeight - 1), roll(0, 99);
    const auto end = std::chrono::steady_clock::now() + 60s;
    int photos = 0, launches = 1;
    while (std::chrono::steady_clock::now() < end) {
        if (!window->running()) {
            ASSERT_EQ(window->waitForExit(1s), 0) << "the game quit, but not cleanly";
            window = launch();
            ASSERT_TRUE(window->ok());
            ++launches;
        }
        const int r = roll(random);
        if (r < 60) {
            window->click({x(random), y(random)});
        } else if (r < 75) {
            Point at{x(random), y(random)};
            window->press(at);
            for (int i = 0; i < 5; ++i) {
                at = {std::clamp(at.first + x(random) / 8 - frameWidth / 16, 0, frameWidth - 1),
                      std::clamp(at.second + y(random) / 8 - frameHeight / 16, 0, frameHeight - 1)};
                window->moveTo(at);
            }
            window->release(at);
        } else if (r < 88) {
            window->key("Escape");
        } else if (r < 92) {
            window->key("space");
        } else if (r < 94) {
            window->leaveAndComeBack(std::chrono::milliseconds(100 + 10 * roll(random)));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(200 + 10 * roll(random)));
        }
        if (r % 20 == 0 && photos < 6) window->photograph(std::to_string(++photos));
    }
    RecordProperty("launches", launches);
    ASSERT_TRUE(window->running());
    ::kill(window->pid(), SIGTERM);  // the window closed: the game quits as it would
    EXPECT_EQ(window->waitForExit(10s), 0);

    inFolder(data, [] {
        EXPECT_GE(Progress::getInstance().coins(), 0);
        EXPECT_GE(ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size(),
                  static_cast<size_t>(kDefaultItems));
    });
}

}  // namespace
