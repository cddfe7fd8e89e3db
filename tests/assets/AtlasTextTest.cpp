/*
 * Checks the text form of a texture atlas in both directions. writeAtlas turns a page with its
 * regions into text, and parseAtlas reads text back into a list of pages, or returns false with an
 * error message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/pack/AtlasText.h"

using pipeline::AtlasPage;
using pipeline::parseAtlas;
using pipeline::writeAtlas;

TEST(AssetsAtlasText, WrittenAtlasReadsBackTheSame) {
    const AtlasPage page{
        "olimpic_char-hd.png", 512, 256, {{"head/head_armor", 2, 2, 100, 120}, {"assets/off", 104, 2, 1, 1}}};
    const std::string text = writeAtlas(page);
    std::vector<AtlasPage> pages;
    std::string error;
    ASSERT_TRUE(parseAtlas(text, pages, error)) << error;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].file, page.file);
    EXPECT_EQ(pages[0].width, 512);
    EXPECT_EQ(pages[0].height, 256);
    EXPECT_EQ(pages[0].regions, page.regions);
}

// The exact text matters, including the blank line that opens a page. The original size repeats
// the packed size, with no rotation and no offset.
TEST(AssetsAtlasText, WritesTheLibGdxFieldsTheRuntimeExpects) {
    const std::string text = writeAtlas({"bag-sd.png", 64, 32, {{"bag/body", 2, 3, 20, 10}}});
    EXPECT_EQ(text,
              "\nbag-sd.png\nsize: 64,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
              "bag/body\n  rotate: false\n  xy: 2, 3\n  size: 20, 10\n  orig: 20, 10\n"
              "  offset: 0, 0\n  index: -1\n");
}

TEST(AssetsAtlasText, ReadsSeveralPagesAndReportsBadLines) {
    // The second page's region ends after its size line, so the later region fields may be absent
    // when reading.
    const std::string twoPages =
        "a.png\nsize: 32,32\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "one\n  rotate: false\n  xy: 1, 2\n  size: 3, 4\n  orig: 3, 4\n  offset: 0, 0\n  index: -1\n"
        "\nb.png\nsize: 16,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "two\n  rotate: false\n  xy: 5, 6\n  size: 7, 8\n";
    std::vector<AtlasPage> pages;
    std::string error;
    ASSERT_TRUE(parseAtlas(twoPages, pages, error)) << error;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].file, "b.png");
    ASSERT_EQ(pages[1].regions.size(), 1u);
    // The order is name, x, y, width, height.
    EXPECT_EQ(pages[1].regions[0], (pipeline::PackedRegion{"two", 5, 6, 7, 8}));

    // The word "one" is no number, and it stands on the fourth line, which the message must name.
    EXPECT_FALSE(parseAtlas("a.png\nsize: 32,32\nr\n  xy: one, 2\n", pages, error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
    // A size line with no page name before it has no page to belong to.
    EXPECT_FALSE(parseAtlas("size: 32,32\n", pages, error));
}
