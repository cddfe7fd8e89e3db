// Runs the main loop in this process with a window on SDL's dummy video driver (or
// the X server when tests run under Xvfb), pushing the SDL events a player would
// cause and checking what the application hears.
#include "engine/app/MainLoop.h"

#include "engine/app/Application.h"
#include "engine/app/Platform.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "tests/fixtures/SdlEvents.h"
#include "tests/fixtures/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include <stdlib.h>

using engine::Director;
using engine::Vec2;

namespace {

// One thing the application was told, in the order it came. Keys and background changes have id
// -1. The position is in points, from the bottom left. The frame is filled in for touches that
// begin or end and stays 0 for the rest, so a test may compare frames of those two kinds alone.
struct Heard {
    std::string what;
    int id = -1;
    Vec2 at;
    std::uint64_t frame = 0;  // the Director's frame in which it was heard
};

// The count belongs to the Director and need not start at 0 with a test's first event, so a test
// subtracts the first frame it heard and compares the differences.
std::uint64_t frameNow() { return Director::getInstance()->getTotalFrames(); }

// Stands in for the game: it puts up a plain scene and writes down the touches, key releases and
// background changes that reach it. The listeners capture `this`, so the object has to live for as
// long as the Director may still send them events.
class RecordingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        // The sizes are copied during launch because a test may resize the window later and still
        // has to check what the application was given at the start.
        frameAtLaunch = director->getFrameSize();
        designAtLaunch = director->getDesignResolutionSize();
        // Tells which audio was opened: the tests expect "sdl_mixer" in a window and "silent" when
        // headless.
        audioBackend = engine::AudioEngine::getInstance().backendName();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(10, 200, 30, 255)));
        auto* touches = engine::EventListenerTouchOneByOne::create();
        // Returning true keeps the touch with this listener, so that its end or its cancellation
        // is reported here as well.
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            heard.push_back({"began", t->getId(), t->getLocation(), frameNow()});
            return true;
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            heard.push_back({"ended", t->getId(), t->getLocation(), frameNow()});
        };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            // No frame is given here, so it stays 0; the test that expects a cancellation compares
            // names alone.
            heard.push_back({"cancelled", t->getId(), t->getLocation()});
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = engine::EventListenerKeyboard::create();
        // Only the release is listened to, so a key pressed and let go makes one entry, and a test
        // that pushes just the release gets the same entry.
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
            heard.push_back({std::string("key ") + engine::keyCodeName(key), -1, {}});
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 2);
        director->runWithScene(scene);
        // The scene is already running at this point; a false result makes runMainLoop return 1
        // without a normal run.
        return launchSucceeds;
    }
    void initGLContextAttrs() override { ++glAttrCalls; }
    void applicationDidEnterBackground() override {
        heard.push_back({"background", -1, {}});
        // Pairs with startAnimation in applicationWillEnterForeground. The entry is recorded
        // first, so the list shows the call even if stopping had effects of its own.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        heard.push_back({"foreground", -1, {}});
        Director::getInstance()->startAnimation();
    }

    // Set to false before the run to act out a launch that fails.
    bool launchSucceeds = true;
    int glAttrCalls = 0;
    engine::Size frameAtLaunch;
    engine::Size designAtLaunch;
    std::string audioBackend;
    std::vector<Heard> heard;
};

using testing_support::finger;
using testing_support::key;
using testing_support::mouseButton;
using testing_support::push;
using testing_support::windowEvent;

// Gives each test a fresh Director, its own data folder and one recording application. A test that
// needs a different application or configuration builds its own and calls runMainLoop directly.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy video driver: a real window surface, no display needed, and no
        // window manager sending focus events of its own.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Clears the scene and listeners an earlier test left, which could otherwise hear this
        // test's events and write to an application that is gone.
        Director::resetForTests();
        engine::FileUtils::getInstance().setWritablePath(data.path());
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so `app` still exists while the
        // listeners that point to it are dropped. The writable path is changed for the same
        // reason: it should not go on naming this test's folder.
        Director::resetForTests();
        engine::FileUtils::getInstance().setWritablePath("");
    }

    // Windowed run of `frames` frames, calling `script` before each one.
    int runWindowed(int frames, std::map<std::uint64_t, std::function<void()>> script, const std::string& shot = "") {
        engine::MainLoopConfig config;
        config.width = 200;
        config.height = 400;
        config.frames = frames;
        // A fixed step makes every frame advance the same time, however fast the machine is.
        config.fixedDt = 1.0 / 60;
        config.screenshotPath = shot;
        // Frames are numbered from 0. A frame without an entry in the script runs with nothing
        // pushed. The script can be captured by reference because runMainLoop returns before this
        // function does.
        config.beforeFrame = [&script](std::uint64_t frame) {
            if (const auto found = script.find(frame); found != script.end()) found->second();
        };
        return engine::runMainLoop(app, config);
    }

    // Declared before `app`, so it is destroyed after it and the folder outlives the application.
    testing_support::TempDir data;
    RecordingApp app;
};

