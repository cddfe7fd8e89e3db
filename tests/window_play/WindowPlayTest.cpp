// A first launch played in the game's window as a player plays it: the mouse and the
// Escape key go through the X server (xdotool) into SDL's event queue, and each step
// is photographed from outside the program (ImageMagick's import) into
// build/test-screenshots/. The tutorial popup, the tutorial run answered by holding
// and lifting, its finish, the normal menu, play, pause, resume, a fall, the fresh
// scene, the quit question, and YES: the program ends with code 0, the store intact.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "engine/render/Image.h"
#include "game/core/Progress.h"
#include "tests/fixtures/GameWindow.h"
#include "tests/fixtures/TempDir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::GameWindow;
using testing_support::waitFor;

constexpr int kWidth = 540, kHeight = 960;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shape of a picture of the built assets: its height over its width.
float aspectOf(const std::string& picture) {
    const engine::Image image = engine::Image::loadFromFile(std::string(HALVERN_RES_DIR) + "/HD/" + picture);
    return image.getWidth() > 0 ? static_cast<float>(image.getHeight()) / static_cast<float>(image.getWidth()) : 1;
}

// Where the screens put their buttons on a 540x960 portrait frame, in window pixels
// (origin top left), worked out from the screens' proportions and their pictures.
struct Layout {
    float frameHeight = 1.77f * kWidth;
    float frameBottom = 0.5f * (kHeight - frameHeight);
    // A point of the 9:16 frame given as shares of it (y up), in window pixels.
    std::pair<int, int> inFrame(float x, float y) const {
        return {static_cast<int>(x * kWidth), static_cast<int>(kHeight - (frameBottom + y * frameHeight))};
    }
    std::pair<int, int> letsGo() const {
        const float popup = 0.85f * kWidth * aspectOf("tutorial/popup.png");
        return {kWidth / 2, static_cast<int>(0.5f * kHeight + 0.5f * popup - 0.125f * popup)};
    }
    std::pair<int, int> gotIt() const {
        const float width = 0.8f * kWidth, height = width * aspectOf("tutorial/tutorial_complete.png");
        const float centreUp = frameBottom + 0.75f * frameHeight;
        return {static_cast<int>(0.5f * kWidth + 0.225f * width),
                static_cast<int>(kHeight - (centreUp - 0.3f * height))};
    }
    std::pair<int, int> pauseButton() const {
        return {static_cast<int>(0.085f * kWidth), static_cast<int>(0.05f * kHeight)};
    }
    std::pair<int, int> resume() const { return inFrame(0.5f, 0.56f); }
    std::pair<int, int> pausedStrip() const { return inFrame(0.5f, 0.85f); }
    std::pair<int, int> yes() const {
        const float popupWidth = 0.8f * kWidth, popupHeight = popupWidth * aspectOf("exit/dialog.png");
        const float buttonWidth = 0.3f * popupHeight / aspectOf("exit/button.png");
        return {static_cast<int>(0.5f * kWidth - 0.675f * buttonWidth),
                static_cast<int>(0.5f * kHeight + 0.2f * popupHeight)};
    }
};

bool near(engine::Color4B pixel, int r, int g, int b) {
    return std::abs(pixel.r - r) < 40 && std::abs(pixel.g - g) < 40 && std::abs(pixel.b - b) < 40;
}

TEST(WindowPlay, AFirstLaunchFromTheTutorialToQuittingWithRealInput) {
    if (const std::string why = testing_support::whyNoWindowTest(); !why.empty()) GTEST_SKIP() << why;
    testing_support::TempDir folder;
    const std::string data = folder.file("data");
    const std::string analytics = data + "/analytics.jsonl";
    const auto logged = [&](const std::string& what) { return readAll(analytics).find(what) != std::string::npos; };
    const Layout layout;

    GameWindow game({data, kWidth, kHeight, "window-play-"});
    ASSERT_TRUE(game.ok()) << "the game's window did not show";
    std::this_thread::sleep_for(3500ms);  // the splash, then the popup grows in
    game.photograph("1-tutorial-popup");
    game.click(layout.letsGo());
    ASSERT_TRUE(waitFor([&] { return logged("\"STARTED\""); }, 10s)) << "LET'S GO started the tutorial run";

    // Every stop waits for the lesson's gesture: a fresh press answers a tap stop and
    // starts the charge, lifting answers the release.
    const std::pair<int, int> middle{kWidth / 2, kHeight / 2};
    bool photographed = false;
    const bool finished = waitFor(
        [&] {
            game.press(middle);
            std::this_thread::sleep_for(1600ms);
            if (!photographed) game.photograph("2-tutorial-run");
            photographed = true;
            game.release(middle);
            std::this_thread::sleep_for(400ms);
            return logged("\"FINISHED\"");
        },
        150s);
    ASSERT_TRUE(finished) << "the tutorial run reached its finish";
    std::this_thread::sleep_for(3000ms);
    game.photograph("3-tutorial-complete");
    game.click(layout.gotIt());
    std::this_thread::sleep_for(2500ms);  // the panel fades, the fresh scene fades in
    game.photograph("4-normal-menu");

    game.click(middle);
    std::this_thread::sleep_for(1200ms);
    game.click(layout.pauseButton());
    std::this_thread::sleep_for(1200ms);
    const engine::Image paused = game.photograph("5-paused");
    const auto strip = layout.pausedStrip();
    ASSERT_TRUE(near(paused.getPixel(strip.first, strip.second), 255, 255, 18)) << "the PAUSED strip shows";
    game.click(layout.resume());
    std::this_thread::sleep_for(1500ms);
    const engine::Image resumed = game.photograph("6-resumed");
    EXPECT_FALSE(near(resumed.getPixel(strip.first, strip.second), 255, 255, 18)) << "the pause menu has gone";

    // Without a tap the athlete runs past the first mark and falls.
    ASSERT_TRUE(waitFor([&] { return logged("GAME_OVER_SCORE"); }, 60s)) << "the attempt ended in a fall";
    std::this_thread::sleep_for(800ms);
    game.photograph("7-fall");
    std::this_thread::sleep_for(3000ms);
    game.photograph("8-fresh-scene");

    game.key("Escape");
    std::this_thread::sleep_for(1000ms);
    game.photograph("9-quit-question");
    game.key("Escape");  // again: the question closes
    std::this_thread::sleep_for(600ms);
    game.photograph("10-question-closed");
    game.key("Escape");
    std::this_thread::sleep_for(1000ms);
    game.click(layout.yes());
    ASSERT_EQ(game.waitForExit(10s), 0) << "YES ends the game cleanly";

    // The progress is all there for the next launch.
    engine::KeyValueStore::closeInstance();
    engine::FileUtils::getInstance().setWritablePath(data);
    Progress& progress = Progress::getInstance();
    EXPECT_EQ(progress.count(Progress::Count::LAUNCHES), 1);
    EXPECT_TRUE(progress.flag(Progress::Flag::TUTORIAL_COMPLETED));
    EXPECT_TRUE(progress.flag(Progress::Flag::TUTORIAL_POPUP_SHOWN));
    EXPECT_EQ(progress.count(Progress::Count::GAME_OVERS), 1);
    engine::KeyValueStore::closeInstance();
}

}  // namespace
