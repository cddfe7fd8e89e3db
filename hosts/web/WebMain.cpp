// halvern-sports in the browser: the page (index.html) picks the frame size from the
// canvas it has room for and the screen's pixel ratio, loads the data package of that
// size's picture class into /res, brings the player's files back from the browser's
// storage into /data, and starts this with `--size WxH`.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "engine/app/MainLoop.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Random.h"
#include "engine/files/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/core/Game.h"
#include "game/shop/ShopManager.h"
#include "hosts/desktop/services/DesktopServices.h"
#include "hosts/web/WebHost.h"

namespace {

// emscripten starts a program with every permission masked off (umask 0777), and the
// files the game writes follow the mask, read while the program starts: they could not
// be read back. The mask a desktop session gives is set first of all.
struct DesktopUmask {
    DesktopUmask() { umask(022); }
};
__attribute__((init_priority(101))) const DesktopUmask kDesktopUmask;

constexpr const char* kResourceRoot = "/res";
constexpr const char* kDataFolder = "/data/";

// The game with the browser's host and the local game services installed.
class WebGame : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override {
        installDesktopServices();
        HostBridge::install(std::make_unique<web::WebHost>(engine::FileUtils::getInstance().getWritablePath()));
        return AppDelegate::applicationDidFinishLaunching();
    }
};

// `--size WxH` of the page; the desktop's default otherwise.
void readSize(int argc, char** argv, engine::MainLoopConfig& config) {
    for (int i = 1; i + 1 < argc; ++i) {
        int width = 0, height = 0;
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2 &&
            width > 0 && height > 0 && width <= 8192 && height <= 8192) {
            config.width = width;
            config.height = height;
        }
    }
}

}  // namespace

// The phone's back gesture and the browser's back button (the page turns them into
// this): the device's back key, pressed and released.
extern "C" EMSCRIPTEN_KEEPALIVE void halvern_back() {
    engine::EventDispatcher& input = *engine::Director::getInstance()->getEventDispatcher();
    input.injectKeyPressed(engine::KeyCode::Back);
    input.injectKeyReleased(engine::KeyCode::Back);
}

// The player's coins and the number of items owned, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE int halvern_coins() { return Game::getCoins(); }
extern "C" EMSCRIPTEN_KEEPALIVE int halvern_owned_items() {
    return static_cast<int>(
        ShopManager::getInstance()->get_items_purchased(static_cast<SHOP_ITEMS_CATEGORY>(-1), -1).size());
}

int main(int argc, char** argv) {
    engine::FileUtils::getInstance().setResourceRoot(kResourceRoot);
    engine::FileUtils::getInstance().setWritablePath(kDataFolder);
    engine::Random::seed(std::random_device{}());
    engine::MainLoopConfig config;
    config.title = "Halvern Sports";
    readSize(argc, argv, config);
    // The page keeps running after main: the game and its loop live as long as it.
    static WebGame game;
    static const engine::MainLoopConfig running = config;
    return engine::runMainLoop(game, running);
}
