#pragma once
// The libGDX text atlas that the skeleton runtime reads: a page line, its size,
// format, filter and repeat, then one block per region.
#include <string>
#include <vector>

#include "tools/pack/Packer.h"

namespace pipeline {

struct AtlasPage {
    std::string file;  // picture file name, beside the atlas
    int width = 0;
    int height = 0;
    std::vector<PackedRegion> regions;
};

// One page: RGBA8888, Linear filtering, no repeat, regions unrotated and untrimmed.
std::string writeAtlas(const AtlasPage& page);

// Reads every page of an atlas; false with the line in `error` when it is malformed.
bool parseAtlas(const std::string& text, std::vector<AtlasPage>& pages, std::string& error);

}  // namespace pipeline
