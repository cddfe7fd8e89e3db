/*
 * Reads the asset manifest, picks out its font entries, and for each one opens the built file with
 * SDL_ttf and renders a sample text.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/manifest/Manifest.h"

// Every font the game names opens from the built res/ and draws the game's
// labels, digits included.
TEST(AssetsFonts, EveryFontOpensAndDrawsLabels) {
    std::vector<std::string> entries;
    std::string error;
    ASSERT_TRUE(pipeline::readManifest(std::string(HALVERN_SOURCE_DIR) + "/assets/manifest.txt", entries, error))
        << error;
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    int fonts = 0;
    for (const std::string& entry : entries) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (entry.rfind("fonts/", 0) != 0) continue;
        ++fonts;
        const std::string path = std::string(HALVERN_RES_DIR) + "/" + entry;
        ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing: build the assets first";
        TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
        ASSERT_NE(font, nullptr) << path << ": " << TTF_GetError();
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "TAP TO START! +150 NEW BEST!", SDL_Color{0, 0, 0, 255});
        ASSERT_NE(text, nullptr) << path << ": " << TTF_GetError();
        // Loose lower limits: they catch an empty or collapsed rendering without depending on a
        // font's exact metrics.
        EXPECT_GT(text->w, 100) << path;
        EXPECT_GT(text->h, 10) << path;
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
    TTF_Quit();
    // An exact count keeps the test from passing on a manifest without fonts; it must change when
    // a font is added or removed.
    EXPECT_EQ(fonts, 5);
}
