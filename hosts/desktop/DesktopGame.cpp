#include "hosts/desktop/DesktopGame.h"

#include "hosts/desktop/DesktopRunner.h"
#include "hosts/desktop/services/DesktopServices.h"

namespace desktop {

bool DesktopGame::applicationDidFinishLaunching() {
    installDesktopServices();
    const RunOptions& options = currentRunOptions();
    if (options.autoplayErrorMs) {
        // The bot's timing error in seconds; a bot with an error also reacts late now and then.
        const float error = static_cast<float>(*options.autoplayErrorMs) / 1000.0f;
        setAutoplay(AutoplaySkill{error, error > 0 ? 0.1f : 0.0f}, options.seed.value_or(1));
    }
    return AppDelegate::applicationDidFinishLaunching();
}

}  // namespace desktop
