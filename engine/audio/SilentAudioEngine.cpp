/*
 * Stands in for a sound device by appending one AudioCall per command to a list and updating a few
 * state fields. Commands go through record(), which makes room, adds an entry with default values
 * and hands it back for the caller to fill in. Volumes, pitch, pan and gain are clamped before
 * they are stored, so the list shows the values in effect rather than those asked for.
 */
#include "engine/audio/SilentAudioEngine.h"

#include <cstdio>

namespace engine {

std::string AudioCall::describe() const {
    char buffer[160];
    std::string line = what;
    if (!name.empty()) line += " " + name;
    if (what == "playEffect") {
        // The buffer holds numbers only; the name, which may be of any length, goes straight into
        // the string.
        std::snprintf(buffer, sizeof buffer, " loop=%d pitch=%g pan=%g gain=%g -> %d", loop ? 1 : 0, pitch, pan, gain,
                      handle);
        line += buffer;
    } else if (what == "stopEffect") {
        line += " " + std::to_string(handle);
    } else if (what == "playBackgroundMusic") {
        line += loop ? " loop=1" : " loop=0";
    } else if (what == "stopBackgroundMusic") {
        line += releaseData ? " release=1" : " release=0";
    } else if (what == "setEffectsVolume" || what == "setBackgroundMusicVolume") {
        std::snprintf(buffer, sizeof buffer, " %g", volume);
        line += buffer;
    }
    return line;
}

// The reference is taken before the move and stays good after it, since only the ownership changes
// hands. It dangles once another engine is installed.
SilentAudioEngine& SilentAudioEngine::install() {
    auto engine = std::make_unique<SilentAudioEngine>();
    SilentAudioEngine& installed = *engine;
    AudioEngine::setInstance(std::move(engine));
    return installed;
}

AudioCall& SilentAudioEngine::record(const char* what, const std::string& name) {
    // Dropping half at once keeps the shifting rare: at 16384 entries the oldest 8192 go, and the
    // next 8192 calls append without erasing. Indexes into calls() shift when this happens.
    if (calls_.size() >= kRecordedCalls) calls_.erase(calls_.begin(), calls_.begin() + kRecordedCalls / 2);
    // The returned reference is good only until the next record(), which may move or erase
    // entries.
    AudioCall& call = calls_.emplace_back();
    call.what = what;
    call.name = name;
    return call;
}

std::vector<std::string> SilentAudioEngine::describeCalls() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const AudioCall& call : calls_) lines.push_back(call.describe());
    return lines;
}

void SilentAudioEngine::preloadEffect(const std::string& name) { record("preloadEffect", name); }

void SilentAudioEngine::unloadEffect(const std::string& name) { record("unloadEffect", name); }

AudioHandle SilentAudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    AudioCall& call = record("playEffect", name);
    call.loop = loop;
    call.pitch = audio_limits::clampPitch(pitch);
    call.pan = audio_limits::clampPan(pan);
    call.gain = audio_limits::clampVolume(gain);
    // Incremented before use, so the first handle is 1 and kNoAudio (0) is never the first one
    // given out.
    call.handle = ++lastHandle_;
    return call.handle;
}

// The handle is recorded unchecked, so a stale or unknown one shows up in the list too.
void SilentAudioEngine::stopEffect(AudioHandle handle) { record("stopEffect").handle = handle; }

void SilentAudioEngine::stopAllEffects() { record("stopAllEffects"); }

void SilentAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    effectsPaused_ = true;
}

void SilentAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    effectsPaused_ = false;
}

void SilentAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = audio_limits::clampVolume(volume);
    record("setEffectsVolume").volume = effectsVolume_;
}

void SilentAudioEngine::preloadBackgroundMusic(const std::string& name) { record("preloadBackgroundMusic", name); }

void SilentAudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    record("playBackgroundMusic", name).loop = loop;
    musicName_ = name;
    musicPlaying_ = true;
    // Starting a track ends an earlier pause, so the music counts as playing at once. No time
    // passes here: even an unlooped track counts as playing until it is stopped or paused.
    musicPaused_ = false;
}

void SilentAudioEngine::stopBackgroundMusic(bool releaseData) {
    record("stopBackgroundMusic").releaseData = releaseData;
    musicPlaying_ = false;
    musicPaused_ = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // A pause with no track started is recorded but changes no state.
    if (musicPlaying_) musicPaused_ = true;
}

void SilentAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    // Clears the pause alone, so resuming after a stop does not bring the music back.
    musicPaused_ = false;
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = audio_limits::clampVolume(volume);
    record("setBackgroundMusicVolume").volume = musicVolume_;
}

}  // namespace engine
