#pragma once
// A libGDX-style text atlas: pages (one picture each) and the named regions packed
// into them. Both the 3.x layout (xy/size/orig/offset) and the newer bounds/offsets
// form are read. Textures come through a loader function, so the atlas itself needs
// no renderer.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

enum class AtlasFormat { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class AtlasFilter {
    Nearest,
    Linear,
    MipMap,
    MipMapNearestNearest,
    MipMapLinearNearest,
    MipMapNearestLinear,
    MipMapLinearLinear
};

// What a loader hands back for a page: the page's texture (the skeleton node's loader
// gives a render texture; tests may give none) and the picture's size in pixels, used
// when the atlas itself names no size.
struct AtlasTexture {
    RefPtr<Ref> texture;
    int width = 0;
    int height = 0;
};

struct AtlasPage {
    std::string name;       // the picture's file name as written in the atlas
    std::string imagePath;  // name joined to the atlas file's folder
    int width = 0;
    int height = 0;
    AtlasFormat format = AtlasFormat::RGBA8888;
    AtlasFilter minFilter = AtlasFilter::Nearest;
    AtlasFilter magFilter = AtlasFilter::Nearest;
    bool repeatX = false;
    bool repeatY = false;
    bool premultipliedAlpha = false;
    RefPtr<Ref> texture;  // from the loader; null when it gave none
};

struct AtlasRegion {
    std::string name;
    int page = 0;                               // index into Atlas::pages()
    int x = 0, y = 0;                           // top-left corner on the page, pixels, y down
    int width = 0, height = 0;                  // packed size, before rotation for packing
    int originalWidth = 0, originalHeight = 0;  // size before whitespace was stripped
    float offsetX = 0, offsetY = 0;             // packed image's offset from the original's bottom-left
    int degrees = 0;                            // 0, or 90 when packed turned counter-clockwise
    int index = -1;
    // Texture coordinates of the packed rectangle on its page (0..1, v down).
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas {
public:
    // Called once per page with the page as read; may return an empty AtlasTexture.
    using TextureLoader = std::function<AtlasTexture(const AtlasPage& page)>;

    // Parses atlas text. `source` names the file in log lines; page pictures are
    // looked up in `folder`. Returns null (after one log line naming the source and the
    // fault) when the text is not a usable atlas.
    static std::shared_ptr<const Atlas> parse(std::string_view text, const std::string& source,
                                              const std::string& folder, const TextureLoader& loader);
    // Reads and parses the file at `path`; pages are looked up next to it.
    static std::shared_ptr<const Atlas> load(const std::string& path, const TextureLoader& loader);

    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(std::string_view name) const;

private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, size_t> regionByName_;

    friend class AtlasReader;
};

}  // namespace engine
