#pragma once
// Textures by the full path of their picture, loaded once and shared.
//
// addImage loads at once. addImageAsync decodes the PNG on a worker thread and uploads
// it on the main thread, a few pictures a frame (kUploadSecondsPerFrame, at least one),
// so a launch that queues many pictures never stalls a frame: its callback runs on the
// main thread in a later frame (never inside the call), with the texture, or with null
// when the picture could not be read. addImage of a picture already on its way takes
// the worker's picture (or decodes it itself when no worker has started on it), so a
// picture is never decoded twice.
// A missing picture gives null and one log line. Main thread only; the decoding
// thread is the cache's own business.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    using LoadedCallback = std::function<void(Texture*)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `name` is an asset name looked up through the search paths, or a full path.
    Texture* addImage(const std::string& name);
    void addImageAsync(const std::string& name, LoadedCallback callback);
    // Starts decoding pictures that will be asked for soon, side by side on the
    // workers, uploaded a few a frame as any asynchronous load; nothing answers. Names
    // missing, cached or already on their way are passed over without a word.
    void prefetch(const std::vector<std::string>& names);
    // Caches `image` under `key` (replacing what was there); the texture, or null.
    Texture* addImage(const Image& image, const std::string& key);

    // The cached texture for an asset name or a full path, or null; never loads.
    Texture* getTextureForKey(const std::string& name) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    // Drops textures nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();

    // Uploads what the workers have decoded, for about kUploadSecondsPerFrame, and runs
    // the callbacks of what is loaded. The Director calls it once per frame through
    // the scheduler; tests may call it directly.
    void processFinishedLoads();
    static constexpr double kUploadSecondsPerFrame = 0.004;
    // Loads still waiting for the workers or for processFinishedLoads (a prefetched
    // picture counts as one).
    int getPendingLoadCount() const;

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    void tellOnce(const std::string& line);
    // Runs processFinishedLoads every frame while loads are waiting.
    void ensureFrameHook();

    struct Ready {
        RefPtr<Texture> texture;
        LoadedCallback callback;
    };

    std::map<std::string, RefPtr<Texture>> textures_;
    std::map<std::string, std::vector<LoadedCallback>> waiting_;  // by full path, while decoding
    std::vector<Ready> ready_;  // already cached or unreadable: answered at the next frame

    std::unique_ptr<PictureDecoder> decoder_;  // its worker starts with the first asynchronous load
    std::set<std::string> told_;               // log lines already written
};

}  // namespace engine
