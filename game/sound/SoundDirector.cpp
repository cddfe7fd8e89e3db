#include "game/sound/SoundDirector.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"

namespace {

constexpr const char* kEffects = "gamesoundEffects";
constexpr const char* kMusic = "gamemusic";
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
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(sharedDirector().get());
    }
    sharedDirector().reset();
}

SoundDirector::SoundDirector() {
    preloadCache();
    refreshSounEffectsState();
    refreshBgMusic();
}

std::string SoundDirector::fullSoundPath(const std::string& name) { return "Sounds_Android/OGG/" + name + ".ogg"; }

void SoundDirector::playSound(gSound sound) { audio().playEffect(pathOf(sound), false, 1.0f, 0.0f, 1.0f); }

void SoundDirector::playBuildUpSound(SOUNDS_BUILD_UP_TYPE type) {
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
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { buildUpFinishedPlayed_ = false; }, this,
                                                              "buildUpFinished", 1.0f, 1, 0.0f, false);
}

void SoundDirector::playFlyingSound() { flyingEffect_ = audio().playEffect(pathOf(SOUND_PIKE_FLYING), true); }

void SoundDirector::stopFlyingSound() {
    audio().stopEffect(flyingEffect_);
    flyingEffect_ = engine::kNoAudio;
}

void SoundDirector::playFanSounds() { playSound(SOUND_BETWEEN_TRACK_FANS); }

void SoundDirector::playPerfectDashSound(int n) {
    static constexpr gSound kLadder[] = {SOUND_PERFECT_DASH_1, SOUND_PERFECT_DASH_2, SOUND_PERFECT_DASH_3,
                                         SOUND_PERFECT_DASH_4, SOUND_PERFECT_DASH_5, SOUND_PERFECT_DASH_6,
                                         SOUND_PERFECT_DASH_7, SOUND_PERFECT_DASH_8};
    playSound(n >= 0 && n < 8 ? kLadder[n] : SOUND_PERFECT_DASH_9);
}

void SoundDirector::playMenuMusic() { audio().playBackgroundMusic(pathOf(SOUND_MENU_MUSIC), true); }
void SoundDirector::playGoldRushMusic() { audio().playBackgroundMusic(pathOf(SOUND_GOLDRUSH_MUSIC), true); }
void SoundDirector::stopMenuMusic() { audio().stopBackgroundMusic(false); }
void SoundDirector::stopGoldRushMusic() { audio().stopBackgroundMusic(false); }

void SoundDirector::preload() {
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
    for (gSound sound : kPreloaded) audio().preloadEffect(pathOf(sound));
}

int SoundDirector::setting(const char* member) const {
    // A missing or odd member counts as on, like the default file.
    if (!settings_.IsObject()) return 1;
    const auto found = settings_.FindMember(member);
    return found != settings_.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 1;
}

bool SoundDirector::musicIsEnabled() const { return setting(kMusic) != 0; }
int SoundDirector::soundEffectsAreEnabled() const { return setting(kEffects); }

void SoundDirector::refreshBgMusic() { audio().setBackgroundMusicVolume(musicIsEnabled() ? kMusicVolume : 0.0f); }
void SoundDirector::refreshSounEffectsState() { audio().setEffectsVolume(soundEffectsAreEnabled() == 1 ? 1.0f : 0.0f); }

void SoundDirector::storeSetting(const char* member, int value) {
    if (!settings_.IsObject()) settings_.SetObject();
    // Removed and added again, so the member written last comes last in the file.
    settings_.RemoveMember(member);
    settings_.AddMember(rapidjson::StringRef(member), value, settings_.GetAllocator());
    saveChangesToCache();
}

void SoundDirector::setBacgroundMusicOn(int on) {
    storeSetting(kMusic, on);
    audio().setBackgroundMusicVolume(on ? kMusicVolume : 0.0f);
}

void SoundDirector::setSoundEffectsOn(int on) {
    storeSetting(kEffects, on);
    refreshSounEffectsState();
}

void SoundDirector::toggleMusicAndEffects() {
    const int on = musicIsEnabled() ? 0 : 1;
    setSoundEffectsOn(on);
    setBacgroundMusicOn(on);
}

std::string SoundDirector::cachePath() const {
    return engine::FileUtils::getInstance().getWritablePath() + cacheFileName();
}

void SoundDirector::saveChangesToCache() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    settings_.Accept(writer);
    engine::FileUtils::getInstance().writeStringToFile(std::string_view(buffer.GetString(), buffer.GetSize()),
                                                       cachePath());
}

void SoundDirector::createDefaultCache() {
    settings_.SetObject();
    settings_.AddMember(rapidjson::StringRef(kEffects), 1, settings_.GetAllocator());
    settings_.AddMember(rapidjson::StringRef(kMusic), 1, settings_.GetAllocator());
    saveChangesToCache();
}

void SoundDirector::preloadCache() {
    auto& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(cachePath())) createDefaultCache();
    const std::string text = files.getStringFromFile(cachePath());
    settings_.Parse(text.c_str(), text.size());
    if (settings_.HasParseError() || !settings_.IsObject()) {
        engine::log("invalida data");
        settings_.SetObject();
    }
}
