/*
 * Plays an effect by resolving its name to a full path, fetching the decoded chunk, swapping in a
 * pitched copy where asked and starting it on a free channel. channelHandles_ and channelGains_
 * are indexed by mixer channel and must grow together with the channel pool. Music goes its own
 * way, with one loaded track at a time. Channels are halted before the chunks they play are freed,
 * and the chunks are freed before the device closes.
 */
#include "engine/audio/MixerAudioEngine.h"

#include "engine/audio/PitchResampler.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"
#include "engine/files/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kFirstChannelCount = 16;
constexpr int kMostChannels = 256;
}  // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::open(std::string& why) {
    bool opened = false;
    {
        // A machine without a sound card makes the sound system print its own lines;
        // the caller says it once, plainly.
        const QuietStderr quiet;
        // Floating point: sounds that add up past full scale are kept whole until the
        // limiter at the end of the mix turns them down (16-bit mixing would clip them).
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_F32SYS, 2, 1024) == 0;
    }
    if (!opened) {
        // Copied before the next SDL call can change the error text.
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Not fatal: the engine still opens, and files in other formats can play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        log("AudioEngine: this SDL_mixer cannot decode OGG (%s)", Mix_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may not run at the values asked for. The limiter's release speed, the frame size
    // and the choice to resample all depend on the real ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioEngine>(new MixerAudioEngine(frequency, format, channels));
}

MixerAudioEngine::MixerAudioEngine(int frequency, unsigned short format, int channels)
    : deviceFormat_(format), deviceChannels_(channels), limiter_(frequency) {
    const int count = Mix_AllocateChannels(kFirstChannelCount);
    channelHandles_.assign(static_cast<size_t>(count), kNoAudio);
    channelGains_.assign(static_cast<size_t>(count), 1.0f);
    if (deviceFormat_ == AUDIO_F32SYS) {
        // The hook holds a bare pointer to this object, so the object must stay at its address
        // until the destructor takes the hook away. The limiter is already built at this point.
        Mix_SetPostMix(&MixerAudioEngine::limitMix, this);
    } else {
        log("AudioEngine: the mixer does not mix in floating point; sounds together may clip");
    }
}

// On the audio thread, after every channel and the music are mixed in: only the
// limiter's own state is touched here.
void MixerAudioEngine::limitMix(void* engine, Uint8* stream, int bytes) {
    auto* self = static_cast<MixerAudioEngine*>(engine);
    // With two channels a frame is 8 bytes, so 8192 bytes make 1024 frames. The lower bound of 1
    // keeps the division below from dividing by zero.
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(std::max(self->deviceChannels_, 1));
    self->limiter_.process(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / frameBytes,
                           self->deviceChannels_);
}

MixerAudioEngine::~MixerAudioEngine() {
    decoder_.reset();
    // Removed before the members are destroyed, or the audio thread could call into a limiter that
    // is gone.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    releaseMusic();
    for (auto& [key, copy] : pitched_) Mix_FreeChunk(copy.chunk);
    for (auto& [path, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioEngine::resolve(const std::string& name) {
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    // insert reports true only the first time a name goes in, which keeps a sound asked for every
    // frame from filling the log.
    if (full.empty() && reportedMissing_.insert(name).second) {
        log("AudioEngine: no sound file \"%s\"; it plays nothing", name.c_str());
    }
    return full;
}

Mix_Chunk* MixerAudioEngine::loadChunk(const std::string& fullPath) {
    if (const auto cached = chunks_.find(fullPath); cached != chunks_.end()) return cached->second;
    std::string why;
    // A preloaded file is taken from the decoder, which may mean waiting for it; any other is
    // decoded here, on the calling thread.
    Mix_Chunk* chunk = decoder_->has(fullPath) ? decoder_->take(fullPath, why) : SoundDecoder::decode(fullPath, why);
    if (!chunk) log("AudioEngine: cannot decode %s: %s", fullPath.c_str(), why.c_str());
    chunks_.emplace(fullPath, chunk);  // a file that failed once is not decoded again
    return chunk;
}

Mix_Chunk* MixerAudioEngine::pitchedChunk(const std::string& fullPath, Mix_Chunk* original, float pitch) {
    // Pitch is rounded to a whole number of hundredths and the copy is made from the rounded
    // value, so near pitches share one copy: 1.004 becomes 100 and plays the original, 1.5 becomes
    // 150.
    const auto key = std::make_pair(fullPath, static_cast<int>(std::lround(pitch * 100.0f)));
    if (key.second == 100) return original;
    if (const auto cached = pitched_.find(key); cached != pitched_.end()) return cached->second.chunk;
    if (deviceFormat_ != AUDIO_F32SYS || deviceChannels_ <= 0) {
        // The prefix keeps this notice apart from the missing file names held in the same set.
        if (reportedMissing_.insert("pitch:" + fullPath).second) {
            log("AudioEngine: the mixer does not mix float samples; %s plays at its own pitch", fullPath.c_str());
        }
        return original;
    }
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(deviceChannels_);
    PitchedCopy& copy = pitched_[key];
    copy.samples = resampleForPitch(reinterpret_cast<const float*>(original->abuf), original->alen / frameBytes,
                                    deviceChannels_, key.second / 100.0f);
    // The chunk points into copy.samples without owning them, so that vector must not be resized
    // or freed while the chunk lives. Later insertions into the map do not move it.
    copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                   static_cast<Uint32>(copy.samples.size() * sizeof(float)));
    if (!copy.chunk) {
        // Dropped so that no null chunk is left in the cache; the next play at this pitch tries
        // again.
        pitched_.erase(key);
        return original;
    }
    return copy.chunk;
}

void MixerAudioEngine::preloadEffect(const std::string& name) {
    // Decoded on the decoder's thread; the first play takes it (waiting if need be).
    const std::string full = resolve(name);
    if (full.empty() || chunks_.count(full) || decoder_->has(full)) return;
    decoder_->enqueue(full);
}

void MixerAudioEngine::unloadEffect(const std::string& name) {
    // Looked up directly rather than through resolve, so unloading a missing sound logs nothing.
    const std::string full = FileUtils::getInstance().fullPathForFilename(name);
    if (!chunks_.count(full) && decoder_->has(full)) loadChunk(full);  // still on its way: taken, then freed
    const auto found = chunks_.find(full);
    if (found == chunks_.end()) return;
    const int channelCount = static_cast<int>(channelHandles_.size());
    // Pitched copies go as well as the original. Erasing one frees the samples its chunk plays
    // from, so its channels are halted first.
    for (auto copy = pitched_.begin(); copy != pitched_.end();) {
        if (copy->first.first != full) {
            ++copy;
            continue;
        }
        for (int channel = 0; channel < channelCount; ++channel) {
            if (Mix_GetChunk(channel) == copy->second.chunk) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(copy->second.chunk);
        copy = pitched_.erase(copy);
    }
    if (found->second) {
        for (int channel = 0; channel < channelCount; ++channel) {
            if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(found->second);
    }
    chunks_.erase(found);
}

// Finds an idle channel, or doubles the pool and returns the first new one: with 16 busy it grows
// to 32 and returns 16. At 256, or when the pool cannot grow, it returns -1. Paused channels count
// as busy, so a paused effect is not overwritten.
int MixerAudioEngine::freeChannel() {
    const int count = static_cast<int>(channelHandles_.size());
    for (int channel = 0; channel < count; ++channel) {
        if (!Mix_Playing(channel)) return channel;
    }
    if (count >= kMostChannels) return -1;
    const int grown = Mix_AllocateChannels(count * 2);
    channelHandles_.resize(static_cast<size_t>(grown), kNoAudio);
    channelGains_.resize(static_cast<size_t>(grown), 1.0f);
    return grown > count ? count : -1;
}

// A handle stays in its slot after the effect ends by itself, so finding it is not enough: the
// channel must still be playing. Once the slot is reused, the old handle is no longer found.
int MixerAudioEngine::channelOf(AudioHandle handle) const {
    if (handle == kNoAudio) return -1;
    const auto found = std::find(channelHandles_.begin(), channelHandles_.end(), handle);
    if (found == channelHandles_.end()) return -1;
    const int channel = static_cast<int>(found - channelHandles_.begin());
    return Mix_Playing(channel) ? channel : -1;
}

void MixerAudioEngine::applyChannelVolume(int channel) {
    // The effect's own gain and the shared volume multiply: 0.5 and 0.5 give 0.25, which is 32 of
    // the mixer's 128.
    const float level = channelGains_[static_cast<size_t>(channel)] * effectsVolume_;
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

AudioHandle MixerAudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    const std::string full = resolve(name);
    if (full.empty()) return kNoAudio;
    Mix_Chunk* chunk = loadChunk(full);
    if (!chunk) return kNoAudio;
    chunk = pitchedChunk(full, chunk, audio_limits::clampPitch(pitch));

    const int channel = freeChannel();
    if (channel < 0) return kNoAudio;  // every channel busy: this sound is dropped
    if (++lastHandle_ <= kNoAudio) lastHandle_ = 1;
    const auto slot = static_cast<size_t>(channel);
    channelHandles_[slot] = lastHandle_;
    channelGains_[slot] = audio_limits::clampVolume(gain);
    // Volume and panning are set before the sound starts, so it does not begin with what the
    // channel's last effect left behind.
    applyChannelVolume(channel);
    const float side = audio_limits::clampPan(pan);
    // Panning only turns down the far side: at 0 both sides get 255, at 0.5 the left gets 128 and
    // the right stays at 255.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - side))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + side))));
    // For effects the number counts repeats: 0 plays once, -1 repeats without end.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play %s: %s", full.c_str(), Mix_GetError());
        channelHandles_[slot] = kNoAudio;
        return kNoAudio;
    }
    return lastHandle_;
}

bool MixerAudioEngine::isEffectPlaying(AudioHandle handle) const { return channelOf(handle) >= 0; }

void MixerAudioEngine::stopEffect(AudioHandle handle) {
    const int channel = channelOf(handle);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelHandles_[static_cast<size_t>(channel)] = kNoAudio;
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelHandles_.begin(), channelHandles_.end(), kNoAudio);
}

void MixerAudioEngine::pauseAllEffects() { Mix_Pause(-1); }

void MixerAudioEngine::resumeAllEffects() { Mix_Resume(-1); }

void MixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = audio_limits::clampVolume(volume);
    // Reaches effects already sounding; each keeps its own gain, so their balance stays the same.
    for (int channel = 0; channel < static_cast<int>(channelHandles_.size()); ++channel) applyChannelVolume(channel);
}

bool MixerAudioEngine::loadMusic(const std::string& fullPath) {
    // Makes a preload followed by a play of the same track load it once.
    if (music_ && fullPath == musicPath_) return true;
    // The old track goes before the new one is tried, so a file that fails to load still ends the
    // music that was playing.
    releaseMusic();
    music_ = Mix_LoadMUS(fullPath.c_str());
    if (!music_) {
        log("AudioEngine: cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
        return false;
    }
    musicPath_ = fullPath;
    return true;
}

void MixerAudioEngine::releaseMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

void MixerAudioEngine::preloadBackgroundMusic(const std::string& name) {
    const std::string full = resolve(name);
    if (!full.empty()) loadMusic(full);
}

void MixerAudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    const std::string full = resolve(name);
    if (full.empty() || !loadMusic(full)) return;
    Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
    // Unlike effects, music counts plays, so 1 is once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play %s: %s", full.c_str(), Mix_GetError());
    }
}

void MixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData) releaseMusic();
}

void MixerAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }

void MixerAudioEngine::resumeBackgroundMusic() { Mix_ResumeMusic(); }

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = audio_limits::clampVolume(volume);
    Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

// The mixer reports paused music as playing, hence the second test.
bool MixerAudioEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

}  // namespace engine
