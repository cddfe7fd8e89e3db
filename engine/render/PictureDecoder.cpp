/*
 * Runs a small pool of threads that move each path from toDecode_ through decoding_ to decoded_,
 * with one mutex guarding all three. The mutex is released while a file is decoded, so pictures
 * decode in parallel and the caller can queue or collect meanwhile.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker about to sleep cannot miss the wake-up, which would
        // leave join() waiting forever.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

int PictureDecoder::workerCount() {
    // hardware_concurrency() may return 0, which the clamp turns into 1 worker; 8 cores give 7,
    // capped at 3.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The main thread keeps a core of its own.
    return std::clamp(cores - 1, 1, kMostWorkers);
}

void PictureDecoder::enqueue(const std::string& path) {
    if (workers_.empty()) {
        for (int i = 0; i < workerCount(); ++i) workers_.emplace_back([this] { workerLoop(); });
    }
    {
        std::lock_guard lock(mutex_);
        toDecode_.push_back(path);
    }
    wake_.notify_one();
}

std::deque<PictureDecoder::Decoded> PictureDecoder::takeDecoded() {
    std::deque<Decoded> done;
    std::lock_guard lock(mutex_);
    done.swap(decoded_);
    return done;
}

PictureDecoder::Decoded PictureDecoder::takeNow(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (const auto queued = std::find(toDecode_.begin(), toDecode_.end(), path); queued != toDecode_.end()) {
        toDecode_.erase(queued);
        lock.unlock();
        return decode(path);
    }
    const auto isDone = [&] {
        return std::any_of(decoded_.begin(), decoded_.end(), [&](const Decoded& d) { return d.path == path; });
    };
    // A path no longer queued is either being decoded or done; this sleeps until it leaves
    // decoding_ or its result appears.
    finished_.wait(lock, [&] { return isDone() || !decoding_.count(path); });
    const auto done = std::find_if(decoded_.begin(), decoded_.end(), [&](const Decoded& d) { return d.path == path; });
    if (done == decoded_.end()) {
        lock.unlock();
        return decode(path);  // never enqueued: decoded here all the same
    }
    Decoded taken = std::move(*done);
    decoded_.erase(done);
    return taken;
}

PictureDecoder::Decoded PictureDecoder::decode(std::string path) {
    Decoded done;
    done.image = Image::loadFromFile(path, done.error);
    done.path = std::move(path);
    return done;
}

void PictureDecoder::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
        if (stopping_) {
            // What SDL keeps for this thread (its error text) goes with it.
            SDL_TLSCleanup();
            return;
        }
        std::string path = std::move(toDecode_.front());
        toDecode_.pop_front();
        decoding_.insert(path);
        lock.unlock();
        Decoded done = decode(path);
        lock.lock();
        // Both updates happen under one lock, so takeNow() never finds a finished picture in
        // neither place and decodes it again.
        decoding_.erase(path);
        decoded_.push_back(std::move(done));
        finished_.notify_all();
    }
}

}  // namespace engine
