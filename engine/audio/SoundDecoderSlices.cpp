// The sound decoder of a build without threads (the browser's): the same queue, but
// the decoding happens on the main thread, a slice of the queue each frame (a timer
// of the scheduler runs while anything is queued), so preloading spreads over frames.
#include "engine/audio/SoundDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

// Sounds are decoded each frame until this much of it has gone (at least one).
constexpr double kSliceSeconds = 0.008;
const char* const kSliceKey = "sound_decoder_slice";

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }

}  // namespace

SoundDecoder::~SoundDecoder() {
    stopping_ = true;
    scheduler().unschedule(kSliceKey, this);
    for (auto& [path, result] : decoded_) {
        if (result.chunk) Mix_FreeChunk(result.chunk);
    }
}

Mix_Chunk* SoundDecoder::decode(const std::string& fullPath, std::string& why) {
    // The stream is closed here, not by the mixer, which leaks it on files it cannot decode.
    SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) why = Mix_GetError();
    return chunk;
}

void SoundDecoder::enqueue(const std::string& fullPath) {
    toDecode_.push_back(fullPath);
    if (scheduler().isScheduled(kSliceKey, this)) return;
    scheduler().schedule([this](float) { workerLoop(); }, this, kSliceKey, 0, Scheduler::REPEAT_FOREVER, 0, false);
}

bool SoundDecoder::has(const std::string& fullPath) {
    return decoded_.count(fullPath) || std::find(toDecode_.begin(), toDecode_.end(), fullPath) != toDecode_.end();
}

Mix_Chunk* SoundDecoder::take(const std::string& fullPath, std::string& why) {
    if (const auto queued = std::find(toDecode_.begin(), toDecode_.end(), fullPath); queued != toDecode_.end()) {
        toDecode_.erase(queued);
        return decode(fullPath, why);
    }
    const auto done = decoded_.find(fullPath);
    if (done == decoded_.end()) return decode(fullPath, why);  // never enqueued: decoded here all the same
    Result result = std::move(done->second);
    decoded_.erase(done);
    why = std::move(result.why);
    return result.chunk;
}

// One frame's slice of the queue.
void SoundDecoder::workerLoop() {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!stopping_ && !toDecode_.empty()) {
        const std::string path = std::move(toDecode_.front());
        toDecode_.pop_front();
        Result result;
        result.chunk = decode(path, result.why);
        decoded_[path] = std::move(result);
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond >= kSliceSeconds) return;
    }
    scheduler().unschedule(kSliceKey, this);
}

}  // namespace engine
