/*
 * Plays effects and music through the audio engine and applies the player's two sound switches as
 * volumes. A sound id goes through gSoundName and fullSoundPath to become a file path. The
 * switches sit in settings_, which the constructor loads before it sets the volumes; the setters
 * save a change and adjust the volume at once. The build-up and flying sounds keep their handles
 * so they can be stopped later, while other effects are started and forgotten.
 */
#include "game/sound/SoundDirector.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Singletons.h"

namespace {

constexpr const char* kEffects = SoundSettingsFile::kEffects;
constexpr const char* kMusic = SoundSettingsFile::kMusic;
constexpr float kMusicVolume = 0.5f;

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

std::shared_ptr<SoundDirector>& sharedDirector() {
    static std::shared_ptr<SoundDirector> instance;
    return instance;
}

std::string pathOf(gSound sound) { return SoundDirector::fullSoundPath(gSoundName(sound)); }

}  // namespace

std::shared_ptr<SoundDirector> SoundDirector::getInstance() {
    auto& instance = sharedDirector();
    if (!instance) {
        instance.reset(new SoundDirector());
        engine::singletons::registerReset(&SoundDirector::resetForTests);
    }
    return instance;
}

void SoundDirector::resetForTests() {
    if (sharedDirector()) {
        // The callback scheduled by playBuildUpFinishedSound holds a plain pointer to the
        // director, so it has to be removed before the object is released.
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(sharedDirector().get());
    }
    sharedDirector().reset();
}

SoundDirector::SoundDirector() {
    // Loading comes first, because both refresh methods read through settings_, which is null
    // until then.
    preloadCache();
    refreshSounEffectsState();
    refreshBgMusic();
}

std::string SoundDirector::fullSoundPath(const std::string& name) { return "Sounds_Android/OGG/" + name + ".ogg"; }

void SoundDirector::playSound(gSound sound) { audio().playEffect(pathOf(sound), false, 1.0f, 0.0f, 1.0f); }

void SoundDirector::playBuildUpSound(SOUNDS_BUILD_UP_TYPE type) {
    // While the flag is set, a further call is ignored even if it asks for the other type. The
    // sound ending by itself does not clear the flag; only stopBuildUpSound does, so it must be
    // called before the next build-up.
    if (buildUpPlaying_) return;
    buildUpEffect_ = audio().playEffect(pathOf(type == 1 ? SOUND_BUILD_UP_SHORT : SOUND_BUILD_UP));
    buildUpPlaying_ = true;
}

void SoundDirector::stopBuildUpSound() {
    if (!buildUpPlaying_) return;
    audio().stopEffect(buildUpEffect_);
    buildUpEffect_ = engine::kNoAudio;
    buildUpPlaying_ = false;
}

void SoundDirector::playBuildUpFinishedSound() {
    if (buildUpFinishedPlayed_) return;
    buildUpFinishedPlayed_ = true;
    playSound(SOUND_BUILD_UP_FINISHED);
    // The scheduled callback lifts the block set above. Passing this as the target is what lets
    // resetForTests find and cancel it.
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { buildUpFinishedPlayed_ = false; }, this,
                                                              "buildUpFinished", 1.0f, 1, 0.0f, false);
}

// Loops until stopFlyingSound. Only one handle is kept, so each start needs its stop before the
// next start.
void SoundDirector::playFlyingSound() { flyingEffect_ = audio().playEffect(pathOf(SOUND_PIKE_FLYING), true); }

void SoundDirector::stopFlyingSound() {
    audio().stopEffect(flyingEffect_);
    flyingEffect_ = engine::kNoAudio;
}

void SoundDirector::playFanSounds() { playSound(SOUND_BETWEEN_TRACK_FANS); }

void SoundDirector::playPerfectDashSound(int n) {
    // A table is needed because the ids are not consecutive: the fifth note is id 21 and the sixth
    // is id 39.
    static constexpr gSound kLadder[] = {SOUND_PERFECT_DASH_1, SOUND_PERFECT_DASH_2, SOUND_PERFECT_DASH_3,
                                         SOUND_PERFECT_DASH_4, SOUND_PERFECT_DASH_5, SOUND_PERFECT_DASH_6,
                                         SOUND_PERFECT_DASH_7, SOUND_PERFECT_DASH_8};
    // An n of 0 plays the first note and 7 the eighth; 8 and above, and also negative values, play
    // the ninth.
    playSound(n >= 0 && n < 8 ? kLadder[n] : SOUND_PERFECT_DASH_9);
}

