#pragma once
// Screen size classes and what follows from them: the resource folder, the content
// and font scale factors, the skeleton file names; the 9:16 box gameplay is laid out
// in; the shared skeleton data; and the white flash before a share.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Size.h"

namespace engine {
class SkeletonData;
}

class SpaceDirector {
public:
    static std::shared_ptr<SpaceDirector> getInstance();
    // For tests: forget the shared director (and its skeleton cache).
    static void resetForTests();

    // The frame size in pixels, taken from the view on the first call and kept.
    engine::Size getDeviceSize();
    // Short side over long side.
    float getAspectRatio();
    bool isAspectRatio4to3();
    // 1 (short side up to 320), 2 (up to 768) or 3.
    int getDeviceSizeType();
    std::vector<std::string> getResourceSearchPaths();
    float getContentScaleFactor();
    float getFontScaleFactor();
    // The size every label is created at: size x font scale / the engine's content scale.
    float getScaledFontSize(float size);
    const engine::Size& getFHDAspectSize() const { return fhdAspectSize_; }

    std::string getSpineJsonFilePath(const std::string& name);
    std::string getSpineAtlasFilePath(const std::string& name);
    std::string getSpinePngFilePath(const std::string& name);

    // Loads "<name>.json" with the atlas "<name>-<class>.atlas" and keeps it under
    // `name`; a name already kept keeps its first data.
    void preload_spine_json_data(const std::string& name);
    std::shared_ptr<const engine::SkeletonData> get_spine_data_from_cache(const std::string& name) const;

    // A white flash over the running scene, then `callback`.
    void flashScreen(std::function<void()> callback);

private:
    SpaceDirector();
    std::string withClassSuffix(const std::string& name, const char* extension);

    engine::Size deviceSize_{0, 0};
    engine::Size fhdAspectSize_{0, 0};
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> spineDataCache_;
};
