// halvern-sports: the game on the desktop, in a window or headless (see --help).
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopRunner.h"

int main(int argc, char** argv) {
    desktop::DesktopGame game;
    return desktop::runDesktop(argc, argv, game);
}
