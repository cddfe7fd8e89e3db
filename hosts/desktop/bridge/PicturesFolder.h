#pragma once
// Where the desktop keeps a player's pictures, found as the desktop itself finds it
// (what xdg-user-dir PICTURES answers): $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR
// line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), which names
// "~/Bilder" on a German desktop, else ~/Pictures; with no home at all, the data folder.
#include <string>

namespace desktop {

struct PicturesFolderSources {
    const char* xdgPicturesDir = nullptr;  // the environment's XDG_PICTURES_DIR
    const char* xdgConfigHome = nullptr;   // the environment's XDG_CONFIG_HOME
    const char* home = nullptr;            // the environment's HOME
};

std::string picturesFolderFrom(const PicturesFolderSources& sources, const std::string& dataFolder);

// The XDG_PICTURES_DIR of a user-dirs.dirs text ("$HOME/..." or an absolute path), or
// empty when it names none.
std::string picturesDirInUserDirs(const std::string& userDirs, const std::string& home);

}  // namespace desktop
