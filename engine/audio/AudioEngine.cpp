/*
 * Owns the process-wide engine through one pointer and picks the backend to build. An empty
 * pointer is filled with a silent engine at the next getInstance; setInstance destroys the engine
 * it replaces, so references taken earlier must not be used after it.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerAudioEngine.h"
#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::unique_ptr<AudioEngine>& sharedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// std::clamp would let NaN through. Infinities take the fallback too, so a volume of minus
// infinity becomes 1, not 0.
float clampOr(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    auto& engine = sharedEngine();
    if (!engine) engine = std::make_unique<SilentAudioEngine>();
    return *engine;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) { sharedEngine() = std::move(engine); }

std::unique_ptr<AudioEngine> createAudioEngine(bool wantDevice) {
    if (wantDevice) {
        std::string why;
        if (auto mixer = MixerAudioEngine::open(why)) return mixer;
        log("Sound is off: no sound device could be opened (%s)", why.c_str());
    }
    return std::make_unique<SilentAudioEngine>();
}

namespace audio_limits {
float clampVolume(float volume) { return clampOr(volume, 0.0f, 1.0f, 1.0f); }
float clampPan(float pan) { return clampOr(pan, -1.0f, 1.0f, 0.0f); }
float clampPitch(float pitch) { return clampOr(pitch, 0.25f, 4.0f, 1.0f); }
}  // namespace audio_limits

}  // namespace engine
