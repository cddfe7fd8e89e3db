#include "engine/render/PictureDecoder.h"

namespace engine {

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PictureDecoder::enqueue(const std::string& path) {
    if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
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

void PictureDecoder::workerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !toDecode_.empty(); });
        if (stopping_) return;
        std::string path = std::move(toDecode_.front());
        toDecode_.pop_front();
        lock.unlock();
        std::string error;
        Image image = Image::loadFromFile(path, error);
        lock.lock();
        decoded_.push_back({std::move(path), std::move(image), std::move(error)});
    }
}

}  // namespace engine
