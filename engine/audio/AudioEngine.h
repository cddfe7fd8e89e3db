#pragma once
// The engine's sound service: short effects, played many at once, and one background
// music track. Sounds are named like any asset ("Sounds_Android/OGG/dash.ogg") and
// found through FileUtils; a missing file plays nothing and is logged once.
//
// Effects return a handle that stays valid until the effect ends or is stopped; a
// stale handle (its effect over, its channel reused) stops nothing. Handle 0 means
// nothing was started.
//
// Values are clamped: volumes and gain to 0..1, pan to -1 (left) .. 1 (right), pitch
// to 0.25..4 (1 plays the sound as recorded; 2 an octave higher and twice as fast).
//
// Two backends: MixerAudioEngine (SDL_mixer, a real device) and SilentAudioEngine
// (no device; records every call so tests can check what played, in order).
#include <memory>
#include <string>

namespace engine {

using AudioHandle = int;
constexpr AudioHandle kNoAudio = 0;

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The process-wide engine. Until the runner installs one it is a silent engine.
    static AudioEngine& getInstance();
    // Replaces the process-wide engine (nullptr: back to a fresh silent one). The runner
    // drops its engine this way before shutting SDL down.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual const char* backendName() const = 0;

    virtual void preloadEffect(const std::string& name) = 0;
    virtual void unloadEffect(const std::string& name) = 0;
    virtual AudioHandle playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                   float gain = 1.0f) = 0;
    virtual void stopEffect(AudioHandle handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    virtual void preloadBackgroundMusic(const std::string& name) = 0;
    virtual void playBackgroundMusic(const std::string& name, bool loop = true) = 0;
    // Keeps the decoded track for the next play unless `releaseData`.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    // True while the track plays (started, not stopped, not paused, not over).
    virtual bool isBackgroundMusicPlaying() const = 0;
};

// A device-backed engine when `wantDevice` and a device opens; otherwise a silent one
// (after one log line saying why, when a device was wanted).
std::unique_ptr<AudioEngine> createAudioEngine(bool wantDevice);

namespace audio_limits {
float clampVolume(float volume);
float clampPan(float pan);
float clampPitch(float pitch);
}  // namespace audio_limits

}  // namespace engine
