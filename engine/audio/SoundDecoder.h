#pragma once
// Decodes sound files into mixer chunks on a thread of its own, so preloading a long
// sound (a music track played as an effect) never holds up a frame. Paths go in on
// the main thread; a chunk comes out on it when it is asked for, waited for if its
// decoding is under way, decoded on the spot if it has not started. Inside the audio
// engine only.
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

struct Mix_Chunk;

namespace engine {

class SoundDecoder {
public:
    SoundDecoder() = default;
    ~SoundDecoder();  // stops the worker and frees the chunks nobody took
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    void enqueue(const std::string& fullPath);
    // Queued, being decoded or decoded, and not taken yet.
    bool has(const std::string& fullPath);
    // The chunk of a path given to enqueue (null when it could not be decoded, with the
    // reason in `why`); the caller owns it from then on.
    Mix_Chunk* take(const std::string& fullPath, std::string& why);

    // The decoding itself, on whichever thread calls it.
    static Mix_Chunk* decode(const std::string& fullPath, std::string& why);

private:
    struct Result {
        Mix_Chunk* chunk = nullptr;
        std::string why;
    };
    void workerLoop();

    std::mutex mutex_;                  // guards everything below
    std::condition_variable wake_;      // the worker: a path to decode, or stop
    std::condition_variable finished_;  // take: a sound was decoded
    std::deque<std::string> toDecode_;
    std::set<std::string> decoding_;
    std::map<std::string, Result> decoded_;
    bool stopping_ = false;
    std::thread worker_;  // started by the first enqueue
};

}  // namespace engine
