/*
 * Checks the rules for SVG sources and the pixel sizes derived from them. inspectSvg() either
 * yields a master size, perhaps with warnings, or refuses with a reason; scaledPixels() turns a
 * master length into the pixels of one size class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/raster/SizeClass.h"
#include "tools/raster/SvgSize.h"

using pipeline::inspectSvg;
using pipeline::kSizeClasses;
using pipeline::scaledPixels;
using pipeline::SvgInfo;

TEST(AssetsSvgSize, ReadsTheMasterSizeOfUsableSources) {
    struct Case {
        const char* text;
        double width, height;
        std::size_t warnings;
    };
    // The raw strings need their own delimiter because text such as url(#g)" contains the )" that
    // would end a plain one. The cases also cover single quotes, px units, commas in the viewBox,
    // and stroke-width standing before the real width.
    const std::vector<Case> cases = {
        {R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="1700" viewBox="0 0 960 1700"/>)svg", 960,
         1700, 0},
        {R"svg(<?xml version="1.0"?><!-- sky --><!DOCTYPE svg><svg width='200px' height='100px' viewBox='0,0,200,100'></svg>)svg",
         200, 100, 0},
        {R"svg(<svg viewBox="0 0 12.5 8" height="8" width="12.5"><rect fill="url(#g)"/><use href="#a"/></svg>)svg",
         12.5, 8, 0},
        {R"svg(<svg stroke-width="3" width="64" height="32" viewBox="0 0 32 16"/>)svg", 64, 32, 1},  // mismatch
        {R"svg(<svg width="64" height="32"><text font-family="Liberation">Hi</text></svg>)svg", 64, 32, 2},
    };
    for (const Case& c : cases) {
        SvgInfo info;
        std::string error;
        ASSERT_TRUE(inspectSvg(c.text, info, error)) << c.text << ": " << error;
        EXPECT_DOUBLE_EQ(info.width, c.width) << c.text;
        EXPECT_DOUBLE_EQ(info.height, c.height) << c.text;
        // Warnings do not refuse a source, and only their number is compared, so rewording one
        // leaves this test alone.
        EXPECT_EQ(info.warnings.size(), c.warnings) << c.text;
    }
}

TEST(AssetsSvgSize, RefusesSourcesThatBreakTheRules) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // A reference inside the file, like #a in the test above, is fine; one that names another file
    // or an address is refused.
    const std::vector<Case> cases = {
        {"", "no <svg>"},
        {R"svg(<html><svg width="1" height="1"/></html>)svg", "no <svg>"},
        {R"svg(<svg height="10" viewBox="0 0 10 10"/>)svg", "no width"},
        {R"svg(<svg width="100%" height="10"/>)svg", "not a positive length"},
        {R"svg(<svg width="3cm" height="10"/>)svg", "not a positive length"},
        {R"svg(<svg width="0" height="10"/>)svg", "not a positive length"},
        {R"svg(<svg width="10" height="10"><image href="data:image/png;base64,AAAA"/></svg>)svg", "<image>"},
        {R"svg(<svg width="10" height="10"><use href="other.svg#a"/></svg>)svg", "outside the file"},
        {R"svg(<svg width="10" height="10"><rect fill="url(http://x/y.svg#g)"/></svg>)svg", "outside the file"},
    };
    for (const Case& c : cases) {
        SvgInfo info;
        std::string error;
        EXPECT_FALSE(inspectSvg(c.text, info, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

// SD is 5/12 and HDR twice the master. 1700 gives 708.3 and so 708, 6 gives 2.5 and rounds up to
// 3. A length of 0.2 would round to 0 in both classes and is raised to 1.
TEST(AssetsSvgSize, ClassSizesAreRoundedAndNeverZero) {
    struct Case {
        double hd;
        int sd, hdr;
    };
    const std::vector<Case> cases = {{960, 400, 1920}, {1700, 708, 3400}, {6, 3, 12}, {1, 1, 2}, {0.2, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(scaledPixels(c.hd, kSizeClasses[0]), c.sd) << c.hd;
        EXPECT_EQ(scaledPixels(c.hd, kSizeClasses[2]), c.hdr) << c.hd;
    }
}
