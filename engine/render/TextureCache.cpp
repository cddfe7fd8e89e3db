/*
 * Keeps one texture per picture file, keyed by full path, and loads pictures either at once or
 * through a decoder. Asynchronous requests wait in waiting_ by path, or go straight to ready_ when
 * the answer is already known. A scheduled hook calls processFinishedLoads, which turns decoded
 * images into textures and runs the callbacks, and the hook removes itself once nothing is
 * pending.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureDecoder.h"

namespace engine {
namespace {
const std::string kFrameHookKey = "engine.TextureCache.finishLoads";
}

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    static const bool registered = [] {
        singletons::registerReset([] { getInstance().removeAllTextures(); });
        return true;
    }();
    (void)registered;
    return cache;
}

TextureCache::~TextureCache() = default;

// Different names that resolve to the same file share one entry.
std::string TextureCache::keyFor(const std::string& name) const {
    return name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(keyFor(name));
    if (found == textures_.end()) found = textures_.find(name);  // keys of in-memory images
    // A texture whose renderer has gone away counts as not cached.
    return found != textures_.end() && found->second->getSDLTexture() ? found->second.get() : nullptr;
}

// The line is logged through "%s" because a percent sign in a file name would otherwise be read as
// a format.
void TextureCache::tellOnce(const std::string& line) {
    // A screen asks for its pictures again and again; one line per picture is enough.
    if (told_.insert(line).second) log("%s", line.c_str());
}

// Failures are not cached: each call for an unreadable picture tries the file again, though the
// log line appears once. An entry whose renderer has gone is loaded afresh and replaced.
Texture* TextureCache::addImage(const std::string& name) {
    const std::string path = keyFor(name);
    if (path.empty()) {
        tellOnce("TextureCache: missing picture '" + name + "'");
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end() && found->second->getSDLTexture()) {
        return found->second.get();
    }
    std::string error;
    const Image image = Image::loadFromFile(path, error);
    if (image.isEmpty()) {
        tellOnce("Image: " + error);
        return nullptr;
    }
    return addImage(image, path);
}

// The key is used exactly as given. When no texture can be made, an existing entry stays as it
// was.
Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    Texture* texture = Texture::createWithImage(image);
    if (texture) textures_[key] = texture;
    return texture;
}

void TextureCache::ensureFrameHook() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The key and this object identify the hook, so many loads share one.
    if (scheduler->isScheduled(kFrameHookKey, this)) return;
    scheduler->schedule(
        [this](float) {
            // Run before the count is taken, since its callbacks may ask for more loads and the
            // hook must then stay.
            processFinishedLoads();
            // Nothing left to wait for: the hook goes until the next asynchronous load.
            if (getPendingLoadCount() == 0) Director::getInstance()->getScheduler()->unschedule(kFrameHookKey, this);
        },
        this, kFrameHookKey, 0, Scheduler::REPEAT_FOREVER, 0, false);
}

// The callback is queued even when the answer is known, so it does not run inside this call and
// callers see the same order of events either way.
void TextureCache::addImageAsync(const std::string& name, LoadedCallback callback) {
    ensureFrameHook();
    const std::string path = keyFor(name);
    if (path.empty()) {
        tellOnce("TextureCache: missing picture '" + name + "'");
        ready_.push_back({nullptr, std::move(callback)});
        return;
    }
    if (auto found = textures_.find(path); found != textures_.end() && found->second->getSDLTexture()) {
        ready_.push_back({found->second, std::move(callback)});
        return;
    }
    // Three requests for one path make one decode and three callbacks in the list.
    auto [waiting, isNew] = waiting_.try_emplace(path);
    waiting->second.push_back(std::move(callback));
    if (!isNew) return;  // already on its way
    if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
    decoder_->enqueue(path);
}

void TextureCache::prefetch(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string path = keyFor(name);
        if (path.empty()) continue;
        if (auto found = textures_.find(path); found != textures_.end() && found->second->getSDLTexture()) continue;
        // The empty list left here marks the path as being decoded; a later addImageAsync adds its
        // callback to it instead of decoding again.
        if (!waiting_.try_emplace(path).second) continue;  // already on its way
        if (!decoder_) decoder_ = std::make_unique<PictureDecoder>();
        decoder_->enqueue(path);
        ensureFrameHook();
    }
}

// Callbacks run last, from a local list, so they can call back into the cache while no loop is
// walking ready_ or waiting_.
void TextureCache::processFinishedLoads() {
    // Answers queued before this call; callbacks may queue more for the next frame.
    std::vector<Ready> answers;
    answers.swap(ready_);
    std::deque<PictureDecoder::Decoded> decoded;
    if (decoder_) decoded = decoder_->takeDecoded();
    for (PictureDecoder::Decoded& done : decoded) {
        Texture* texture = getTextureForKey(done.path);  // a synchronous load may have beaten us
        if (!texture && done.image.isEmpty()) tellOnce("Image: " + done.error);
        if (!texture && !done.image.isEmpty()) texture = addImage(done.image, done.path);
        auto waiting = waiting_.find(done.path);
        if (waiting == waiting_.end()) continue;
        for (LoadedCallback& callback : waiting->second) answers.push_back({texture, std::move(callback)});
        // Erased for failed pictures too, so a callback that asks for the same path again starts a
        // new load.
        waiting_.erase(waiting);
    }
    for (Ready& answer : answers) {
        if (answer.callback) answer.callback(answer.texture.get());
    }
}

int TextureCache::getPendingLoadCount() const {
    int pending = static_cast<int>(ready_.size());
    // A prefetch has no callbacks but counts as one; at zero the hook would stop before its
    // picture arrived. One ready answer, one prefetch and one path with three callbacks make 1 + 1
    // + 3 = 5.
    for (const auto& [path, callbacks] : waiting_) pending += std::max(1, static_cast<int>(callbacks.size()));
    return pending;
}

// Goes by the texture, not the key, so it drops each entry holding it.
void TextureCache::removeTexture(Texture* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (textures_.erase(keyFor(name)) == 0) textures_.erase(name);
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference, so nobody else holds the texture.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

// Loads under way are kept: they still answer their callbacks and can fill the cache again.
// Clearing told_ lets a missing picture be logged anew.
void TextureCache::removeAllTextures() {
    textures_.clear();
    told_.clear();
}

}  // namespace engine
