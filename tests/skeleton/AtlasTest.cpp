/*
 * Tests the parser that turns atlas text into pages and regions, in two layouts: position and size
 * on separate lines, or a single bounds line. Pixel positions come out as fractions of the page,
 * from u and v to u2 and v2, so a page needs a size from its text or from the texture loader. Text
 * that cannot be read gives null and one log line, never a partial atlas.
 */
#include <gtest/gtest.h>

#include "tests/skeleton/SkeletonFixture.h"

using engine::Atlas;
using engine::AtlasFilter;
using engine::AtlasFormat;
using engine::AtlasPage;
using engine::AtlasTexture;
using skeleton_test::LogCapture;

TEST(SkeletonAtlas, ReadsPagesAndRegionsOfTheClassicLayout) {
    const auto atlas = skeleton_test::runnerAtlas();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 1u);
    const AtlasPage& page = atlas->pages()[0];
    EXPECT_EQ(page.name, "runner.png");
    EXPECT_EQ(page.imagePath, skeleton_test::fixturePath("runner.png"));
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 64);
    EXPECT_EQ(page.format, AtlasFormat::RGBA8888);
    EXPECT_EQ(page.minFilter, AtlasFilter::Linear);
    EXPECT_FALSE(page.repeatX || page.repeatY);
    EXPECT_EQ(atlas->regions().size(), 5u);

    const auto* head = atlas->findRegion("head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->x, 20);
    EXPECT_EQ(head->width, 16);
    // x 20 on a page 64 wide starts at 20/64, and 16 more pixels end at 36/64.
    EXPECT_FLOAT_EQ(head->u, 20.0f / 64);
    EXPECT_FLOAT_EQ(head->u2, 36.0f / 64);
    EXPECT_FLOAT_EQ(head->v2, 16.0f / 64);

    // Packed a quarter turn: on the page it is 8 wide and 20 tall.
    const auto* arm = atlas->findRegion("arm");
    ASSERT_TRUE(arm);
    EXPECT_EQ(arm->degrees, 90);
    // Before turning, the packed piece is 20 by 8, cut from an original picture of 24 by 10.
    // offsetX and offsetY tell where the piece sits inside that original.
    EXPECT_EQ(arm->originalWidth, 24);
    EXPECT_EQ(arm->originalHeight, 10);
    EXPECT_FLOAT_EQ(arm->offsetX, 2);
    EXPECT_FLOAT_EQ(arm->offsetY, 1);
    EXPECT_FLOAT_EQ(arm->u2, 8.0f / 64);
    EXPECT_FLOAT_EQ(arm->v, 40.0f / 64);
    EXPECT_FLOAT_EQ(arm->v2, 60.0f / 64);

    EXPECT_EQ(atlas->findRegion("hat")->index, 3);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST(SkeletonAtlas, ReadsTheBoundsLayoutAndAsksTheLoaderOncePerPage) {
    // A line without a colon names a page or a region: the first one, and the first after a blank
    // line, is a page. offsets holds the two offsets and then the original size.
    const char* text =
        "one.png\n"
        "size: 100,50\n"
        "format: RGB565\n"
        "filter: Nearest,Linear\n"
        "repeat: xy\n"
        "pma: true\n"
        "dagger\n"
        "bounds: 10, 20, 30, 40\n"
        "offsets: 1, 2, 33, 44\n"
        "rotate: 90\n"
        "\n"
        "two.png\n"
        "shield\n"
        "bounds: 0, 0, 8, 8\n";
    std::vector<std::string> asked;
    const auto atlas = Atlas::parse(text, "inline.atlas", "pics", [&](const AtlasPage& page) {
        asked.push_back(page.imagePath);
        return AtlasTexture{nullptr, 16, 32};  // the second page names no size
    });
    ASSERT_TRUE(atlas);
    EXPECT_EQ(asked, (std::vector<std::string>{"pics/one.png", "pics/two.png"}));
    const AtlasPage& one = atlas->pages()[0];
    // The page's own size line wins over the 16 by 32 that the loader returned.
    EXPECT_EQ(one.width, 100);
    EXPECT_EQ(one.format, AtlasFormat::RGB565);
    EXPECT_EQ(one.minFilter, AtlasFilter::Nearest);
    EXPECT_EQ(one.magFilter, AtlasFilter::Linear);
    EXPECT_TRUE(one.repeatX && one.repeatY && one.premultipliedAlpha);
    const auto* dagger = atlas->findRegion("dagger");
    EXPECT_EQ(dagger->degrees, 90);
    EXPECT_EQ(dagger->originalWidth, 33);
    EXPECT_FLOAT_EQ(dagger->offsetY, 2);
    EXPECT_FLOAT_EQ(dagger->u2, (10.0f + 40) / 100);  // turned: its height runs along u
    EXPECT_FLOAT_EQ(dagger->v2, (20.0f + 30) / 50);
    EXPECT_EQ(atlas->pages()[1].width, 16);
    EXPECT_EQ(atlas->findRegion("shield")->page, 1);
    // 8 / 32 uses the height the loader gave, as page two has no size line.
    EXPECT_FLOAT_EQ(atlas->findRegion("shield")->v2, 8.0f / 32);
}

TEST(SkeletonAtlas, DamagedAtlasesLoadAsNullWithOneLineNamingTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // 1e30 is a number but far beyond the int range, so it is refused like text. The last case has
    // neither a size line for its page nor a loader to supply one.
    const Case cases[] = {
        {"", "no pages"},
        {"\n\n   \n", "no pages"},
        {"p.png\nsize: 64, sixty\n", "bad number"},
        {"p.png\nsize: 64\n", "needs 2 numbers"},
        {"p.png\nsize: 64,64\nformat: RGBA9999\n", "unknown format"},
        {"p.png\nsize: 64,64\nr\nxy: -1, 0\n", "negative"},
        {"p.png\nsize: 64,64\nr\nsize: 1e30, 4\n", "bad number"},
        {"p.png\nsize: 64,64\nr\nrotate: 45\n", "degrees"},
        {"p.png\nr\nxy: 0,0\nsize: 4,4\n", "has no size"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the count of one line from including earlier faults.
        LogCapture log;
        EXPECT_EQ(Atlas::parse(c.text, "bad.atlas", "", nullptr), nullptr) << c.text;
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_NE(log.lines[0].find("bad.atlas"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.fault), std::string::npos) << log.lines[0];
    }
}

TEST(SkeletonAtlas, MissingFileIsOneLine) {
    LogCapture log;
    EXPECT_EQ(Atlas::load(skeleton_test::fixturePath("none.atlas"), nullptr), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("none.atlas"), std::string::npos);
}
