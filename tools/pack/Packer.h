#pragma once
// Places the region pictures of one skeleton on a single atlas page: no
// rotation, a gap of `padding` pixels between regions and along the page edges,
// and the smallest power-of-two page that holds them all.
#include <string>
#include <vector>

namespace pipeline {

struct PackInput {
    std::string name;
    int width = 0;
    int height = 0;
};

struct PackedRegion {
    std::string name;
    int x = 0;  // top-left corner on the page, in pixels
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PackedRegion&) const = default;
};

struct PackResult {
    int pageWidth = 0;
    int pageHeight = 0;
    std::vector<PackedRegion> regions;  // sorted by name
};

// False with the reason in `error` when a region is empty, a name repeats, or the
// regions do not fit on a page of at most maxPageSize × maxPageSize.
bool packRegions(const std::vector<PackInput>& inputs, int padding, int maxPageSize, PackResult& result,
                 std::string& error);

}  // namespace pipeline
