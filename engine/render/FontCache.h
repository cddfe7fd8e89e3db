#pragma once
// Open TTF fonts shared by every label, one handle per (full path, pixel size).
// Fonts stay open until the cache is cleared; main thread only.
#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache& shared();

    // The font `fontFile` (an asset name or a full path) at `pixelSize` pixels, or null
    // when it is missing or cannot be opened: one log line the first time, then quietly.
    TTF_Font* font(const std::string& fontFile, int pixelSize);

    // Closes every font. Labels re-open theirs the next time they render.
    void clear();

    ~FontCache();

private:
    FontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
