/*
 * Checks the audio engine that makes no sound but records the calls it gets, so that other tests
 * can compare them as text. Two tests install it as the shared AudioEngine instance, where calls
 * made through the general interface end up in its record. The tests of music state and of
 * clamping use a local object and leave the shared instance alone. Handles count up from 1 on a
 * newly installed engine, and the expected numbers depend on that.
 */
#include "engine/audio/SilentAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::AudioEngine;
using engine::SilentAudioEngine;

namespace {

// A game played for days without a sound card keeps only the newest calls.
TEST(SilentAudioEngine, KeepsTheNewestCallsOnly) {
    SilentAudioEngine& audio = SilentAudioEngine::install();
    // Five times the limit, so old calls must have been dropped by the end.
    for (std::size_t call = 0; call < 5 * SilentAudioEngine::kRecordedCalls; ++call) {
        audio.playEffect("Sounds_Android/OGG/dash.ogg", false, 1.0f, 0.0f, 1.0f);
    }
    EXPECT_LE(audio.calls().size(), SilentAudioEngine::kRecordedCalls);
    // The record may shrink to half the limit, which leaves the engine free to drop old calls in
    // batches instead of one at a time.
    EXPECT_GE(audio.calls().size(), SilentAudioEngine::kRecordedCalls / 2);
    // Handles go on counting when old calls are dropped: the last one equals the number of sounds
    // played, not the length of the record.
    EXPECT_EQ(audio.calls().back().handle, static_cast<engine::AudioHandle>(5 * SilentAudioEngine::kRecordedCalls));
    AudioEngine::setInstance(nullptr);
}

TEST(SilentAudioEngine, RecordsEveryCommandInOrder) {
    SilentAudioEngine& audio = SilentAudioEngine::install();
    AudioEngine& engine = AudioEngine::getInstance();
    // The calls below go through the general interface, so they are recorded only if it is this
    // same object.
    ASSERT_EQ(&engine, &audio);

    engine.preloadEffect("Sounds_Android/OGG/dash.ogg");
    // The arguments left out here show up in the expected text as loop=0, pitch=1, pan=0 and
    // gain=1. Music, by contrast, loops by default.
    const auto first = engine.playEffect("Sounds_Android/OGG/dash.ogg");
    const auto loop = engine.playEffect("Sounds_Android/OGG/pike_flying.ogg", true, 1.0f, -0.5f, 0.8f);
    engine.stopEffect(loop);
    engine.playBackgroundMusic("Sounds_Android/OGG/halvernG_menu.ogg");
    engine.setBackgroundMusicVolume(0.5f);
    engine.setEffectsVolume(0.0f);
    engine.pauseAllEffects();
    engine.stopBackgroundMusic();

    EXPECT_NE(first, engine::kNoAudio);
    EXPECT_NE(first, loop);
    // The number after the arrow is the handle returned, and "stopEffect 2" names the loop by it.
    // Preloading takes no number, so the first sound played gets 1.
    const std::vector<std::string> expected = {
        "preloadEffect Sounds_Android/OGG/dash.ogg",
        "playEffect Sounds_Android/OGG/dash.ogg loop=0 pitch=1 pan=0 gain=1 -> 1",
        "playEffect Sounds_Android/OGG/pike_flying.ogg loop=1 pitch=1 pan=-0.5 gain=0.8 -> 2",
        "stopEffect 2",
        "playBackgroundMusic Sounds_Android/OGG/halvernG_menu.ogg loop=1",
        "setBackgroundMusicVolume 0.5",
        "setEffectsVolume 0",
        "pauseAllEffects",
        "stopBackgroundMusic release=0",
    };
    EXPECT_EQ(audio.describeCalls(), expected);
    audio.clearCalls();
    EXPECT_TRUE(audio.calls().empty());
}

TEST(SilentAudioEngine, KeepsTheStateARealEngineReports) {
    SilentAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("music.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(false);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();  // resuming stopped music does not start it
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Stopping ends the playing state but keeps the name of the last track.
    EXPECT_EQ(audio.backgroundMusicName(), "music.ogg");

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.effectsPaused());
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.effectsPaused());
}

TEST(SilentAudioEngine, ClampsVolumesAndEffectParameters) {
    SilentAudioEngine audio;
    audio.setEffectsVolume(3.0f);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    // The volume is 0 before this call, so the 1 read back shows that a NaN gives full volume
    // rather than leaving the old value.
    audio.setBackgroundMusicVolume(std::nanf(""));
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);

    // Each argument is out of range: pitch 100 is cut to 4, pan 5 to 1, and gain -2 is raised to
    // 0.
    audio.playEffect("a.ogg", false, 100.0f, 5.0f, -2.0f);
    const engine::AudioCall& call = audio.calls().back();
    EXPECT_EQ(call.pitch, 4.0f);
    EXPECT_EQ(call.pan, 1.0f);
    EXPECT_EQ(call.gain, 0.0f);
}

// Covers both ways to end up silent: asking for an engine without a device, and using the shared
// instance when none has been set.
TEST(SilentAudioEngine, IsWhatTheEngineFallsBackToWithoutADevice) {
    EXPECT_STREQ(engine::createAudioEngine(false)->backendName(), "silent");
    AudioEngine::setInstance(nullptr);
    EXPECT_STREQ(AudioEngine::getInstance().backendName(), "silent");
}

}  // namespace
