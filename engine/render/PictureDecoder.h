#pragma once
// Decodes PNG files off the main thread for the texture cache: paths go in on the
// main thread, decoded pictures come out on it, the worker in between is this class's
// own. Inside the engine only; the cache's callers never see the thread.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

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
    ~PictureDecoder();  // stops the worker; pictures not yet taken are dropped
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    void enqueue(const std::string& path);
    // Everything decoded since the last call, in the order it finished.
    std::deque<Decoded> takeDecoded();

private:
    void workerLoop();

    std::mutex mutex_;  // guards the queues and stopping_
    std::condition_variable wake_;
    std::deque<std::string> toDecode_;
    std::deque<Decoded> decoded_;
    bool stopping_ = false;
    std::thread worker_;  // started by the first enqueue
};

}  // namespace engine