TEST_F(MainLoopTest, MouseSpaceAndFingersBecomeTouchesAndEscapeTheBackKey) {
    // The last event is pushed before frame 8, and the run goes on to frame 11, so whatever is
    // still waiting has frames left in which to be delivered.
    const int code = runWindowed(12, {
                                         {1, [] { push(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 40)); }},
                                         {2, [] { push(mouseButton(SDL_MOUSEBUTTONUP, 30, 60)); }},
                                         {3,
                                          [] {
                                              // The press of Escape leaves no entry of its own;
                                              // its release gives the first "key Back". The
                                              // release of Backspace one frame later gives the
                                              // second.
                                              push(key(SDL_KEYDOWN, SDLK_ESCAPE));
                                              push(key(SDL_KEYUP, SDLK_ESCAPE));
                                          }},
                                         {4, [] { push(key(SDL_KEYUP, SDLK_BACKSPACE)); }},
                                         {5, [] { push(key(SDL_KEYDOWN, SDLK_SPACE)); }},
                                         {6, [] { push(key(SDL_KEYUP, SDLK_SPACE)); }},
                                         {7, [] { push(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)); }},
                                         {8, [] { push(finger(SDL_FINGERUP, 77, 0.5f, 0.25f)); }},
                                     });
    ASSERT_EQ(code, 0);
    ASSERT_EQ(app.glAttrCalls, 1);
    // Frame pixels have their origin top-left; points bottom-left, y up.
    const std::vector<std::tuple<std::string, int, float, float>> expected = {
        {"began", 0, 20, 360},  {"ended", 0, 30, 340},  {"key Back", -1, 0, 0}, {"key Back", -1, 0, 0},
        {"began", 1, 100, 200}, {"ended", 1, 100, 200}, {"began", 0, 100, 300}, {"ended", 0, 100, 300},
    };
    // Positions are traced through a frame 200 wide and 400 high. The mouse at (20, 40) arrives at
    // y = 400 - 40 = 360. The finger at (0.5, 0.25) is a fraction of the frame, so pixel (100,
    // 100), which arrives at (100, 300). Space taps the middle, (100, 200). The size is asserted
    // first because the loop indexes both lists.
    ASSERT_EQ(app.heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& [what, id, x, y] = expected[i];
        EXPECT_EQ(app.heard[i].what, what) << i;
        // A key has no touch id and no place, so the rows with -1 are compared by name alone.
        if (id >= 0) {
            EXPECT_EQ(app.heard[i].id, id) << i;
            EXPECT_NEAR(app.heard[i].at.x, x, 0.01f) << i;
            EXPECT_NEAR(app.heard[i].at.y, y, 0.01f) << i;
        }
    }
}

// The first pointer down is touch 0 whatever it is; later ones take the lowest free id.
TEST_F(MainLoopTest, TouchesAreNumberedFromZeroInTheOrderThePointersGoDown) {
    // Fingers 901 and 902 take touches 0 and 1, and the mouse takes 2. Lifting 901 frees 0, which
    // finger 903 then takes. Space comes last and, with 1 and 2 still held, gets 3. Those four are
    // not released, and the end of the run adds no entry for them.
    const int code = runWindowed(10, {
                                         {1,
                                          [] {
                                              push(finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f));
                                              push(finger(SDL_FINGERDOWN, 902, 0.2f, 0.2f));
                                          }},
                                         {2, [] { push(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50)); }},
                                         {3, [] { push(finger(SDL_FINGERUP, 901, 0.1f, 0.1f)); }},
                                         {4,
                                          [] {
                                              push(finger(SDL_FINGERDOWN, 903, 0.3f, 0.3f));
                                              push(key(SDL_KEYDOWN, SDLK_SPACE));
                                          }},
                                     });
    ASSERT_EQ(code, 0);
    std::vector<std::pair<std::string, int>> heard;
    for (const Heard& h : app.heard) heard.emplace_back(h.what, h.id);
    // Space never takes touch 0: it is a tap anywhere, not a press on a button.
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int>>{
                         {"began", 0}, {"began", 1}, {"began", 2}, {"ended", 0}, {"began", 0}, {"began", 3}}));
}

