// halvern-spine-check: checks a skeleton's JSON against its region pictures
// before it goes into res/: every region an attachment names must have a
// regions/<name>.svg, and an attachment's size should match its picture.
//
//   halvern-spine-check SKELETON.json REGIONS_DIR
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/raster/SvgSize.h"
#include "tools/spine/SkeletonRegions.h"

namespace fs = std::filesystem;
using namespace pipeline;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: halvern-spine-check SKELETON.json REGIONS_DIR\n");
        return 2;
    }
    const std::string jsonPath = argv[1];
    const fs::path regionsDir = argv[2];
    std::string json;
    if (!readTextFile(jsonPath, json)) {
        std::fprintf(stderr, "error: %s: cannot read the skeleton (did its rig.py write it?)\n", jsonPath.c_str());
        return 1;
    }
    std::map<std::string, std::vector<RegionUse>> regions;
    std::string error;
    if (!regionsOfSkeleton(json, regions, error)) {
        std::fprintf(stderr, "error: %s: %s\n", jsonPath.c_str(), error.c_str());
        return 1;
    }

    int missing = 0;
    for (const auto& [name, uses] : regions) {
        const fs::path svg = regionsDir / (name + ".svg");
        std::string text;
        SvgInfo info;
        if (!readTextFile(svg.string(), text)) {
            std::fprintf(stderr, "error: %s: region \"%s\" (used by %s) has no picture %s\n", jsonPath.c_str(),
                         name.c_str(), uses.front().where.c_str(), svg.c_str());
            ++missing;
            continue;
        }
        if (!inspectSvg(text, info, error)) continue;  // the rasteriser reports it with its name
        for (const RegionUse& use : uses) {
            if (use.width <= 0 || use.height <= 0) continue;
            if (std::abs(use.width - info.width) > 0.5 || std::abs(use.height - info.height) > 0.5) {
                std::fprintf(stderr, "warning: %s: %s is %gx%g but %s is %gx%g\n", jsonPath.c_str(), use.where.c_str(),
                             use.width, use.height, svg.c_str(), info.width, info.height);
                break;
            }
        }
    }
    return missing == 0 ? 0 : 1;
}
