// Where shares go: the pictures folder found as the desktop finds it.
#include <gtest/gtest.h>

#include <string>

#include "hosts/desktop/bridge/PicturesFolder.h"
#include "tests/fixtures/TempDir.h"

namespace {

using desktop::picturesDirInUserDirs;
using desktop::picturesFolderFrom;

// Each case gives the file's text and the folder expected with /home/p as home, where an empty
// string means that the file names none. Comment lines, relative paths and an unclosed quote all
// count as none.
TEST(PicturesFolder, TheUserDirsFileNamesItAsTheDesktopReadsIt) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/p/B"},  // the last one counts
        {"#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", ""},  // the home folder: the desktop's "none"
        {"XDG_PICTURES_DIR=relative/path\n", ""},
        {"XDG_PICTURES_DIR=\"relative\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/unterminated\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(picturesDirInUserDirs(c.text, "/home/p"), c.expected) << c.text;
    }
}

// Takes the sources away one after the other: the environment's folder, then the user dirs file,
// then the home folder.
TEST(PicturesFolder, ComesFromTheEnvironmentThenTheUserDirsFileThenHomeThenTheDataFolder) {
    testing_support::TempDir config;
    config.write("user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const std::string folder = config.path();
    EXPECT_EQ(picturesFolderFrom({"/x/Pics", folder.c_str(), "/home/p"}, "/data/"), "/x/Pics");
    // An empty variable counts as unset.
    EXPECT_EQ(picturesFolderFrom({"", folder.c_str(), "/home/p"}, "/data/"), "/home/p/Bilder");
    // The config folder does not exist, so the file cannot be read and the name falls back to
    // Pictures under home.
    EXPECT_EQ(picturesFolderFrom({nullptr, "/no/such/config", "/home/p"}, "/data/"), "/home/p/Pictures");
    // The data folder comes back exactly as given, with its closing slash.
    EXPECT_EQ(picturesFolderFrom({nullptr, nullptr, nullptr}, "/data/"), "/data/");
}

}  // namespace
