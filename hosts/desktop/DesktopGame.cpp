#include "hosts/desktop/DesktopGame.h"

#include <cstdlib>
#include <memory>

#include "engine/files/FileUtils.h"
#include "game/core/HostBridge.h"
#include "hosts/desktop/DesktopRunner.h"
#include "hosts/desktop/bridge/DesktopHost.h"
#include "hosts/desktop/services/DesktopServices.h"

namespace desktop {
namespace {

void installDesktopHost(const RunOptions& options) {
    DesktopHostSettings settings;
    settings.online = !options.offline;
    settings.dataFolder = engine::FileUtils::getInstance().getWritablePath();
    // Unattended runs (tests, bots) keep their shares in their own data folder.
    settings.picturesFolder = options.headless ? settings.dataFolder
                                               : picturesFolderFrom(std::getenv("XDG_PICTURES_DIR"),
                                                                    std::getenv("HOME"), settings.dataFolder);
    HostBridge::install(std::make_unique<DesktopHost>(settings));
}

}  // namespace

bool DesktopGame::applicationDidFinishLaunching() {
    installDesktopServices();
    const RunOptions& options = currentRunOptions();
    installDesktopHost(options);
    if (options.autoplayErrorMs) {
        // The bot's timing error in seconds; a bot with an error also reacts late now and then.
        const float error = static_cast<float>(*options.autoplayErrorMs) / 1000.0f;
        setAutoplay(AutoplaySkill{error, error > 0 ? 0.1f : 0.0f}, options.seed.value_or(1));
    }
    return AppDelegate::applicationDidFinishLaunching();
}

}  // namespace desktop
