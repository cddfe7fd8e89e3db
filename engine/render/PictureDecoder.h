#pragma once
// Decodes PNG files off the main thread for the texture cache: paths go in on the
// main thread, decoded pictures come out on it, the workers in between are this
// class's own (a few, so a launch's pictures decode side by side). Inside the engine
// only; the cache's callers never see the threads.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class PictureDecoder {
public:
    struct Decoded {
        std::string path;
        Image image;        // empty when the file could not be read
        std::string error;  // why, when it could not
    };

    PictureDecoder() = default;
    ~PictureDecoder();  // stops the workers; pictures not yet taken are dropped
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void enqueue(const std::string& path);
    // Everything decoded since the last call, in the order it finished.
    std::deque<Decoded> takeDecoded();
    // The picture of `path`, needed now: taken out of the queue and decoded here when
    // no worker has started on it, else waited for (a picture is decoded once).
    // `path` must have been enqueued and not yet taken.
    Decoded takeNow(const std::string& path);

    // The workers a decoder runs: one per spare core, at most kMostWorkers.
    static int workerCount();
    static constexpr int kMostWorkers = 3;

private:
    void workerLoop();
    static Decoded decode(std::string path);

    std::mutex mutex_;                  // guards the queues, the set and stopping_
    std::condition_variable wake_;      // workers: a path to decode, or stop
    std::condition_variable finished_;  // takeNow: a picture was decoded
    std::deque<std::string> toDecode_;
    std::set<std::string> decoding_;  // taken by a worker, not finished
    std::deque<Decoded> decoded_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;  // started by the first enqueue
};

}  // namespace engine
