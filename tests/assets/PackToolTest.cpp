/*
 * Runs the pack tool as a separate process and checks the page picture and atlas it writes. The
 * first test makes region pictures, lists them for the tool, then reads both outputs back and
 * compares them pixel by pixel. The second gives it a picture that does not exist and checks how
 * it fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/assets/TempDir.h"
#include "tools/pack/AtlasText.h"
#include "tools/png/PngImage.h"
#include "tools/raster/SvgSize.h"

using namespace pipeline;
using assets_test::runCapturing;
using assets_test::TempDir;

namespace {

// A picture whose every pixel is distinct, so a misplaced copy shows.
PngImage gradient(int width, int height, std::uint8_t blue) {
    // The factors 7 and 5 are odd, so red and green do not repeat within 256 pixels even after
    // wrapping. Pixel 3,2 gets red 21 and green 10. Blue tells the two regions apart, and alpha
    // 200 sets them off from empty page.
    PngImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.set(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5), blue, 200});
    return image;
}

}  // namespace

TEST(AssetsPackTool, PageHoldsEachRegionWhereTheAtlasSaysAndNothingElse) {
    TempDir dir;
    const std::vector<std::pair<std::string, PngImage>> regions = {{"head/head_armor", gradient(30, 20, 10)},
                                                                   {"torso/torso_robot", gradient(12, 40, 90)}};
    std::string list, error;
    for (const auto& [name, picture] : regions) {
        // The region name contains a slash, so its picture lands in a subfolder.
        const std::string path = (dir.path() / (name + ".png")).string();
        ASSERT_TRUE(writePng(path, picture, error)) << error;
        // One region per line: name, tab, path of the picture.
        list += name + "\t" + path + "\n";
    }
    const auto listPath = dir.write("regions.txt", list);
    // The test does not create the "out" folder itself.
    const auto page = dir.path() / "out" / "char-hd.png";
    const auto atlas = dir.path() / "out" / "char-hd.atlas";
    std::string output;
    // Arguments are the list, the page and the atlas, in that order, quoted for the shell. A
    // nonzero exit ends the test, since there would be nothing to read.
    ASSERT_EQ(runCapturing(std::string(HALVERN_PACK_TOOL) + " '" + listPath.string() + "' '" + page.string() + "' '" +
                               atlas.string() + "'",
                           output),
              0)
        << output;

    std::string text;
    ASSERT_TRUE(readTextFile(atlas.string(), text));
    std::vector<AtlasPage> pages;
    ASSERT_TRUE(parseAtlas(text, pages, error)) << error;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].file, "char-hd.png");
    PngImage packed;
    ASSERT_TRUE(readPng(page.string(), packed, error)) << error;
    EXPECT_EQ(packed.width, pages[0].width);
    EXPECT_EQ(packed.height, pages[0].height);

    // One flag per page pixel, row after row, so x,y is at y * width + x.
    std::vector<bool> covered(static_cast<std::size_t>(packed.width) * packed.height, false);
    ASSERT_EQ(pages[0].regions.size(), regions.size());
    for (const PackedRegion& r : pages[0].regions) {
        // Matched by name, because the atlas need not keep the order of the list.
        const auto source =
            std::find_if(regions.begin(), regions.end(), [&](const auto& entry) { return entry.first == r.name; });
        ASSERT_NE(source, regions.end()) << r.name;
        for (int y = 0; y < r.height; ++y) {
            for (int x = 0; x < r.width; ++x) {
                const Rgba want = source->second.at(x, y), got = packed.at(r.x + x, r.y + y);
                ASSERT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b && want.a == got.a)
                    << r.name << " at " << x << "," << y;
                covered[static_cast<std::size_t>(r.y + y) * packed.width + r.x + x] = true;
            }
        }
    }
    // Whatever no region claimed, the padding included, must be fully transparent.
    for (int y = 0; y < packed.height; ++y) {
        for (int x = 0; x < packed.width; ++x) {
            if (!covered[static_cast<std::size_t>(y) * packed.width + x]) {
                ASSERT_EQ(packed.at(x, y).a, 0) << "stray pixel at " << x << "," << y;
            }
        }
    }
}

TEST(AssetsPackTool, MissingRegionPictureFailsWithItsName) {
    TempDir dir;
    const auto listPath = dir.write("regions.txt", "legs/legs_cosmo\t" + (dir.path() / "nope.png").string() + "\n");
    // Stands in for the result of an earlier run: after a failure it must be gone, so that it
    // cannot pass for fresh output.
    dir.write("p.atlas", "an older atlas");
    std::string output;
    EXPECT_NE(runCapturing(std::string(HALVERN_PACK_TOOL) + " '" + listPath.string() + "' '" +
                               (dir.path() / "p.png").string() + "' '" + (dir.path() / "p.atlas").string() + "'",
                           output),
              0);
    EXPECT_NE(output.find("legs/legs_cosmo"), std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "p.atlas"));
}
