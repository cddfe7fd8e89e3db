/*
 * Checks how the desktop program picks the folder it loads its resources from. Each test lays out
 * a small tree in a temporary directory and passes findResourceFolder a named folder, possibly
 * empty, and the program's own folder. The installed and build-tree candidates are found relative
 * to that second path. The result carries either the chosen folder or the rejected places with a
 * reason for each, which failureLine joins for the player.
 */
#include "hosts/desktop/ResourceFolder.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using desktop::findResourceFolder;
using desktop::whatIsMissing;

namespace {

// A resource folder as the asset pipeline leaves it, without `left` (e.g. "HDR").
void makeResources(const testing_support::TempDir& root, const std::string& folder, const std::string& left = "") {
    // One file per required subfolder is enough. The slash added to `left` keeps the prefix test
    // exact: leaving out "HD" drops HD/a.png but keeps HDR/a.png.
    for (const char* entry : {"SD/a.png", "HD/a.png", "HDR/a.png", "fonts/a.ttf", "Sounds_Android/OGG/a.ogg"}) {
        if (!left.empty() && std::string(entry).rfind(left + "/", 0) == 0) continue;
        root.write(folder + "/" + entry, "x");
    }
}

// In the half-made case the installed copy lacks HDR, so the search passes over it and settles on
// usr/res.
TEST(ResourceFolder, TheInstalledPlaceComesBeforeTheBuildTreeAndOnlyCompleteFoldersCount) {
    struct Case {
        const char* name;
        bool installed, installedComplete, beside;
        const char* expected;  // folder under the root, "" for none
    };
    const Case cases[] = {
        {"installed and built", true, true, true, "usr/share/halvern-sports"},
        {"build tree only", false, false, true, "usr/res"},
        {"installed copy half made", true, false, true, "usr/res"},
        {"nothing", false, false, false, ""},
    };
    for (const Case& c : cases) {
        testing_support::TempDir root;
        std::filesystem::create_directories(root.file("usr/bin"));
        if (c.installed) makeResources(root, "usr/share/halvern-sports", c.installedComplete ? "" : "HDR");
        if (c.beside) makeResources(root, "usr/res");
        const auto search = findResourceFolder("", root.file("usr/bin"));
        const std::string expected = *c.expected ? root.file(c.expected) : "";
        EXPECT_EQ(search.folder, expected) << c.name;
        EXPECT_EQ(search.found(), !expected.empty()) << c.name;
    }
}

// The complete usr/res is there as bait: naming the partial folder must fail with that single
// rejection, not fall back to it.
TEST(ResourceFolder, ANamedFolderIsTheOnlyPlaceLookedAt) {
    testing_support::TempDir root;
    makeResources(root, "usr/res");
    makeResources(root, "mine");
    makeResources(root, "partial", "Sounds_Android");
    EXPECT_EQ(findResourceFolder(root.file("mine"), root.file("usr/bin")).folder, root.file("mine"));

    const auto partial = findResourceFolder(root.file("partial"), root.file("usr/bin"));
    EXPECT_FALSE(partial.found());
    ASSERT_EQ(partial.rejected.size(), 1u);
    EXPECT_EQ(partial.rejected[0], root.file("partial") + " (no Sounds_Android/OGG/)");
}

TEST(ResourceFolder, NothingFoundIsOneLineNamingEveryPlaceAndWhy) {
    testing_support::TempDir root;
    // A plain file gives "not a folder", while usr/res, which is never created, gives "missing".
    root.write("usr/share/halvern-sports", "a file where the folder belongs");
    const auto search = findResourceFolder("", root.file("usr/bin"));
    ASSERT_FALSE(search.found());
    const std::string line = search.failureLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find(root.file("usr/share/halvern-sports") + " (not a folder)"), std::string::npos) << line;
    EXPECT_NE(line.find(root.file("usr/res") + " (missing)"), std::string::npos) << line;
    EXPECT_NE(line.find("--res-dir"), std::string::npos) << line;
    EXPECT_NE(line.find("HALVERN_RES_DIR"), std::string::npos) << line;

    testing_support::TempDir empty;
    // Only HD exists, so several entries are absent, yet the answer names just SD.
    std::filesystem::create_directories(empty.file("HD"));
    EXPECT_EQ(whatIsMissing(empty.path()), "no SD/");
}

}  // namespace
