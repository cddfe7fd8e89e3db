#pragma once
// Open TTF fonts shared by every label, one handle per (full path, pixel size).
// Fonts stay open until the cache is cleared; main thread only.
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    static FontCache& shared();

    // The font at `fullPath` rendered `pixelSize` pixels high, or null when it cannot be
    // opened (one log line the first time; later calls give null quietly).
    TTF_Font* font(const std::string& fullPath, int pixelSize);

    // Closes every font. Labels re-open theirs the next time they render.
    void clear();

    ~FontCache();

private:
    FontCache() = default;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
};

}  // namespace engine
