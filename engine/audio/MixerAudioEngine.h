#pragma once
// The audio engine on a real device, through SDL_mixer: OGG (and WAV) effects mixed
// on a pool of channels that grows when all are busy, and one streamed music track.
// Preloaded effects decode on a thread of their own (SoundDecoder), so a long one
// never holds up a frame; decoded effects are cached by full path; a pitched effect is resampled once per
// distinct pitch (to 1/100) and cached too. Everything is mixed in floating point and
// the mix passes a PeakLimiter before the device gets it, so sounds starting together
// never clip. Destroy it before SDL_Quit.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoundDecoder.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioEngine : public AudioEngine {
public:
    // Opens the default device; null (and `why`) when it cannot.
    static std::unique_ptr<MixerAudioEngine> open(std::string& why);
    ~MixerAudioEngine() override;

    const char* backendName() const override { return "sdl_mixer"; }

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
    bool isBackgroundMusicPlaying() const override;

    // Whether the effect of `handle` is still sounding (paused counts as sounding).
    bool isEffectPlaying(AudioHandle handle) const;
    // How many distinct pitched copies are cached (for tests).
    size_t pitchedCopyCount() const { return pitched_.size(); }

private:
    struct PitchedCopy {
        std::vector<float> samples;
        Mix_Chunk* chunk = nullptr;
    };

    MixerAudioEngine(int frequency, unsigned short format, int channels);

    // The full path of a sound, or "" after logging (once per name) that it is missing.
    std::string resolve(const std::string& name);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    Mix_Chunk* pitchedChunk(const std::string& fullPath, Mix_Chunk* original, float pitch);
    bool loadMusic(const std::string& fullPath);
    void releaseMusic();
    int channelOf(AudioHandle handle) const;
    int freeChannel();
    void applyChannelVolume(int channel);
    // SDL_mixer's post-mix hook: the limiter over the whole mix.
    static void limitMix(void* engine, unsigned char* stream, int bytes);

    unsigned short deviceFormat_;
    int deviceChannels_;
    PeakLimiter limiter_;  // used on the audio thread only
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    // Stopped (freeing what nobody took) first thing in the destructor, before the
    // device closes.
    std::unique_ptr<SoundDecoder> decoder_ = std::make_unique<SoundDecoder>();
    std::map<std::pair<std::string, int>, PitchedCopy> pitched_;
    std::set<std::string> reportedMissing_;
    std::vector<AudioHandle> channelHandles_;
    std::vector<float> channelGains_;
    AudioHandle lastHandle_ = kNoAudio;
    float effectsVolume_ = 1.0f;

    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
