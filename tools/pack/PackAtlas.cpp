// halvern-pack: packs the region pictures of one skeleton at one size class into
// a single atlas page with its text atlas beside it.
//
//   halvern-pack REGION_LIST PAGE.png ATLAS.atlas
//
// REGION_LIST has one region a line: its name, a tab, the path of its PNG.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/AtlasText.h"
#include "tools/pack/Packer.h"
#include "tools/png/PngImage.h"

namespace fs = std::filesystem;
using namespace pipeline;

namespace {

constexpr int kPadding = 2;
constexpr int kMaxPageSize = 8192;

std::vector<std::string> gOutputs;  // page and atlas, removed when packing fails

// Removes the outputs too, so an older page never outlives a failed build.
int fail(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "error: %s: %s\n", what.c_str(), why.c_str());
    std::error_code ec;
    for (const std::string& output : gOutputs) fs::remove(output, ec);
    return 1;
}

bool writeTextAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text)) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: halvern-pack REGION_LIST PAGE.png ATLAS.atlas\n");
        return 2;
    }
    const std::string listPath = argv[1], pagePath = argv[2], atlasPath = argv[3];
    gOutputs = {pagePath, atlasPath};

    std::ifstream list(listPath);
    if (!list) return fail(listPath, "cannot read the region list");
    std::map<std::string, PngImage> pictures;
    std::vector<PackInput> inputs;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty()) continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) return fail(listPath, "line without a tab: " + line);
        const std::string name = line.substr(0, tab), path = line.substr(tab + 1);
        PngImage picture;
        std::string error;
        if (!readPng(path, picture, error)) return fail("region " + name, error);
        inputs.push_back({name, picture.width, picture.height});
        pictures[name] = std::move(picture);
    }

    PackResult packed;
    std::string error;
    if (!packRegions(inputs, kPadding, kMaxPageSize, packed, error)) return fail(pagePath, error);

    PngImage page(packed.pageWidth, packed.pageHeight);
    for (const PackedRegion& r : packed.regions) page.blit(pictures[r.name], r.x, r.y);
    std::error_code ec;
    fs::create_directories(fs::path(pagePath).parent_path(), ec);
    if (!writePng(pagePath, page, error)) return fail(pagePath, error);

    const AtlasPage atlas{fs::path(pagePath).filename().string(), packed.pageWidth, packed.pageHeight, packed.regions};
    if (!writeTextAtomically(atlasPath, writeAtlas(atlas))) return fail(atlasPath, "cannot write the atlas");
    return 0;
}
