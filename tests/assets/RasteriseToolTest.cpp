/*
 * Runs the rasterising tool as a separate process and judges it by its exit status, its output and
 * the pictures it leaves. rasterise() builds the command line, and both tests skip when
 * rsvg-convert cannot be run.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/assets/TempDir.h"
#include "tools/png/PngImage.h"

using assets_test::runCapturing;
using assets_test::TempDir;

namespace {

// Without a configured path the bare name is used, which leaves the shell to look it up on PATH.
std::string rsvgConvert() {
    const std::string configured = HALVERN_RSVG_CONVERT;
    return configured.empty() ? "rsvg-convert" : configured;
}

// Asks by running the program, so a configured path that does not start counts as not installed
// too.
bool haveRsvgConvert() {
    std::string output;
    return runCapturing("'" + rsvgConvert() + "' --version", output) == 0;
}

// The tool takes its outputs by position: SD, HD, then HDR. The folders are not made here, so in
// the first test the tool has to create them.
int rasterise(const TempDir& dir, const std::string& source, std::string& output) {
    std::string line = std::string(HALVERN_RASTER_TOOL) + " --rsvg '" + rsvgConvert() + "' '" + source + "'";
    for (const char* c : {"SD", "HD", "HDR"}) line += " '" + (dir.path() / c / "pic.png").string() + "'";
    return runCapturing(line, output);
}

}  // namespace

TEST(AssetsRasteriseTool, RendersEachClassAtItsScale) {
    if (!haveRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    TempDir dir;
    const auto source =
        dir.write("pictures/button.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="220" height="100" viewBox="0 0 220 100">)"
                  R"(<rect x="10" y="10" width="200" height="80" rx="40" fill="#fffc38"/></svg>)");
    std::string output;
    ASSERT_EQ(rasterise(dir, source.string(), output), 0) << output;
    struct Want {
        const char* folder;
        int width, height;
    };
    // SD is 5/12 of the master, rounded: 220 gives 91.67 and so 92, 100 gives 41.67 and so 42.
    for (const Want& want : {Want{"SD", 92, 42}, Want{"HD", 220, 100}, Want{"HDR", 440, 200}}) {
        pipeline::PngImage image;
        std::string error;
        ASSERT_TRUE(pipeline::readPng((dir.path() / want.folder / "pic.png").string(), image, error)) << error;
        EXPECT_EQ(image.width, want.width) << want.folder;
        EXPECT_EQ(image.height, want.height) << want.folder;
        // The middle is the yellow fill, the corner stays transparent.
        const pipeline::Rgba middle = image.at(image.width / 2, image.height / 2);
        EXPECT_EQ(middle.r, 255);
        EXPECT_EQ(middle.a, 255);
        // The rectangle starts 10 units in, about 4 pixels even at SD, so the corner pixel lies
        // clear of its edge.
        EXPECT_EQ(image.at(0, 0).a, 0);
    }
}

TEST(AssetsRasteriseTool, BrokenSourcesFailWithTheFileNamedAndLeaveNothing) {
    if (!haveRsvgConvert()) GTEST_SKIP() << "rsvg-convert is not installed";
    TempDir dir;
    // Pictures of an older, good source must not outlive the failed build.
    for (const char* c : {"SD", "HD", "HDR"}) dir.write(std::string(c) + "/pic.png", "old");
    const char* broken[] = {
        R"(<svg width="10" height="10"><rect)",                 // rsvg-convert cannot parse it
        R"(<svg viewBox="0 0 10 10"><rect width="5"/></svg>)",  // no master size
    };
    // The old pictures are there for the first source alone. Once that run has removed them, the
    // second one checks that a failure creates none.
    for (const char* text : broken) {
        const auto source = dir.write("pictures/broken_logo.svg", text);
        std::string output;
        EXPECT_NE(rasterise(dir, source.string(), output), 0) << text;
        EXPECT_NE(output.find("broken_logo.svg"), std::string::npos) << output;
        for (const char* c : {"SD", "HD", "HDR"}) EXPECT_FALSE(std::filesystem::exists(dir.path() / c / "pic.png"));
    }
}
