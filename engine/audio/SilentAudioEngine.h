#pragma once
// The audio engine without a device: used headless, in tests, and when no device
// opens. It plays nothing but keeps the state a real engine would report (volumes,
// whether music plays) and records the commands, in order, so tests can check what
// the game asked to hear. Queries (getters) are not recorded. Only the newest
// kRecordedCalls or so are kept (the oldest half goes once there are that many), so a
// player without a sound card, or a bot playing for days, does not grow with them.
#include "engine/audio/AudioEngine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    std::string what;               // the method name, e.g. "playEffect"
    std::string name;               // the sound, for calls that name one
    AudioHandle handle = kNoAudio;  // returned by playEffect, given to stopEffect
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 0.0f;       // for the volume setters
    bool releaseData = false;  // for stopBackgroundMusic

    // One readable line, e.g. "playEffect Sounds_Android/OGG/dash.ogg loop=0 pitch=1 pan=0 gain=1 -> 3".
    std::string describe() const;
};

class SilentAudioEngine : public AudioEngine {
public:
    // Installs a fresh silent engine as the process-wide one and returns it.
    static SilentAudioEngine& install();

    static constexpr std::size_t kRecordedCalls = 16384;

    const char* backendName() const override { return "silent"; }

    void preloadEffect(const std::string& name) override;
    void unloadEffect(const std::string& name) override;
    AudioHandle playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(AudioHandle handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void preloadBackgroundMusic(const std::string& name) override;
    void playBackgroundMusic(const std::string& name, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<std::string> describeCalls() const;
    void clearCalls() { calls_.clear(); }

    // The track last started (kept after stop, as a real engine keeps its data).
    const std::string& backgroundMusicName() const { return musicName_; }
    bool effectsPaused() const { return effectsPaused_; }

private:
    AudioCall& record(const char* what, const std::string& name = {});

    std::vector<AudioCall> calls_;
    AudioHandle lastHandle_ = kNoAudio;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    std::string musicName_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
};

}  // namespace engine
