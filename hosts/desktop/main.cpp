// halvern-sports: the desktop and headless runner. Until the game plugs in its own
// Application, it shows the engine demo scene.
#include "hosts/desktop/DemoApplication.h"
#include "hosts/desktop/DesktopRunner.h"

int main(int argc, char** argv) {
    desktop::DemoApplication app;
    return desktop::runDesktop(argc, argv, app);
}
