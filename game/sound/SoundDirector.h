#pragma once
// The one place that turns a sound id into a file and plays it. It also owns the
// player's two switches, music and effects, kept in "gameSoundSettings.json" in the
// writable directory. Turning sound off only sets the volumes to 0: effects and
// music keep running silently.
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/RefPtr.h"
#include "game/sound/SoundIds.h"
#include "game/sound/SoundSettingsFile.h"

class SoundDirector {
public:
    static std::shared_ptr<SoundDirector> getInstance();
    // For tests: forget the shared director so the next getInstance() starts afresh.
    static void resetForTests();

    static std::string fullSoundPath(const std::string& name);
    static const char* cacheFileName() { return SoundSettingsFile::kFileName; }

    void playSound(gSound sound);
    void playBuildUpSound(SOUNDS_BUILD_UP_TYPE type);
    void stopBuildUpSound();
    // At most once a second.
    void playBuildUpFinishedSound();
    void playFlyingSound();
    void stopFlyingSound();
    void playFanSounds();
    // The note of the n-th perfect tap in a row (0-based), rising to the ninth.
    void playPerfectDashSound(int n);
    void playMenuMusic();
    void playGoldRushMusic();
    void stopMenuMusic();
    void stopGoldRushMusic();
    void preload();
    // What preload() loads, in order, and one of them at a time (for spreading the
    // loading over frames).
    static std::span<const gSound> preloadedSounds();
    void preloadSound(gSound sound);

    bool musicIsEnabled() const;
    int soundEffectsAreEnabled() const;
    void refreshBgMusic();
    void refreshSounEffectsState();
    void setBacgroundMusicOn(int on);
    void setSoundEffectsOn(int on);
    // The music button: both switches follow the music switch, flipped.
    void toggleMusicAndEffects();

    void saveChangesToCache();
    void createDefaultCache();
    void preloadCache();

private:
    SoundDirector();
    engine::RefPtr<SoundSettingsFile> settings_;
    engine::AudioHandle buildUpEffect_ = engine::kNoAudio;
    bool buildUpPlaying_ = false;
    bool buildUpFinishedPlayed_ = false;
    engine::AudioHandle flyingEffect_ = engine::kNoAudio;
};
