// seed-progress DIR COINS: a data folder of a player who has been through the tutorial
// and holds COINS coins, written by the game's own progress code, for the browser
// tests to put into the page's storage (a bag costs more than a first visit earns).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "game/core/Progress.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: seed-progress DIR COINS\n");
        return 2;
    }
    engine::FileUtils::getInstance().setWritablePath(std::string(argv[1]) + "/");
    Progress& progress = Progress::getInstance();
    progress.setFlag(Progress::Flag::TUTORIAL_POPUP_SHOWN);
    progress.setFlag(Progress::Flag::TUTORIAL_COMPLETED);
    progress.addCoins(std::atoi(argv[2]));
    engine::KeyValueStore::closeInstance();
    return 0;
}
