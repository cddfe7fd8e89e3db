// Runs the SDL_mixer backend on SDL's dummy audio driver: nothing is heard, but the
// mixer decodes, mixes and tracks channels as on a real device.
#include "engine/audio/MixerAudioEngine.h"

#include "engine/files/FileUtils.h"
#include "tests/audio/SoundFixtures.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <stdlib.h>

using engine::MixerAudioEngine;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

class MixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::writeToneWav(assets.file("tone.wav"), 2.0f));
        ASSERT_TRUE(testing_support::writeToneOgg(assets.file("tone.ogg"), 2.0f));
        engine::FileUtils::getInstance().setResourceRoot(assets.path());
        std::string why;
        audio = MixerAudioEngine::open(why);
        if (!audio) GTEST_SKIP() << "no audio device, even the dummy one: " << why;
    }
    void TearDown() override {
        audio.reset();
        engine::FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
    }

    TempDir assets;
    std::unique_ptr<MixerAudioEngine> audio;
};

TEST_F(MixerAudioEngineTest, PlaysOggAndWavEffectsAndStopsThemByHandle) {
    const auto ogg = audio->playEffect("tone.ogg", true, 1.0f, 0.0f, 1.0f);
    const auto wav = audio->playEffect("tone.wav", true, 1.0f, -1.0f, 0.5f);
    ASSERT_NE(ogg, engine::kNoAudio);
    ASSERT_NE(wav, engine::kNoAudio);
    EXPECT_NE(ogg, wav);
    EXPECT_TRUE(audio->isEffectPlaying(ogg));
    EXPECT_TRUE(audio->isEffectPlaying(wav));

    audio->stopEffect(ogg);
    EXPECT_FALSE(audio->isEffectPlaying(ogg));
    EXPECT_TRUE(audio->isEffectPlaying(wav));

    // The freed channel is reused; the old handle must not stop the new sound.
    const auto next = audio->playEffect("tone.ogg", true, 1.0f, 0.0f, 1.0f);
    audio->stopEffect(ogg);
    EXPECT_TRUE(audio->isEffectPlaying(next));

    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(next));  // paused, not over
    audio->resumeAllEffects();
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(next));
    EXPECT_FALSE(audio->isEffectPlaying(wav));
}

TEST_F(MixerAudioEngineTest, MoreSoundsThanChannelsStillPlay) {
    std::vector<engine::AudioHandle> handles;
    for (int i = 0; i < 40; ++i) handles.push_back(audio->playEffect("tone.wav", true, 1.0f, 0.0f, 1.0f));
    for (const auto handle : handles) EXPECT_TRUE(audio->isEffectPlaying(handle));
}

TEST_F(MixerAudioEngineTest, EachDistinctPitchIsResampledOnce) {
    audio->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(audio->pitchedCopyCount(), 0u);
    const auto high = audio->playEffect("tone.wav", true, 1.5f, 0.0f, 1.0f);
    audio->playEffect("tone.wav", false, 1.5f, 0.0f, 1.0f);
    EXPECT_EQ(audio->pitchedCopyCount(), 1u);
    audio->playEffect("tone.wav", false, 0.8f, 0.0f, 1.0f);
    EXPECT_EQ(audio->pitchedCopyCount(), 2u);
    EXPECT_TRUE(audio->isEffectPlaying(high));

    audio->unloadEffect("tone.wav");
    EXPECT_EQ(audio->pitchedCopyCount(), 0u);
    EXPECT_FALSE(audio->isEffectPlaying(high));
}

