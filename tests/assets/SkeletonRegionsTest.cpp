/*
 * Checks which pictures a skeleton's JSON asks for: regionsOfSkeleton() fills a map from region
 * name to its uses, and the tests compare its keys and the errors for unusable input.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/spine/SkeletonRegions.h"

using pipeline::regionsOfSkeleton;
using pipeline::RegionUse;

namespace {

// The map is ordered by key, so the expected lists have to be in alphabetical order, not in the
// order of the JSON.
std::vector<std::string> names(const std::map<std::string, std::vector<RegionUse>>& regions) {
    std::vector<std::string> out;
    for (const auto& entry : regions) out.push_back(entry.first);
    return out;
}

}  // namespace

TEST(AssetsSkeletonRegions, CollectsRegionsOfEverySkinInBothExportForms) {
    // Older exports keep skins in an object, newer ones in an array; "path" names
    // the region when given; points and bounding boxes need no picture.
    const char* objectSkins = R"({"bones":[{"name":"root"}],"skins":{
      "default":{"head":{"head":{"width":80,"height":90},
                         "assets/off":{"type":"point"}}},
      "black":{"head":{"head":{"path":"skins/black/head","width":80,"height":90}}}}})";
    const char* arraySkins = R"({"bones":[{"name":"root"}],"skins":[
      {"name":"default","attachments":{"body":{"torso":{"type":"mesh","path":"torso/torso_robot"},
                                               "hitbox":{"type":"boundingbox"}}}},
      {"name":"1","attachments":{"body":{"lid":{"name":"bag/lid_1","width":10,"height":5}}}}]})";
    std::map<std::string, std::vector<RegionUse>> regions;
    std::string error;
    ASSERT_TRUE(regionsOfSkeleton(objectSkins, regions, error)) << error;
    EXPECT_EQ(names(regions), (std::vector<std::string>{"head", "skins/black/head"}));
    // `where` reads skin/slot/attachment, which points to the place in the skeleton that needs the
    // picture.
    EXPECT_EQ(regions["head"].front().where, "default/head/head");
    EXPECT_DOUBLE_EQ(regions["head"].front().width, 80);

    // The map still holds the first skeleton's regions here. The list expected below has none of
    // them, so a call replaces the contents and does not add to them.
    ASSERT_TRUE(regionsOfSkeleton(arraySkins, regions, error)) << error;
    // Without a "path" the attachment's "name" wins over its key: the entry under "lid" is
    // reported as bag/lid_1.
    EXPECT_EQ(names(regions), (std::vector<std::string>{"bag/lid_1", "torso/torso_robot"}));
}

TEST(AssetsSkeletonRegions, RejectsWhatIsNoSkeleton) {
    std::map<std::string, std::vector<RegionUse>> regions;
    std::string error;
    EXPECT_FALSE(regionsOfSkeleton(R"({"bones": [)", regions, error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    // Valid JSON is not enough: the top level has to be an object.
    EXPECT_FALSE(regionsOfSkeleton("[1, 2]", regions, error));
    EXPECT_FALSE(regionsOfSkeleton(R"({"bones":[],"skins":3})", regions, error));
    // A skeleton without skins is accepted and needs no pictures.
    EXPECT_TRUE(regionsOfSkeleton(R"({"bones":[]})", regions, error));
    EXPECT_TRUE(regions.empty());
}
