#pragma once
// The game scene as the game runs it, under the headless fixture: built by
// GameScene::createScene() and run by the Director, with recording game services and
// analytics, the skeletons preloaded as after the splash, and helpers to find the
// scene on stage, press its buttons where a player would, and wait for a rebuild.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/app/GameScene.h"
#include "game/core/GameServices.h"
#include "tests/app/RecordingServices.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/ScriptedHost.h"

class VXButton;

namespace scene_testing {

// Game services that remember the listener and what was asked of them.
struct ListeningGameServices : GameServices {
    GameServicesListener* listener = nullptr;
    bool signedIn = false;
    int leaderboardsShown = 0;
    int signIns = 0;
    std::vector<std::pair<std::string, long long>> submitted;
    void initialise() override {}
    void submitScore(const std::string& board, long long score) override { submitted.emplace_back(board, score); }
    bool isSignedIn() const override { return signedIn; }
    void showAllLeaderboards() override { ++leaderboardsShown; }
    void signIn() override { ++signIns; }
    void setListener(GameServicesListener* l) override { listener = l; }
};

class GameSceneFixture : public testing_support::GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A first launch has not finished the tutorial; most tests play the normal game.
    static void storeTutorialCompleted(bool completed);
    // Builds and runs a fresh game scene, one frame later on stage.
    GameScene* open();
    // The game scene on stage (null during a fade).
    GameScene* current() const { return GameScene::running(); }
    // Steps until a game scene other than `old` is on stage; null when none came.
    GameScene* waitForNewScene(const GameScene* old, int limitFrames = 240);
    // Steps until `done`; the frames stepped, or -1 after `limit`.
    int stepUntil(const std::function<bool()>& done, int limit = 600);
    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // A player's tap on the middle of a button (it fires on release).
    void press(const VXButton* button);
    // A tap on the middle of the screen.
    void tapScreen();
    void pressBackKey();
    // After `afterSeconds`, one frame drawn (logic tests draw none) and saved as
    // build/test-screenshots/scene-NAME.png.
    void pictureScene(const std::string& name, float afterSeconds);
    // A scripted host that is online; tests answer more of its methods as they need.
    static testing_support::ScriptedHost& installOnlineHost();
    std::vector<std::string> soundCalls() const;
    bool analyticsSent(const std::string& category, const std::string& action, const std::string& label) const;

    ListeningGameServices* services = nullptr;
    std::vector<testing_support::Event> events;
};

}  // namespace scene_testing
