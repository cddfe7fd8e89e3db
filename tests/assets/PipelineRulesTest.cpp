/*
 * Runs a small CMake fixture project through the real asset build and checks the files it leaves
 * behind. Sources go into a temporary folder, configureAndBuild() turns them into a build folder
 * beside them, and the tests read the resulting pictures, atlases and placeholder list back. The
 * first test is a sequence: each later step edits the sources, builds again in the same folder and
 * depends on the state the step before it left. The second starts from a fresh folder, breaks one
 * source before the first build and expects that build to fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/assets/TempDir.h"
#include "tools/pack/AtlasText.h"
#include "tools/png/PngImage.h"
#include "tools/raster/SvgSize.h"

namespace fs = std::filesystem;
using assets_test::runCapturing;
using assets_test::TempDir;

namespace {

// The viewBox repeats the size, so one user unit is one pixel at master size, and the rectangle
// covers the whole picture.
std::string svg(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "\"><rect width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" fill=\"#34c3e7\"/></svg>";
}

// A rig that writes a one-bone skeleton with one region attachment.
constexpr const char* kRig = R"py(import json, sys
skeleton = {"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
            "slots": [{"name": "lid", "bone": "root", "attachment": "bag/lid"}],
            "skins": [{"name": "default", "attachments": {"lid": {"bag/lid": {"width": 40, "height": 24}}}}],
            "animations": {"idle": {}}}
with open(sys.argv[1], "w") as out:
    json.dump(skeleton, out)
)py";

// Each test gets its own fixture object and so its own temporary folder; no build state carries
// over from one test to the next.
class AssetsPipelineRules : public ::testing::Test {
protected:
    // A skip returns from SetUp() at once and the test body does not run, so the tool checks come
    // before any source is written.
    void SetUp() override {
        if (std::string(HALVERN_GENERATOR) != "Ninja") GTEST_SKIP() << "the fixture build uses Ninja";
        std::string output;
        if (runCapturing("rsvg-convert --version", output) != 0) GTEST_SKIP() << "rsvg-convert is not installed";
        if (runCapturing("python3 --version", output) != 0) GTEST_SKIP() << "python3 is not installed";
        // The manifest lists three outputs but only logo.svg is drawn; not_drawn_yet.png has no
        // source on purpose, and bag.json is written by the rig script.
        dir_.write("src/manifest.txt", "# fixture\nmenu/logo.png\nmenu/not_drawn_yet.png\nspine/bag/bag.json\n");
        dir_.write("src/pictures/menu/logo.svg", svg(240, 120));
        dir_.write("src/spine/bag/bag/rig.py", kRig);
        dir_.write("src/spine/bag/bag/regions/bag/lid.svg", svg(40, 24));
    }

    fs::path build() const { return dir_.path() / "build"; }
    fs::path res(const std::string& path) const { return build() / "res" / path; }

    // Configures when needed, then builds. A failed configure returns 1 with its log in `output`;
    // otherwise the result and `output` are those of the build, and the configure log is dropped.
    int configureAndBuild(std::string& output) const {
        const std::string configure =
            std::string("'") + HALVERN_CMAKE + "' -S '" + HALVERN_SOURCE_DIR + "/tests/assets/fixtures/pipeline' -B '" +
            build().string() + "' -G Ninja -DCMAKE_MAKE_PROGRAM='" + HALVERN_NINJA + "' -DFIXTURE_SOURCES='" +
            (dir_.path() / "src").string() + "' -DHALVERN_CMAKE_DIR='" + HALVERN_SOURCE_DIR +
            "/cmake' -DHALVERN_TOOL_DIR='" + fs::path(HALVERN_PACK_TOOL).parent_path().string() + "'";
        std::string log;
        // An existing build.ninja skips the explicit configure, so later calls test whether the
        // build itself notices changed and added sources.
        if (!fs::exists(build() / "build.ninja") && runCapturing(configure, log) != 0) {
            output = log;
            return 1;
        }
        return runCapturing(std::string("'") + HALVERN_CMAKE + "' --build '" + build().string() + "'", output);
    }

    TempDir dir_;
};

// Returns -1 for a missing or unreadable picture, so a failed read shows up as a wrong width in
// the calling check.
int pngWidth(const fs::path& path) {
    int width = 0, height = 0;
    std::string error;
    return pipeline::readPngSize(path.string(), width, height, error) ? width : -1;
}

}  // namespace

TEST_F(AssetsPipelineRules, BuildsEveryClassAndRedoesOnlyWhatChanged) {
    std::string output;
    ASSERT_EQ(configureAndBuild(output), 0) << output;

    // Drawn picture at its three scales; the undrawn one as a placeholder.
    EXPECT_EQ(pngWidth(res("SD/menu/logo.png")), 100);
    // The drawing is 240 wide and HD keeps that size; SD is 100, which is 240 × 5/12, and HDR
    // doubles it to 480.
    EXPECT_EQ(pngWidth(res("HD/menu/logo.png")), 240);
    EXPECT_EQ(pngWidth(res("HDR/menu/logo.png")), 480);
    for (const char* c : {"SD", "HD", "HDR"}) EXPECT_GT(pngWidth(res(std::string(c) + "/menu/not_drawn_yet.png")), 0);
    std::string placeholders;
    ASSERT_TRUE(pipeline::readTextFile((build() / "placeholders.txt").string(), placeholders));
    EXPECT_EQ(placeholders, "menu/not_drawn_yet.png\n");

    // Skeleton: the same JSON in every class, one packed page and atlas per class.
    for (const auto& [folder, suffix] :
         std::vector<std::pair<std::string, std::string>>{{"SD", "sd"}, {"HD", "hd"}, {"HDR", "hdr"}}) {
        EXPECT_TRUE(fs::exists(res(folder + "/spine/bag/bag.json"))) << folder;
        std::string text, error;
        ASSERT_TRUE(pipeline::readTextFile(res(folder + "/spine/bag/bag-" + suffix + ".atlas").string(), text));
        std::vector<pipeline::AtlasPage> pages;
        ASSERT_TRUE(pipeline::parseAtlas(text, pages, error)) << error;
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].file, "bag-" + suffix + ".png");
        ASSERT_EQ(pages[0].regions.size(), 1u);
        EXPECT_EQ(pages[0].regions[0].name, "bag/lid");
        // The page width recorded in the atlas has to match the PNG on disk, or region coordinates
        // would refer to a picture of another size.
        EXPECT_EQ(pngWidth(res(folder + "/spine/bag/bag-" + suffix + ".png")), pages[0].width);
    }
    EXPECT_EQ(pngWidth(res("HD/spine/bag/bag-hd.png")), 64);  // 2 + 40 + 2 on a power of two

    // Nothing changed: nothing to do.
    ASSERT_EQ(configureAndBuild(output), 0) << output;
    // This is Ninja's own message for an up-to-date build, one reason the fixture insists on that
    // generator.
    EXPECT_NE(output.find("no work to do"), std::string::npos) << output;

    // One picture redrawn at a new size: only it is rendered again.
    const auto untouched = fs::last_write_time(res("HD/spine/bag/bag-hd.png"));
    dir_.write("src/pictures/menu/logo.svg", svg(360, 120));
    ASSERT_EQ(configureAndBuild(output), 0) << output;
    EXPECT_EQ(pngWidth(res("HD/menu/logo.png")), 360);
    EXPECT_EQ(fs::last_write_time(res("HD/spine/bag/bag-hd.png")), untouched);
    // runCapturing() clears `output` on each run, so this search sees the last build alone.
    EXPECT_EQ(output.find("placeholder"), std::string::npos) << output;

    // A new drawing takes the place of its placeholder.
    dir_.write("src/pictures/menu/not_drawn_yet.svg", svg(50, 50));
    // Nobody asks for a new configure here: the build has to discover the added file by itself and
    // empty the placeholder list.
    ASSERT_EQ(configureAndBuild(output), 0) << output;
    EXPECT_EQ(pngWidth(res("HD/menu/not_drawn_yet.png")), 50);
    ASSERT_TRUE(pipeline::readTextFile((build() / "placeholders.txt").string(), placeholders));
    EXPECT_EQ(placeholders, "");
}

TEST_F(AssetsPipelineRules, SkeletonNamingARegionWithoutPictureFailsTheBuild) {
    // The rig still names bag/lid after its picture is gone. Another picture takes its place so
    // that the regions folder is not empty and the missing name is what stops the build.
    fs::remove(dir_.path() / "src/spine/bag/bag/regions/bag/lid.svg");
    dir_.write("src/spine/bag/bag/regions/bag/other.svg", svg(10, 10));
    std::string output;
    EXPECT_NE(configureAndBuild(output), 0);
    EXPECT_NE(output.find("region \"bag/lid\""), std::string::npos) << output;
}
