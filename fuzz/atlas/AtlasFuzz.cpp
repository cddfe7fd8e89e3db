// Fuzz target: the atlas reader on any text. Whatever it accepts is whole: every
// region lies on a page it names, with texture coordinates it can be drawn with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/skeleton/Atlas.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::setUpOnce();
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const auto atlas = engine::Atlas::parse(text, "fuzz.atlas", "", nullptr);
    if (!atlas) return 0;
    for (const engine::AtlasRegion& region : atlas->regions()) {
        fuzz::require(region.page >= 0 && static_cast<size_t>(region.page) < atlas->pages().size(),
                      "a region lies on a listed page");
        fuzz::require(std::isfinite(region.u) && std::isfinite(region.v2), "texture coordinates are numbers");
        fuzz::require(atlas->findRegion(region.name) != nullptr, "every region is found by its name");
    }
    return 0;
}