// A click, a tap or a Space press that is over before the next frame still holds its
// touch down for one frame; what follows waits its turn.
TEST_F(MainLoopTest, APressShorterThanAFrameIsHeldDownForOneFrame) {
    // Two whole clicks arrive before frame 1. The first begins at once and ends a frame later; the
    // second begins in that same frame, after the end, since both use touch 0. The finger and
    // Space pushed before frame 5 queue up the same way, although they are different devices.
    const int code = runWindowed(10, {
                                         {1,
                                          [] {
                                              push(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 40));
                                              push(mouseButton(SDL_MOUSEBUTTONUP, 20, 40));
                                              push(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
                                              push(mouseButton(SDL_MOUSEBUTTONUP, 30, 40));
                                          }},
                                         {5,
                                          [] {
                                              push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
                                              push(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
                                              push(key(SDL_KEYDOWN, SDLK_SPACE));
                                              push(key(SDL_KEYUP, SDLK_SPACE));
                                          }},
                                     });
    ASSERT_EQ(code, 0);
    std::vector<std::tuple<std::string, int, std::uint64_t>> heard;
    // Frames are counted from the first thing heard. With nothing heard, front() may not be
    // called, so 0 is used and the comparison below fails with an empty list instead of a crash.
    const std::uint64_t first = app.heard.empty() ? 0 : app.heard.front().frame;
    for (const Heard& h : app.heard) heard.emplace_back(h.what, h.id, h.frame - first);
    EXPECT_EQ(heard, (std::vector<std::tuple<std::string, int, std::uint64_t>>{{"began", 0, 0},
                                                                               {"ended", 0, 1},
                                                                               {"began", 0, 1},
                                                                               {"ended", 0, 2},
                                                                               {"began", 0, 4},
                                                                               {"ended", 0, 5},
                                                                               {"began", 1, 5},
                                                                               {"ended", 1, 6}}));
}

// A pad's buttons are the keys and the tap the game knows; a pad unplugged pauses; and
// Space is a key, not a tap, while the game claims it.
TEST_F(MainLoopTest, APadsButtonsAreTheGamesKeysAndSpaceIsAKeyWhileTheGameClaimsIt) {
    // Pushes a button event as SDL would send it, so no pad has to be plugged in. The other fields
    // stay zero.
    const auto padButton = [](SDL_GameControllerButton button, Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.button = static_cast<Uint8>(button);
        push(event);
    };
    // The claim reads this variable each time it is asked, so setting it in the middle of the run
    // changes what Space means from then on.
    bool claimed = false;
    Director::getInstance()->getEventDispatcher()->setKeyClaim(
        [&claimed](engine::KeyCode k) { return claimed && k == engine::KeyCode::Space; });
    const int code = runWindowed(10, {
                                         {1,
                                          [&] {
                                              // Button B is pressed and released, yet gives one
                                              // "key Back". Start and the left arrow are pushed as
                                              // releases alone, which is enough for the listener.
                                              padButton(SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLERBUTTONDOWN);
                                              padButton(SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLERBUTTONUP);
                                              padButton(SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLERBUTTONUP);
                                              padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLERBUTTONUP);
                                          }},
                                         {2, [&] { padButton(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONDOWN); }},
                                         {3, [&] { padButton(SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLERBUTTONUP); }},
                                         {4,
                                          [&] {
                                              // Before this, button A has tapped as touch 1, the
                                              // way an unclaimed Space does. With the claim on,
                                              // the same Space press comes out as "key Space" and
                                              // no touch begins. The claim is left on, so it still
                                              // holds if the release is handled a frame later.
                                              claimed = true;
                                              push(key(SDL_KEYDOWN, SDLK_SPACE));
                                              push(key(SDL_KEYUP, SDLK_SPACE));
                                          }},
                                         {6,
                                          [] {
                                              SDL_Event removed{};
                                              // No key is pushed here; the "key Pause" that ends
                                              // the expected list comes from the removal alone.
                                              removed.type = SDL_CONTROLLERDEVICEREMOVED;
                                              removed.cdevice.which = 42;
                                              push(removed);
                                          }},
                                     });
    // Taken off before the first assertion, because ASSERT_EQ returns from the test on failure and
    // the claim refers to a local variable.
    Director::getInstance()->getEventDispatcher()->setKeyClaim(nullptr);
    ASSERT_EQ(code, 0);
    std::vector<std::pair<std::string, int>> what;
    // rfind from position 0 asks whether the text starts with "key".
    for (const Heard& h : app.heard) what.emplace_back(h.what, h.what.rfind("key", 0) == 0 ? -1 : h.id);
    EXPECT_EQ(what, (std::vector<std::pair<std::string, int>>{{"key Back", -1},
                                                              {"key Menu", -1},
                                                              {"key Left", -1},
                                                              {"began", 1},
                                                              {"ended", 1},
                                                              {"key Space", -1},
                                                              {"key Pause", -1}}));
}

