// halvern-contact: draws the review sheets of docs/art/: one per folder of
// pictures (as the HD class shows them) and one of the skeletons' atlas pages
// with their regions framed.
//
//   halvern-contact RES_DIR MANIFEST OUT_DIR
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/contact/Sheet.h"
#include "tools/manifest/Manifest.h"
#include "tools/pack/AtlasText.h"
#include "tools/raster/SvgSize.h"

namespace fs = std::filesystem;
using namespace pipeline;

namespace {

constexpr const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Opens each font size once and keeps it until destruction, so many labels of one size share a
// font. The fonts must be closed while SDL_ttf is still running, which ties this object's lifetime
// to TTF_Quit in main.
class Labels {
public:
    ~Labels() {
        for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    }

    PngImage operator()(const std::string& text, int size) {
        // A size not seen before enters the map as null, and the reference lets the open below
        // fill that entry. If the open fails the entry stays null, so the next label of that size
        // tries again.
        TTF_Font*& font = fonts_[size];
        if (!font) font = TTF_OpenFont(kLabelFont, size);
        if (!font || text.empty()) return {};
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{20, 20, 20, 255});
        if (!rendered) return {};
        // RGBA32 fixes the bytes in memory as R, G, B, A on either endianness, the order the copy
        // below relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!rgba) return {};
        PngImage out(rgba->w, rgba->h);
        // Copied row by row because a surface's pitch may be larger than its width times 4, while
        // the target rows are packed.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.pixels[static_cast<std::size_t>(y) * rgba->w * 4],
                        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(rgba->w) * 4);
        SDL_FreeSurface(rgba);
        return out;
    }

private:
    std::map<int, TTF_Font*> fonts_;
};

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first: without it the unsigned subtraction would wrap for a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool save(const fs::path& path, const PngImage& sheet, std::size_t count) {
    std::string error;
    if (!writePng(path.string(), sheet, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    std::printf("contact sheet %s (%zu)\n", path.c_str(), count);
    return true;
}

// Picture folders in manifest order, each with its pictures.
std::vector<std::pair<std::string, std::vector<std::string>>> pictureFolders(const std::vector<std::string>& entries) {
    std::vector<std::pair<std::string, std::vector<std::string>>> folders;
    for (const std::string& e : entries) {
        if (!endsWith(e, ".png") || e.rfind("spine/", 0) == 0) continue;
        const std::string folder = fs::path(e).parent_path().string();
        // A linear search over a vector keeps folders in the order they first appear, where a map
        // would sort them. Entries of one folder need not be adjacent to end up together.
        auto it = std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == folder; });
        if (it == folders.end()) it = folders.insert(folders.end(), {folder, {}});
        it->second.push_back(e);
    }
    return folders;
}

// An unreadable picture is marked in its label and keeps its place on the sheet; it does not
// change the exit code.
SheetItem loadItem(const fs::path& file, const std::string& label) {
    SheetItem item{label, {}, {}};
    std::string error;
    if (!readPng(file.string(), item.picture, error)) item.label += " (missing)";
    return item;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: halvern-contact RES_DIR MANIFEST OUT_DIR\n");
        return 2;
    }
    const fs::path res = argv[1], out = argv[3];
    std::vector<std::string> entries;
    std::string error;
    if (!readManifest(argv[2], entries, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 1;
    }
    // Checked up front because Labels answers a font it cannot open with empty images, which would
    // leave the sheets without text and no error.
    if (!fs::exists(kLabelFont)) {
        std::fprintf(stderr, "error: %s is missing: install Debian's fonts-dejavu-core\n", kLabelFont);
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "error: SDL_ttf: %s\n", TTF_GetError());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    bool ok = true;
    {
        // The inner block destroys the labels, and so closes their fonts, before TTF_Quit below.
        // The renderer holds them by reference and must not outlive them.
        Labels labels;
        const TextRenderer text = [&](const std::string& s, int size) { return labels(s, size); };

        for (const auto& [folder, pictures] : pictureFolders(entries)) {
            std::vector<SheetItem> items;
            for (const std::string& p : pictures)
                items.push_back(loadItem(res / "HD" / p, fs::path(p).stem().string()));
            std::string name = folder;
            std::replace(name.begin(), name.end(), '/', '_');
            // The save stands before "&& ok" so that one failed sheet does not stop the later ones
            // from being drawn; the failure still reaches the exit code.
            ok = save(out / (name + ".png"), drawSheet(folder + "/ (HD)", items, SheetStyle{}, text), items.size()) &&
                 ok;
        }

        std::vector<SheetItem> pages;
        for (const std::string& e : entries) {
            if (e.rfind("spine/", 0) != 0 || !endsWith(e, ".json")) continue;
            // Drops the 5 characters of ".json": "spine/gift/gift.json" gives the base
            // "spine/gift/gift", the picture "spine/gift/gift-hd.png" and, without the 6 of
            // "spine/", the label "gift/gift".
            const std::string base = e.substr(0, e.size() - 5);
            SheetItem item = loadItem(res / "HD" / (base + "-hd.png"), base.substr(6));
            std::string atlasText;
            std::vector<AtlasPage> atlas;
            // Without a readable atlas the page is still shown, just with no frames or size in its
            // label. Only the first atlas page is used, matching the single picture loaded above.
            if (readTextFile((res / "HD" / (base + "-hd.atlas")).string(), atlasText) &&
                parseAtlas(atlasText, atlas, error) && !atlas.empty()) {
                item.outlines = atlas[0].regions;
                item.label += " " + std::to_string(atlas[0].width) + "x" + std::to_string(atlas[0].height) + ", " +
                              std::to_string(atlas[0].regions.size()) + " regions";
            }
            pages.push_back(std::move(item));
        }
        if (!pages.empty())
            ok = save(out / "atlases.png",
                      drawSheet("skeleton atlas pages (HD)", pages, SheetStyle{420, 3, 15, 22}, text), pages.size()) &&
                 ok;
    }
    TTF_Quit();
    return ok ? 0 : 1;
}
