#include "hosts/desktop/DesktopGame.h"

#include "hosts/desktop/services/DesktopServices.h"

namespace desktop {

DesktopGame::DesktopGame() = default;

bool DesktopGame::applicationDidFinishLaunching() {
    installDesktopServices();
    return AppDelegate::applicationDidFinishLaunching();
}

}  // namespace desktop