TEST_F(MainLoopTest, MinimisingSendsTheGameToTheBackgroundOnceAndRestoringBringsItBack) {
    // The button is not released in the script, so a touch is still held when the window is
    // minimised. Minimising and losing the focus both arrive before frame 2, and the expected list
    // has one "background" for the two. The order is checked too: the cancellation comes after the
    // return to the foreground.
    const int code = runWindowed(8, {
                                        {1, [] { push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)); }},
                                        {2,
                                         [] {
                                             push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
                                             push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
                                             push(windowEvent(SDL_WINDOWEVENT_RESTORED));
                                         }},
                                    });
    ASSERT_EQ(code, 0);
    std::vector<std::string> what;
    for (const Heard& h : app.heard) what.push_back(h.what);
    // The finger held when the window went away is lifted.
    EXPECT_EQ(what, (std::vector<std::string>{"began", "background", "foreground", "cancelled"}));
}

TEST_F(MainLoopTest, TheViewIsTheFrameAndTheWindowIsDrawnIntoTheScreenshot) {
    const std::string shot = data.file("window.png");
    // Nothing is pushed. The file is looked for after the run has returned, and equal frame and
    // design sizes mean that one point is one pixel.
    ASSERT_EQ(runWindowed(3, {}, shot), 0);
    EXPECT_EQ(app.frameAtLaunch.width, 200);
    EXPECT_EQ(app.frameAtLaunch.height, 400);
    EXPECT_EQ(app.designAtLaunch.width, 200);
    EXPECT_EQ(app.designAtLaunch.height, 400);
    EXPECT_EQ(app.audioBackend, "sdl_mixer") << "the dummy audio driver opens as a device";
    ASSERT_TRUE(std::filesystem::exists(shot));
}

