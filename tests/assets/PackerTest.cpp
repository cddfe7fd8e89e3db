/*
 * Checks the packer that places rectangles on a texture page. Tests hand packRegions a list of
 * named sizes, the padding and a page limit, then pass the result to expectSoundLayout, which
 * tests the layout rules without expecting particular positions. Page sizes, the order of the
 * regions and the error texts are checked separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tools/pack/Packer.h"

using pipeline::PackedRegion;
using pipeline::PackInput;
using pipeline::packRegions;
using pipeline::PackResult;

namespace {

constexpr int kPadding = 2;

// Clearing the lowest set bit leaves nothing only when there was a single one: 64 & 63 is 0, but
// 96 & 95 is 64. The first condition rules out zero and negatives.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The packer's promise: every region on the page, unchanged in size, at least
// the padding away from the page edges and from every other region.
void expectSoundLayout(const std::vector<PackInput>& inputs, const PackResult& result) {
    EXPECT_TRUE(isPowerOfTwo(result.pageWidth)) << result.pageWidth;
    EXPECT_TRUE(isPowerOfTwo(result.pageHeight)) << result.pageHeight;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(result.regions.size(), inputs.size());
    for (const PackInput& in : inputs) {
        // Regions are found by name, as they may come back in another order, so input names must
        // be unique.
        const auto it = std::find_if(result.regions.begin(), result.regions.end(),
                                     [&](const PackedRegion& r) { return r.name == in.name; });
        ASSERT_NE(it, result.regions.end()) << in.name;
        EXPECT_EQ(it->width, in.width) << in.name;
        EXPECT_EQ(it->height, in.height) << in.name;
    }
    for (const PackedRegion& r : result.regions) {
        EXPECT_GE(r.x, kPadding) << r.name;
        EXPECT_GE(r.y, kPadding) << r.name;
        // The padding also counts at the far edge: a 60 wide region at 2 needs 2 + 60 + 2 = 64.
        EXPECT_LE(r.x + r.width + kPadding, result.pageWidth) << r.name;
        EXPECT_LE(r.y + r.height + kPadding, result.pageHeight) << r.name;
    }
    for (std::size_t i = 0; i < result.regions.size(); ++i) {
        // Starting after i visits each pair once and never compares a region with itself.
        for (std::size_t j = i + 1; j < result.regions.size(); ++j) {
            const PackedRegion& a = result.regions[i];
            const PackedRegion& b = result.regions[j];
            // A gap of the padding on one axis is enough; regions may share rows or columns as
            // long as the other axis keeps them apart.
            const bool apart = a.x + a.width + kPadding <= b.x || b.x + b.width + kPadding <= a.x ||
                               a.y + a.height + kPadding <= b.y || b.y + b.height + kPadding <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap or touch";
        }
    }
}

}  // namespace

TEST(AssetsPacker, ManyMixedRegionsDoNotOverlapAndFitThePage) {
    // Like an athlete's outfit: many mid-sized pieces, some long limbs, a few tiny dots.
    std::mt19937 random(7);
    // The generator's seed is fixed, so runs repeat with the same library. The standard leaves the
    // distribution's algorithm open, so another library may draw other sizes.
    std::uniform_int_distribution<int> side(4, 180);
    std::vector<PackInput> inputs;
    for (int i = 0; i < 150; ++i) inputs.push_back({"piece/" + std::to_string(i), side(random), side(random)});
    // These three lie outside the random range of 4 to 180, in length, in width or in both.
    inputs.push_back({"limb/long_arm", 30, 400});
    inputs.push_back({"limb/long_leg", 500, 24});
    inputs.push_back({"dot", 1, 1});
    PackResult result;
    std::string error;
    ASSERT_TRUE(packRegions(inputs, kPadding, 8192, result, error)) << error;
    expectSoundLayout(inputs, result);
    // The output is ordered by name whatever the input order, so "piece/10" comes before
    // "piece/2".
    EXPECT_TRUE(std::is_sorted(result.regions.begin(), result.regions.end(),
                               [](const PackedRegion& a, const PackedRegion& b) { return a.name < b.name; }));
}

TEST(AssetsPacker, ChoosesTheSmallestPowerOfTwoPage) {
    struct Case {
        std::vector<PackInput> inputs;
        int width, height;
    };
    // Width and height are chosen separately: the strip needs 204 by 14, so it gets 256 by 16.
    // Four squares of 28 fit two to a row, as 2 + 28 + 2 + 28 + 2 = 62. An empty list is no error
    // and gives a 1x1 page.
    const std::vector<Case> cases = {
        {{{"exact", 60, 60}}, 64, 64},       // 2 + 60 + 2 fills 64 exactly
        {{{"one_more", 61, 61}}, 128, 128},  // a pixel more needs the next size both ways
        {{{"strip", 200, 10}}, 256, 16},
        {{{"a", 28, 28}, {"b", 28, 28}, {"c", 28, 28}, {"d", 28, 28}}, 64, 64},
        {{}, 1, 1},
    };
    for (const Case& c : cases) {
        PackResult result;
        std::string error;
        ASSERT_TRUE(packRegions(c.inputs, kPadding, 8192, result, error)) << error;
        EXPECT_EQ(result.pageWidth, c.width);
        EXPECT_EQ(result.pageHeight, c.height);
        expectSoundLayout(c.inputs, result);
    }
}

TEST(AssetsPacker, RejectsWhatCannotBePacked) {
    struct Case {
        std::vector<PackInput> inputs;
        const char* reason;
    };
    // A repeated name is refused even when the sizes differ, and so is a region with a side of
    // zero. The last case is 300 wide against the page limit of 256 passed below.
    const std::vector<Case> cases = {
        {{{"head", 10, 10}, {"head", 12, 12}}, "listed twice"},
        {{{"empty", 0, 10}}, "empty"},
        {{{"huge", 300, 300}}, "do not fit"},
    };
    for (const Case& c : cases) {
        PackResult result;
        std::string error;
        EXPECT_FALSE(packRegions(c.inputs, kPadding, 256, result, error));
        // Looks for the reason anywhere in the message, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}
