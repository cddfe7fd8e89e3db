/*
 * Opens SDL_ttf fonts on demand and keeps each result, failures included, under its resolved path
 * and size. The cache owns the handles, so callers must not close them or use them after clear.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

FontCache& FontCache::shared() {
    static FontCache cache;
    return cache;
}

TTF_Font* FontCache::font(const std::string& fontFile, int pixelSize) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        // Only the log line is remembered here, so a font file that turns up later is found.
        if (reportedMissing_.insert(fontFile).second) log("FontCache: missing font '%s'", fontFile.c_str());
        return nullptr;
    }
    // Clamped before the key is built, so sizes 0 and 1 share one handle.
    pixelSize = std::max(pixelSize, 1);
    const auto key = std::make_pair(fullPath, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log("FontCache: cannot start SDL_ttf: %s", TTF_GetError());
        // The stored null stops further attempts until clear.
        return fonts_[key] = nullptr;
    }
    TTF_Font* opened = TTF_OpenFont(fullPath.c_str(), pixelSize);
    if (!opened) log("FontCache: cannot open font '%s': %s", fullPath.c_str(), TTF_GetError());
    return fonts_[key] = opened;
}

void FontCache::clear() {
    for (auto& [key, handle] : fonts_) {
        if (handle) TTF_CloseFont(handle);
    }
    fonts_.clear();
    reportedMissing_.clear();
}

FontCache::~FontCache() {
    // At process exit SDL_ttf may already be shut down; closing then would touch freed state.
    if (TTF_WasInit()) clear();
}

}  // namespace engine