TEST_F(MixerAudioEngineTest, AMissingOrBrokenFilePlaysNothingAndIsLoggedOnce) {
    std::ofstream(assets.file("broken.ogg")) << "not a sound";
    LogCapture log;
    EXPECT_EQ(audio->playEffect("Sounds_Android/OGG/none.ogg", false, 1, 0, 1), engine::kNoAudio);
    EXPECT_EQ(audio->playEffect("Sounds_Android/OGG/none.ogg", false, 1, 0, 1), engine::kNoAudio);
    audio->playBackgroundMusic("Sounds_Android/OGG/none.ogg", true);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(audio->playEffect("broken.ogg", false, 1, 0, 1), engine::kNoAudio);
    EXPECT_EQ(audio->playEffect("broken.ogg", false, 1, 0, 1), engine::kNoAudio);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

// Preloading hands the decoding to its own thread; whatever it is doing when the game
// plays, unloads or closes, each sound is decoded once and plays (or is said broken once).
TEST_F(MixerAudioEngineTest, PreloadedEffectsPlayAtOnceWhateverTheirDecodingIsDoing) {
    std::ofstream(assets.file("broken.ogg")) << "not a sound";
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(testing_support::writeToneOgg(assets.file("t" + std::to_string(i) + ".ogg"), 1.0f));
    LogCapture log;
    for (int i = 0; i < 6; ++i) audio->preloadEffect("t" + std::to_string(i) + ".ogg");
    audio->preloadEffect("broken.ogg");
    audio->preloadEffect("t0.ogg");  // twice: still one decoding
    for (int i = 5; i >= 0; --i)
        EXPECT_NE(audio->playEffect("t" + std::to_string(i) + ".ogg", false, 1, 0, 1), engine::kNoAudio) << i;
    EXPECT_EQ(audio->playEffect("broken.ogg", false, 1, 0, 1), engine::kNoAudio);
    EXPECT_EQ(log.lines.size(), 1u);
    audio->preloadEffect("tone.ogg");
    audio->unloadEffect("tone.ogg");  // taken off its thread, then freed
    audio->preloadEffect("tone.wav");
    audio.reset();  // closes with a decoding possibly still under way
}

TEST_F(MixerAudioEngineTest, MusicPlaysPausesResumesAndStops) {
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("tone.ogg", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("tone.wav", true);  // another track replaces the first
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.5f);
}

// The mix as a device hears it: SDL's disk audio driver writes every sample the mixer
// hands the device to a file.
class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(HALVERN_RES_DIR) + "/Sounds_Android/OGG/jump.ogg")) {
            GTEST_SKIP() << "sounds not built";
        }
        const char* old = getenv("SDL_AUDIODRIVER");
        savedDriver = old ? old : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.file("mix.raw").c_str(), 1);
        engine::FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
        std::string why;
        audio = MixerAudioEngine::open(why);
        if (!audio) GTEST_SKIP() << "no disk audio driver: " << why;
    }
    void TearDown() override {
        audio.reset();
        setenv("SDL_AUDIODRIVER", savedDriver.empty() ? "dummy" : savedDriver.c_str(), 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    // Lets the device take `seconds` of the mix, closes it and reads what it was given
    // (float samples, as the engine opens the device).
    std::vector<float> heard(float seconds) {
        SDL_Delay(static_cast<Uint32>(seconds * 1000));
        audio.reset();
        std::ifstream in(output.file("mix.raw"), std::ios::binary);
        std::vector<float> samples;
        float sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
        return samples;
    }

    TempDir output;
    std::string savedDriver;
    std::unique_ptr<MixerAudioEngine> audio;
};

// The sounds of a perfect hurdle jump start together, over the gold rush music: each is
// mastered close to full scale, and the mix must leave them room instead of clipping.
TEST_F(MixerOutputTest, SoundsStartingTogetherNeverClipTheMix) {
    audio->setBackgroundMusicVolume(0.5f);
    audio->playBackgroundMusic("Sounds_Android/OGG/goldrush_music.ogg", true);
    for (const char* name : {"jump", "perfect_dash_1", "dash", "coin_pick"}) {
        EXPECT_NE(audio->playEffect(std::string("Sounds_Android/OGG/") + name + ".ogg", false, 1, 0, 1),
                  engine::kNoAudio)
            << name;
    }
    const std::vector<float> samples = heard(0.8f);
    ASSERT_GT(samples.size(), 44100u);
    int clipped = 0;
    float loudest = 0;
    for (const float s : samples) {
        clipped += std::fabs(s) >= 1.0f;  // what a 16-bit device would cut off
        loudest = std::max(loudest, std::fabs(s));
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(loudest, 0.8f) << "the sounds keep their loudness";
}

TEST(AudioEngineChoice, ADeviceThatCannotOpenFallsBackToSilenceWithOneLine) {
    const char* old = getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    const auto engine = engine::createAudioEngine(true);
    EXPECT_STREQ(engine->backendName(), "silent");
    EXPECT_EQ(log.lines.size(), 1u);
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
