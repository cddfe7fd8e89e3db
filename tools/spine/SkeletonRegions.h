#pragma once
// The atlas regions a skeleton's JSON asks for: every region or mesh attachment
// of every skin, by its path (or its name when it has no path).
#include <map>
#include <string>
#include <vector>

namespace pipeline {

struct RegionUse {
    double width = 0;  // as the attachment gives it; 0 when it does not
    double height = 0;
    std::string where;  // "skin/slot/attachment", for messages
};

// Region name to its uses; false with the reason when the text is not a skeleton.
bool regionsOfSkeleton(const std::string& json, std::map<std::string, std::vector<RegionUse>>& out, std::string& error);

}  // namespace pipeline
