#include "hosts/desktop/DesktopGame.h"

#include <cstdlib>
#include <memory>
#include <random>

#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "game/core/HostBridge.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/shop/ShopManager.h"
#include "game/toolkit/VXTimers.h"
#include "hosts/desktop/DesktopRunner.h"
#include "hosts/desktop/bridge/DesktopHost.h"
#include "hosts/desktop/bridge/PicturesFolder.h"
#include "hosts/desktop/services/DesktopServices.h"

namespace desktop {
namespace {

// A seeded headless run is a replay: whatever the game would take from the machine's
// clock (the time of day of its timers, analytics and leaderboards, the seeds of the
// discipline and bag shuffles) comes from the seed and the frames played instead, so
// the same command line stores the same progress bit for bit.
void installReplaySources(std::uint32_t seed, double frameSeconds) {
    // Midnight, 1 January 2024 (UTC), when the replay starts.
    constexpr long kReplayEpoch = 1704067200;
    VXTimers::setClock([frameSeconds] {
        const auto frames = engine::Director::getInstance()->getTotalFrames();
        return kReplayEpoch + static_cast<long>(static_cast<double>(frames) * frameSeconds);
    });
    auto shuffles = std::make_shared<std::minstd_rand>(seed);
    attempt_setup::setSeedSource([shuffles] { return static_cast<std::uint32_t>((*shuffles)()); });
    ShopManager::getInstance()->setShuffleSeedSource([shuffles] { return static_cast<std::uint32_t>((*shuffles)()); });
}

void installDesktopHost(const RunOptions& options) {
    DesktopHostSettings settings;
    settings.online = !options.offline;
    settings.adStandIns = options.adStandIns;
    settings.dataFolder = engine::FileUtils::getInstance().getWritablePath();
    // Unattended runs (tests, bots) and a player's own --data-dir keep their shares in
    // that data folder; a player's window shows each share in the sheet.
    const bool ownFolder = options.headless || !options.dataDir.empty();
    settings.picturesFolder =
        ownFolder
            ? settings.dataFolder
            : picturesFolderFrom({std::getenv("XDG_PICTURES_DIR"), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")},
                                 settings.dataFolder);
    settings.shareSheet = !options.headless;
    HostBridge::install(std::make_unique<DesktopHost>(settings));
}

}  // namespace

bool DesktopGame::applicationDidFinishLaunching() {
    const RunOptions& options = currentRunOptions();
    if (options.headless && options.seed) installReplaySources(*options.seed, options.fixedDt.value_or(1.0 / 60));
    installDesktopServices();
    installDesktopHost(options);
    if (!options.autoplay.empty()) {
        // The bot's timing error in seconds; a bot with an error also reacts late now and then.
        const BotSkill& skill = options.autoplay.front();
        const float error = static_cast<float>(skill.errorMs) / 1000.0f;
        setAutoplay(
            AutoplaySkill{error, error > 0 ? 0.1f : 0.0f, skill.aimAtStrip ? AutoplayAim::Strip : AutoplayAim::Safe},
            options.seed.value_or(1));
    }
    if (attemptListener_) recorder_ = std::make_unique<AttemptRecorder>(attemptListener_, attemptLimitSeconds_);
    return AppDelegate::applicationDidFinishLaunching();
}

}  // namespace desktop