void SoundDirector::playMenuMusic() { audio().playBackgroundMusic(pathOf(SOUND_MENU_MUSIC), true); }
void SoundDirector::playGoldRushMusic() { audio().playBackgroundMusic(pathOf(SOUND_GOLDRUSH_MUSIC), true); }
// No track is named in the call, so this and stopGoldRushMusic do the same thing: they stop
// whatever background music is playing.
void SoundDirector::stopMenuMusic() { audio().stopBackgroundMusic(false); }
void SoundDirector::stopGoldRushMusic() { audio().stopBackgroundMusic(false); }

std::span<const gSound> SoundDirector::preloadedSounds() {
    // The array is static, so the returned span stays valid after the call. Sounds left out, such
    // as SOUND_BAG_IN and SOUND_SHARE, can still be played by id.
    static constexpr gSound kPreloaded[] = {
        SOUND_STEP1,
        SOUND_STEP2,
        SOUND_DASH,
        SOUND_BUILD_UP,
        SOUND_FALL_DOWN,
        SOUND_FALL_DOWN_FANS,
        SOUND_BETWEEN_TRACK_FANS,
        SOUND_PIKE_IN_GROUND,
        SOUND_PIKE_IN_GROUND2,
        SOUND_JUMP,
        SOUND_JUMP2,
        SOUND_JUMP3,
        SOUND_START_SHOT,
        SOUND_BUILD_UP_SHORT,
        SOUND_BUILD_UP_FINISHED,
        SOUND_PIKE_FLYING,
        SOUND_PERFECT_DASH_1,
        SOUND_PERFECT_DASH_2,
        SOUND_PERFECT_DASH_3,
        SOUND_PERFECT_DASH_4,
        SOUND_PERFECT_DASH_5,
        SOUND_JUMP3,
        SOUND_PERFECT_DASH_6,
        SOUND_PERFECT_DASH_7,
        SOUND_PERFECT_DASH_8,
        SOUND_PERFECT_DASH_9,
        SOUND_BUTTON_CLICK,
        SOUND_TAB1,
        SOUND_GIFT_IN,
        SOUND_GIFT_COLLECT,
        SOUND_COINS_COLLECT,
        SOUND_LONG_JUMP_SAND,
        SOUND_NEW_ITEM,
        SOUND_NEW_DISCIPLINE,
        SOUND_MENU_MUSIC,
        SOUND_COIN_PICK,
        SOUND_GOLDRUSH_MUSIC,
        SOUND_GOLD_RUSH_LINE_FILL,
        SOUND_GOLD_RUSH_ENABLED,
        SOUND_FANS_RECORD,
    };
    return kPreloaded;
}

void SoundDirector::preloadSound(gSound sound) { audio().preloadEffect(pathOf(sound)); }

void SoundDirector::preload() {
    for (gSound sound : preloadedSounds()) preloadSound(sound);
}

// Any stored value but 0 counts as on for music, while refreshSounEffectsState takes only 1 as on
// for effects. A stored 2 would give audible music and silent effects, so callers should pass 0 or
// 1.
bool SoundDirector::musicIsEnabled() const { return settings_->get(kMusic) != 0; }
int SoundDirector::soundEffectsAreEnabled() const { return settings_->get(kEffects); }

void SoundDirector::refreshBgMusic() { audio().setBackgroundMusicVolume(musicIsEnabled() ? kMusicVolume : 0.0f); }
void SoundDirector::refreshSounEffectsState() { audio().setEffectsVolume(soundEffectsAreEnabled() == 1 ? 1.0f : 0.0f); }

void SoundDirector::setBacgroundMusicOn(int on) {
    settings_->set(kMusic, on);
    audio().setBackgroundMusicVolume(on ? kMusicVolume : 0.0f);
}

void SoundDirector::setSoundEffectsOn(int on) {
    settings_->set(kEffects, on);
    refreshSounEffectsState();
}

void SoundDirector::toggleMusicAndEffects() {
    // Only the music switch is looked at: with music on and effects off, both end up off, and the
    // next call turns both on.
    const int on = musicIsEnabled() ? 0 : 1;
    setSoundEffectsOn(on);
    setBacgroundMusicOn(on);
}

void SoundDirector::saveChangesToCache() { settings_->save(); }

// Resets the stored switches only; the volumes follow when the two refresh methods are called.
void SoundDirector::createDefaultCache() { settings_->reset(); }

// A missing file is written with both switches on as it is read.
void SoundDirector::preloadCache() { settings_ = SoundSettingsFile::create(); }
