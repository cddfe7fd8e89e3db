/*
 * Checks reading the asset manifest and finding listed files that are absent for a size class.
 * Entries come back as written, with the suffix placeholder intact; pathForClass fills it in for
 * one class, and findMissing reports which classes would fail to find each entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assets/TempDir.h"
#include "tools/manifest/Manifest.h"

using namespace pipeline;
using assets_test::TempDir;

TEST(AssetsManifest, ReadsPathsAndExpandsTheSkeletonSuffix) {
    TempDir dir;
    // Mixes in comments, an empty line, surrounding spaces and a carriage return, of which nothing
    // may reach the entries.
    const auto manifest = dir.write("manifest.txt",
                                    "# pictures\n\nmain_menu/logo.png\n  spine/bag/bag-{suffix}.atlas \r\n"
                                    "   # indented comment\nfonts/arial.ttf\n");
    std::vector<std::string> entries;
    std::string error;
    ASSERT_TRUE(readManifest(manifest.string(), entries, error)) << error;
    EXPECT_EQ(entries,
              (std::vector<std::string>{"main_menu/logo.png", "spine/bag/bag-{suffix}.atlas", "fonts/arial.ttf"}));
    EXPECT_EQ(pathForClass(entries[1], kSizeClasses[0]), "spine/bag/bag-sd.atlas");
    EXPECT_EQ(pathForClass(entries[1], kSizeClasses[2]), "spine/bag/bag-hdr.atlas");
    // An entry without the placeholder is the same for every class.
    EXPECT_EQ(pathForClass(entries[0], kSizeClasses[1]), "main_menu/logo.png");
    EXPECT_FALSE(readManifest((dir.path() / "none.txt").string(), entries, error));
}

TEST(AssetsManifest, FindsWhatAClassWouldMissTheWayTheGameLooksFiles) {
    TempDir res;
    for (const char* present : {"SD/main_menu/logo.png", "HD/main_menu/logo.png",  // HDR lacks it
                                "SD/spine/bag/bag-sd.atlas", "HD/spine/bag/bag-hd.atlas", "SD/spine/bag/bag.json",
                                "HD/spine/bag/bag.json", "HDR/spine/bag/bag.json",
                                "fonts/arial.ttf",  // root serves every class
                                "Sounds_Android/OGG/step1.ogg"})
        res.write(present, "x");
    // Only the entry's name exists here, as a directory, so gift1.png must still be reported for
    // all three classes.
    std::filesystem::create_directories(res.path() / "HD" / "gift" / "gift1.png");  // a folder is no file

    const std::vector<std::string> entries = {
        "main_menu/logo.png", "spine/bag/bag.json",           "spine/bag/bag-{suffix}.atlas",
        "fonts/arial.ttf",    "Sounds_Android/OGG/step1.ogg", "Sounds_Android/OGG/dash.ogg",
        "gift/gift1.png",     "spine/gift/gift-{suffix}.png"};
    // A file counts as found in the class's own folder or in the root, which is why arial.ttf and
    // step1.ogg are not reported. Results follow the order of the entries.
    const std::vector<MissingAsset> missing = findMissing(res.path().string(), entries);
    ASSERT_EQ(missing.size(), 5u);
    EXPECT_EQ(missing[0].path, "main_menu/logo.png");
    EXPECT_EQ(missing[0].classes, (std::vector<std::string>{"HDR"}));
    // With only one class lacking the file, the path is reported with that class's suffix filled
    // in.
    EXPECT_EQ(missing[1].path, "spine/bag/bag-hdr.atlas");
    EXPECT_EQ(missing[1].classes, (std::vector<std::string>{"HDR"}));
    EXPECT_EQ(missing[2].path, "Sounds_Android/OGG/dash.ogg");
    EXPECT_EQ(missing[2].classes.size(), 3u);
    EXPECT_EQ(missing[3].path, "gift/gift1.png");
    EXPECT_EQ(missing[3].classes.size(), 3u);
    EXPECT_EQ(missing[4].path, "spine/gift/gift-{suffix}.png");  // one line when no class has it
    EXPECT_EQ(missing[4].classes, (std::vector<std::string>{"SD", "HD", "HDR"}));
}
