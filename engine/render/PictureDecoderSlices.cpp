// The picture decoder of a build without threads (the browser's): the same queue, but
// the decoding happens on the main thread, a slice of the queue each time the cache
// asks for what is done (once a frame), so a launch's pictures spread over frames
// instead of holding one up.
#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Pictures are decoded until this much of a frame has gone (at least one a call).
constexpr double kSliceSeconds = 0.008;

}  // namespace

// Pictures not yet taken are dropped.
PictureDecoder::~PictureDecoder() { stopping_ = true; }

int PictureDecoder::workerCount() { return 0; }

void PictureDecoder::enqueue(const std::string& path) { toDecode_.push_back(path); }

std::deque<PictureDecoder::Decoded> PictureDecoder::takeDecoded() {
    std::deque<Decoded> done;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!stopping_ && !toDecode_.empty()) {
        std::string path = std::move(toDecode_.front());
        toDecode_.pop_front();
        done.push_back(decode(std::move(path)));
        if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond >= kSliceSeconds) break;
    }
    return done;
}

PictureDecoder::Decoded PictureDecoder::takeNow(const std::string& path) {
    if (const auto queued = std::find(toDecode_.begin(), toDecode_.end(), path); queued != toDecode_.end()) {
        toDecode_.erase(queued);
    }
    return decode(path);
}

PictureDecoder::Decoded PictureDecoder::decode(std::string path) {
    Decoded done;
    done.image = Image::loadFromFile(path, done.error);
    done.path = std::move(path);
    return done;
}

void PictureDecoder::workerLoop() {}

}  // namespace engine
