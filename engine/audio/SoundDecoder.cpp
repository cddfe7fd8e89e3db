#include "engine/audio/SoundDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>

namespace engine {

SoundDecoder::~SoundDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (auto& [path, result] : decoded_) {
        if (result.chunk) Mix_FreeChunk(result.chunk);
    }
}

Mix_Chunk* SoundDecoder::decode(const std::string& fullPath, std::string& why) {
    // The mixer's loader keeps state shared by all threads (its decoders, the conversion
    // to the device's format): one file is decoded at a time, whichever thread asks, or a
    // play on the main thread and the preloading thread can spoil each other's decoding.
    static std::mutex oneAtATime;
    std::lock_guard decoding(oneAtATime);
    // The stream is closed here, not by the mixer, which leaks it on files it cannot decode.
    SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) why = Mix_GetError();  // SDL keeps its error text per thread
    return chunk;
}

void SoundDecoder::enqueue(const std::string& fullPath) {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    {
        std::lock_guard lock(mutex_);
        toDecode_.push_back(fullPath);
    }
    wake_.notify_one();
}

bool SoundDecoder::has(const std::string& fullPath) {
    std::lock_guard lock(mutex_);
    return decoding_.count(fullPath) || decoded_.count(fullPath) ||
           std::find(toDecode_.begin(), toDecode_.end(), fullPath) != toDecode_.end();
}

Mix_Chunk* SoundDecoder::take(const std::string& fullPath, std::string& why) {
    std::unique_lock lock(mutex_);
    if (const auto queued = std::find(toDecode_.begin(), toDecode_.end(), fullPath); queued != toDecode_.end()) {
        toDecode_.erase(queued);
        lock.unlock();
        return decode(fullPath, why);
    }
    finished_.wait(lock, [&] { return !decoding_.count(fullPath); });
    const auto done = decoded_.find(fullPath);
    if (done == decoded_.end()) {
        lock.unlock();
        return decode(fullPath, why);  // never enqueued: decoded here all the same
    }
    Result result = std::move(done->second);
    decoded_.erase(done);
    why = std::move(result.why);
    return result.chunk;
}

void SoundDecoder::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
        if (stopping_) {
            // What SDL keeps for this thread (its error text) goes with it.
            SDL_TLSCleanup();
            return;
        }
        const std::string path = std::move(toDecode_.front());
        toDecode_.pop_front();
        decoding_.insert(path);
        lock.unlock();
        Result result;
        result.chunk = decode(path, result.why);
        lock.lock();
        decoding_.erase(path);
        decoded_[path] = std::move(result);
        finished_.notify_all();
    }
}

}  // namespace engine
