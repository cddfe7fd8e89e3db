#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/placeholder/PlaceholderPicture.h"

using pipeline::drawPlaceholder;
using pipeline::PixelSize;
using pipeline::placeholderSize;

// The size comes from the path alone, and no file is read. Both sky pictures get 960 × 1700
// although one lies a folder deeper, while ground.png and cloud1.png under the same themes folder
// get sizes of their own.
TEST(AssetsPlaceholder, SizeFollowsWhereThePictureLives) {
    const std::vector<std::pair<const char*, PixelSize>> cases = {
        {"themes/egypt/sky.png", {960, 1700}},
        {"themes/rio_de_janeiro/evening/evening_sky.png", {960, 1700}},
        {"themes/night_mountains/ground.png", {960, 260}},
        {"themes/cloud1.png", {420, 200}},
        {"shopitems/head/head_robot.png", {220, 220}},
        {"main_menu/logo.png", {800, 420}},
        {"universal/long_button_0.png", {480, 140}},
        {"gift/open_button.png", {220, 220}},
        {"track_parts/boost1.png", {160, 160}},
        {"gameplay/red.png", {128, 128}},
    };
    for (const auto& [path, size] : cases) EXPECT_EQ(placeholderSize(path), size) << path;
}

TEST(AssetsPlaceholder, IsOpaqueCheckerWithACross) {
    const pipeline::PngImage image = drawPlaceholder(96, 40);
    int magenta = 0, black = 0, white = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const pipeline::Rgba c = image.at(x, y);
            ASSERT_EQ(c.a, 255);
            // Each comparison adds 0 or 1, so these are pixel counts.
            magenta += c.r == 255 && c.g == 0 && c.b == 255;
            black += c.r == 0 && c.g == 0 && c.b == 0;
            white += c.r == 255 && c.g == 255 && c.b == 255;
        }
    }
    EXPECT_GT(magenta, 0);
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    // The cross meets in the middle; the border frames the corners.
    EXPECT_EQ(image.at(48, 20).g, 255);
    // Of the three colours counted above only white has green at 255, so the green channel alone
    // tells the lines from the checker.
    EXPECT_EQ(image.at(0, 0).g, 255);
    EXPECT_EQ(image.at(95, 39).g, 255);
}
