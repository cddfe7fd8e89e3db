/*
 * Runs the real game scene one frame at a time and reads the results from recorders. SetUp puts
 * the recorders in place before a test calls open(), because a scene registers with the installed
 * services when it is built. Taps and keys go in through the normal input path, so a layer
 * covering a button can take the tap. TearDown undoes the global installs in an order that
 * matters.
 */
#include "tests/scene/GameSceneFixture.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/widgets/VXButton.h"

namespace scene_testing {

void GameSceneFixture::SetUp() {
    GameFixture::SetUp();
    // Skipping returns from SetUp here, but TearDown still runs, so it has to cope with nothing
    // installed and `services` still null.
    if (!haveAssets()) GTEST_SKIP() << "no built assets";
    attempt_setup::setSeedSource([] { return 12345u; });
    auto owned = std::make_unique<ListeningGameServices>();
    // Taken before the move, which leaves `owned` empty; the fixture only borrows the object.
    services = owned.get();
    GameServices::install(std::move(owned));
    // The recorder writes into this fixture's own vector, so it must be uninstalled before the
    // fixture is destroyed.
    Analytics::install(std::make_unique<testing_support::RecordingAnalytics>(&events));
    // Logic tests skip drawing; screenshot tests set the canvas again.
    director->setCanvas(nullptr);
    auto space = SpaceDirector::getInstance();
    for (const char* skeleton :
         {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin", "spine/confeti/confeti"}) {
        space->preload_spine_json_data(skeleton);
    }
    storeTutorialCompleted(true);
}

void GameSceneFixture::TearDown() {
    // The scenes go first, while the services they registered with still exist.
    GameFixture::TearDown();
    GameServices::install(nullptr);
    Analytics::install(nullptr);
    attempt_setup::setSeedSource({});
}

void GameSceneFixture::storeTutorialCompleted(bool completed) {
    Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, completed);
}

GameScene* GameSceneFixture::open() {
    engine::Scene* scene = GameScene::createScene();
    // ASSERT_NE needs a void function, so the null case is returned by hand.
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    director->replaceScene(scene);
    stepFrames(1);
    return current();
}

// `old` is only compared, never dereferenced, so it may already be destroyed. Frames of a fade,
// where current() is null, just use up the limit.
GameScene* GameSceneFixture::waitForNewScene(const GameScene* old, int limitFrames) {
    for (int i = 0; i < limitFrames; ++i) {
        stepFrames(1);
        GameScene* now = current();
        if (now && now != old) return now;
    }
    return nullptr;
}

int GameSceneFixture::stepUntil(const std::function<bool()>& done, int limit) {
    // Counting from 1 keeps success above zero: a condition already true still costs one frame and
    // gives 1.
    for (int i = 1; i <= limit; ++i) {
        stepFrames(1);
        if (done()) return i;
    }
    return -1;
}

void GameSceneFixture::press(const VXButton* button) {
    // A failure leaves press() only; the calling test runs on.
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    const engine::Vec2 at = button->convertToWorldSpace({size.width / 2, size.height / 2});
    tap(at.x, at.y);
}

void GameSceneFixture::tapScreen() {
    const engine::Size visible = director->getVisibleSize();
    tap(visible.width / 2, visible.height / 2);
}

void GameSceneFixture::pressBackKey() {
    director->getEventDispatcher()->injectKeyPressed(engine::KeyCode::Back);
    director->getEventDispatcher()->injectKeyReleased(engine::KeyCode::Back);
    stepFrames(1);
}

void GameSceneFixture::pictureScene(const std::string& name, float afterSeconds) {
    // The wait passes with no canvas, so 0.5 seconds steps 30 undrawn frames before the single
    // drawn one.
    stepSeconds(afterSeconds);
    director->setCanvas(renderer.get());
    stepFrames(1);
    saveScreenshot("scene-" + name);
    director->setCanvas(nullptr);
}

testing_support::ScriptedHost& GameSceneFixture::installOnlineHost() {
    testing_support::ScriptedHost& host = testing_support::installScriptedHost();
    host.answer(host_methods::kCheckForInternetConnection, HostSignature::ReturnsBoolean, true);
    return host;
}

std::vector<std::string> GameSceneFixture::soundCalls() const { return audio->describeCalls(); }

bool GameSceneFixture::analyticsSent(const std::string& category, const std::string& action,
                                     const std::string& label) const {
    // All three fields must match exactly; order and repeats don't matter.
    return std::any_of(events.begin(), events.end(), [&](const testing_support::Event& e) {
        return e.category == category && e.action == action && e.label == label;
    });
}

}  // namespace scene_testing