TEST_F(MainLoopTest, AResizedWindowShowsTheWholeFrameBetweenBarsWithNothingDrawnOnThemAndClicksLandInTheFrame) {
    // Scenery far wider and taller than the 200x400 frame.
    struct SpillingApp : RecordingApp {
        bool applicationDidFinishLaunching() override {
            // The base launch goes first because it runs the scene that the scenery is added to.
            RecordingApp::applicationDidFinishLaunching();
            auto* scenery = engine::LayerColor::create(engine::Color4B(230, 20, 20, 255), 1000, 1000);
            // The square reaches from (-400, -300) to (600, 700). That covers not just the frame
            // but also the 100 points on either side where the bars will be, so drawing that is
            // not cut at the frame's edge shows up on them.
            scenery->setPosition({-400, -300});
            Director::getInstance()->getRunningScene()->addChild(scenery);
            return true;
        }
    } spilling;
    const std::string shot = data.file("resized.png");
    // Set up by hand because runWindowed runs the fixture's own `app`.
    engine::MainLoopConfig config;
    config.width = 200;
    config.height = 400;
    config.frames = 6;
    config.fixedDt = 1.0 / 60;
    config.screenshotPath = shot;
    config.beforeFrame = [](std::uint64_t frame) {
        // Resized two frames before the first click, so the click meets the new layout.
        if (frame == 1) SDL_SetWindowSize(engine::Platform::getWindow(), 400, 400);
        // The frame shows at scale 1 from x = 100 to 300: the window's corners of the
        // frame are its own corners.
        if (frame == 3) push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 0));
        // The last pixel inside the frame: x = 299 - 100 = 199 and y = 400 - 399 = 1. The press at
        // (100, 0) arrives at (0, 400).
        if (frame == 4) push(mouseButton(SDL_MOUSEBUTTONUP, 299, 399));
    };
    ASSERT_EQ(engine::runMainLoop(spilling, config), 0);
    EXPECT_EQ(spilling.frameAtLaunch.width, 200);

    const engine::Image image = engine::Image::loadFromFile(shot);
    // The screenshot has the size of the window, bars included, and not the 200 by 400 of the
    // frame.
    ASSERT_EQ(image.getWidth(), 400);
    ASSERT_EQ(image.getHeight(), 400);
    const engine::Color4B bar = engine::Renderer::kBarColour;
    int wrong = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            const engine::Color4B c = image.getPixel(x, y);
            // The scale is the smaller of 400 / 200 and 400 / 400, so 1. The frame stays 200 wide
            // and the other 200 pixels are split into two bars of 100.
            const bool onBar = x < 100 || x >= 300;
            const bool isBar = c.r == bar.r && c.g == bar.g && c.b == bar.b;
            // Counts mistakes both ways: a bar pixel with something drawn on it, and a frame pixel
            // that shows the bar colour. One total is checked at the end, as a check per pixel
            // could print 160,000 failures.
            wrong += onBar != isBar;
        }
    }
    EXPECT_EQ(wrong, 0);
    ASSERT_EQ(spilling.heard.size(), 2u);
    EXPECT_NEAR(spilling.heard[0].at.x, 0, 0.01f);
    EXPECT_NEAR(spilling.heard[0].at.y, 400, 0.01f);
    EXPECT_NEAR(spilling.heard[1].at.x, 199, 0.01f);
    EXPECT_NEAR(spilling.heard[1].at.y, 1, 0.01f);
}

TEST_F(MainLoopTest, AFrameLargerThanTheScreenOpensAWindowScaledDownAndKeepsItsSize) {
    SDL_Rect screen{};
    // SDL's video has to be running before the display can be asked for its size. It is shut down
    // again so that the main loop starts SDL itself, as in the other tests.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_GetDisplayUsableBounds(0, &screen);
    SDL_Quit();
    // Twice the usable height cannot fit. On a screen 768 high the frame is 768 by 1536, and the
    // window opens at half scale, 384 by 768.
    const int tall = screen.h * 2;
    const std::string shot = data.file("large.png");
    engine::MainLoopConfig config;
    config.width = tall / 2;
    config.height = tall;
    config.frames = 3;
    config.screenshotPath = shot;
    config.beforeFrame = [](std::uint64_t frame) {
        // The middle of the window is the middle of the frame.
        int w = 0, h = 0;
        // The loop chooses the window's size, so the size is read back from the window and not
        // worked out here.
        SDL_GetWindowSize(engine::Platform::getWindow(), &w, &h);
        if (frame == 1) push(mouseButton(SDL_MOUSEBUTTONDOWN, w / 2, h / 2));
    };
    ASSERT_EQ(engine::runMainLoop(app, config), 0);
    EXPECT_EQ(app.frameAtLaunch.width, tall / 2);
    EXPECT_EQ(app.frameAtLaunch.height, tall);
    const engine::Image image = engine::Image::loadFromFile(shot);
    EXPECT_EQ(image.getHeight(), screen.h);
    // One pixel is allowed for rounding the scaled width.
    EXPECT_NEAR(image.getWidth(), screen.h / 2, 1);
    ASSERT_EQ(app.heard.size(), 1u);
    // At half scale one window pixel covers two points of the frame, hence the tolerance of 2. For
    // the 768 example the click at (192, 384) arrives at (384, 768).
    EXPECT_NEAR(app.heard[0].at.x, tall / 4, 2);
    EXPECT_NEAR(app.heard[0].at.y, tall / 2, 2);
}

