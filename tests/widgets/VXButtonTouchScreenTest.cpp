// A button on a real touch screen: the desktop loop runs in a window on SDL's dummy
// video driver and hears SDL's finger events, as a touch-screen laptop sends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/app/Application.h"
#include "engine/app/MainLoop.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "game/widgets/VXButton.h"
#include "tests/fixtures/SdlEvents.h"
#include "tests/fixtures/TempDir.h"

namespace {

// A 200 x 400 frame with one 100 x 100 button at its centre.
class ButtonApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        VXButton* button = VXButton::createWithSize({100, 100});
        button->setPosition(100, 200);
        button->setVoidTouchDownCallback([this] { ++presses; });
        layer->addChild(button);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    int presses = 0;
};

void pushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    testing_support::push(testing_support::finger(type, id, x, y));
}

int runWithFingers(ButtonApp& app, std::map<std::uint64_t, std::function<void()>> script) {
    engine::MainLoopConfig config;
    config.width = 200;
    config.height = 400;
    config.frames = 12;
    config.fixedDt = 1.0 / 60;
    config.beforeFrame = [&script](std::uint64_t frame) {
        if (const auto found = script.find(frame); found != script.end()) found->second();
    };
    return engine::runMainLoop(app, config);
}

class VXButtonTouchScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::singletons::resetAll();
        engine::FileUtils::getInstance().setWritablePath(data.path());
    }
    void TearDown() override {
        engine::singletons::resetAll();
        engine::FileUtils::getInstance().setWritablePath("");
    }
    testing_support::TempDir data;
};

TEST_F(VXButtonTouchScreenTest, TheFirstFingerPressesAButtonAndASecondOneDoesNot) {
    ButtonApp app;
    const int code = runWithFingers(app, {
                                             // A finger with SDL's id 93 taps the button.
                                             {1, [] { pushFinger(SDL_FINGERDOWN, 93, 0.5f, 0.5f); }},
                                             {3, [] { pushFinger(SDL_FINGERUP, 93, 0.5f, 0.5f); }},
                                             // A quick tap within one frame counts too.
                                             {5,
                                              [] {
                                                  pushFinger(SDL_FINGERDOWN, 94, 0.5f, 0.5f);
                                                  pushFinger(SDL_FINGERUP, 94, 0.5f, 0.5f);
                                              }},
                                             // One finger rests beside the button; a second one
                                             // on the button is no press.
                                             {8,
                                              [] {
                                                  pushFinger(SDL_FINGERDOWN, 95, 0.05f, 0.05f);
                                                  pushFinger(SDL_FINGERDOWN, 96, 0.5f, 0.5f);
                                              }},
                                             {10,
                                              [] {
                                                  pushFinger(SDL_FINGERUP, 96, 0.5f, 0.5f);
                                                  pushFinger(SDL_FINGERUP, 95, 0.05f, 0.05f);
                                              }},
                                         });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(app.presses, 2);
}

}  // namespace
