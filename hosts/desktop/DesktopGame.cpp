#include "hosts/desktop/DesktopGame.h"

#include "game/app/GamePausable.h"
#include "game/gameplay/PlayScene.h"
#include "hosts/desktop/DesktopRunner.h"
#include "hosts/desktop/services/DesktopServices.h"

namespace desktop {

namespace {

// The play scene, with the bot at the controls when the command line asks for it.
engine::Scene* makePlayScene() {
    PlayScene* scene = PlayScene::create();
    if (!scene) return nullptr;
    scene->setTag(GamePausable::kGameSceneTag);
    const RunOptions& options = currentRunOptions();
    if (options.autoplayErrorMs) {
        const float error = static_cast<float>(*options.autoplayErrorMs) / 1000.0f;
        scene->setAutoplay(AutoplaySkill{error, error > 0 ? 0.1f : 0.0f}, options.seed.value_or(1));
    }
    return scene;
}

}  // namespace

DesktopGame::DesktopGame() { setGameSceneFactory(makePlayScene); }

bool DesktopGame::applicationDidFinishLaunching() {
    installDesktopServices();
    return AppDelegate::applicationDidFinishLaunching();
}

}  // namespace desktop