TEST_F(MainLoopTest, AFailedLaunchOrAQuitRequestEndsTheRun) {
    app.launchSucceeds = false;
    EXPECT_EQ(runWindowed(3, {}), 1);

    RecordingApp quitting;
    engine::MainLoopConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 64;
    std::uint64_t framesSeen = 0;
    config.beforeFrame = [&framesSeen](std::uint64_t frame) {
        // Holds the number of frames begun. The quit is asked for before frame 4, and 5 shows that
        // no further frame started. A quit is a normal end, so the result is 0, unlike the failed
        // launch above.
        framesSeen = frame + 1;
        if (frame == 4) engine::Platform::requestQuit();
    };
    EXPECT_EQ(engine::runMainLoop(quitting, config), 0);
    EXPECT_EQ(framesSeen, 5u);
    EXPECT_EQ(quitting.audioBackend, "silent");
}

TEST_F(MainLoopTest, HeadlessRunsItsDefaultFramesAtAFixedStep) {
    RecordingApp headless;
    engine::MainLoopConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 128;
    std::vector<float> dts;
    // The number of frames and the step are left at their defaults, so the length of this list is
    // the default frame count and its last entry the default step.
    config.beforeFrame = [&dts](std::uint64_t) { dts.push_back(Director::getInstance()->getDeltaTime()); };
    ASSERT_EQ(engine::runMainLoop(headless, config), 0);
    EXPECT_EQ(dts.size(), engine::kHeadlessFrames);
    EXPECT_FLOAT_EQ(dts.back(), 1.0f / 60);
    EXPECT_TRUE(engine::Platform::isHeadless());
    // The run leaves the process headless, as the line above checks, so this puts it back for the
    // tests that follow.
    engine::Platform::setHeadless(false);
}

TEST_F(MainLoopTest, HeadlessDrawsOnlyTheFramesSomebodyLooksAt) {
    // Counts its draws: one per frame drawn.
    struct CountingNode : engine::Node {
        int draws = 0;
        // Draws nothing itself; the call is what counts.
        void draw(engine::Canvas&, const engine::AffineTransform&) override { ++draws; }
    };
    struct CountingApp : RecordingApp {
        engine::RefPtr<CountingNode> counter;  // kept past the end of the run
        bool applicationDidFinishLaunching() override {
            RecordingApp::applicationDidFinishLaunching();
            // Created here and shared with the scene. The reference held by the application lets
            // the count be read after the run.
            counter = engine::createRef<CountingNode>();
            Director::getInstance()->getRunningScene()->addChild(counter.get());
            return true;
        }
    } counting;
    engine::MainLoopConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 128;
    // Of frames 0 to 9, three are wanted for the series, one for the callback and one for the
    // final screenshot, with no overlap. The other five run without being drawn.
    config.frames = 10;
    config.screenshotPath = data.file("last.png");
    config.screenshotEvery = 4;
    config.screenshotFolder = data.path();
    config.captureFrame = [](std::uint64_t frame) { return frame == 5; };
    std::vector<std::uint64_t> captured;
    config.onCapture = [&captured](std::uint64_t frame, const engine::Image& image) {
        // An image of the wrong size is not noted, so the comparison of frame numbers below fails
        // for that as well.
        if (image.getWidth() == 64 && image.getHeight() == 128) captured.push_back(frame);
    };
    ASSERT_EQ(engine::runMainLoop(counting, config), 0);
    engine::Platform::setHeadless(false);

    // Frames 0, 4 and 8 of the series, 5 for the caller, 9 for the screenshot.
    EXPECT_EQ(counting.counter->draws, 5);
    EXPECT_EQ(captured, std::vector<std::uint64_t>{5});
    for (const char* name : {"frame-000000.png", "frame-000004.png", "frame-000008.png", "last.png"}) {
        EXPECT_TRUE(std::filesystem::exists(data.file(name))) << name;
    }
    // Frame 5 goes to the callback alone: being drawn for the caller does not put it in the series
    // of files.
    EXPECT_FALSE(std::filesystem::exists(data.file("frame-000005.png")));
}

}  // namespace
