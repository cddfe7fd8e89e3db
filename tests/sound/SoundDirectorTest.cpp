/*
 * These tests drive the sound director against a silent audio engine that records calls instead of
 * playing them. Each test works in a data folder of its own and starts from reset singletons, so
 * the first getInstance() reads or creates the settings file there. Results are then checked in
 * three places: the text of that file, the engine's volumes, and the names and order of the
 * recorded calls.
 */
#include "game/sound/SoundDirector.h"

#include <gtest/gtest.h>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Singletons.h"
#include "engine/files/FileUtils.h"
#include "tests/fixtures/DataDirScope.h"
#include "tests/fixtures/LogCapture.h"

namespace {

class SoundDirectorTest : public ::testing::Test {
protected:
    // Members are set up in the order of their declaration, so the data folder is in place before
    // the singletons are reset here. The destructor resets them again while the folder still
    // exists.
    SoundDirectorTest() : audio(engine::SilentAudioEngine::install()) { engine::singletons::resetAll(); }
    ~SoundDirectorTest() override { engine::singletons::resetAll(); }

    // Returns the raw text, so the tests also pin the order of the keys and the absence of spaces.
    std::string settingsFile() const {
        return engine::FileUtils::getInstance().getStringFromFile(data.dir().file("gameSoundSettings.json"));
    }
    // Names of the effects played, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& call : audio.calls()) {
            // Other recorded calls are passed over; only effects that were really started count.
            if (call.what == "playEffect") names.push_back(call.name);
        }
        return names;
    }

    testing_support::DataDirScope data;
    engine::SilentAudioEngine& audio;
};

TEST_F(SoundDirectorTest, FirstLaunchWritesTheDefaultFileAndVolumes) {
    auto sound = SoundDirector::getInstance();
    EXPECT_EQ(settingsFile(), R"({"gamesoundEffects":1,"gamemusic":1})");
    EXPECT_TRUE(sound->musicIsEnabled());
    // Switched on does not mean the same volume for both: music plays at half and effects at full.
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
}

TEST_F(SoundDirectorTest, TheMusicButtonTogglesBothSwitches) {
    auto sound = SoundDirector::getInstance();
    sound->toggleMusicAndEffects();
    EXPECT_EQ(settingsFile(), R"({"gamesoundEffects":0,"gamemusic":0})");
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.0f);
    sound->toggleMusicAndEffects();
    EXPECT_EQ(settingsFile(), R"({"gamesoundEffects":1,"gamemusic":1})");
    sound->setSoundEffectsOn(0);  // written last, so it comes last
    EXPECT_EQ(settingsFile(), R"({"gamemusic":1,"gamesoundEffects":0})");
}

// Covers text that is no JSON, JSON that is no object, and an object with a value of the wrong
// type. Each counts as switched on, and the file is replaced by a good one.
TEST_F(SoundDirectorTest, ADamagedFileIsReportedAndCountsAsOn) {
    for (const char* damaged : {"not json", "[1,2]", R"({"gamemusic":"loud"})"}) {
        // Drops the current instance, so the getInstance() below has to read the damaged file
        // written next.
        SoundDirector::resetForTests();
        data.dir().write("gameSoundSettings.json", damaged);
        testing_support::LogCapture log;
        auto sound = SoundDirector::getInstance();
        EXPECT_TRUE(sound->musicIsEnabled()) << damaged;
        EXPECT_EQ(sound->soundEffectsAreEnabled(), 1) << damaged;
        // Only the first two cases are rejected as a whole. The third is a proper object, so its
        // first log line must be a different one.
        const bool notAnObject = std::string(damaged)[0] != '{';
        ASSERT_FALSE(log.lines.empty()) << damaged;
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the text.
        EXPECT_EQ(log.lines[0].rfind("invalida data: gameSoundSettings.json", 0) == 0, notAnObject) << log.lines[0];
        EXPECT_EQ(settingsFile(), R"({"gamesoundEffects":1,"gamemusic":1})") << damaged;
    }
}

// The second call asks for another sound and is still ignored while the first hum counts as
// running. After the stop the same request goes through.
TEST_F(SoundDirectorTest, TheRunUpHumStartsOnceUntilStopped) {
    auto sound = SoundDirector::getInstance();
    sound->playBuildUpSound(1);
    sound->playBuildUpSound(2);
    EXPECT_EQ(played(), (std::vector<std::string>{"Sounds_Android/OGG/build_up_short.ogg"}));
    sound->stopBuildUpSound();
    sound->playBuildUpSound(2);
    EXPECT_EQ(played().back(), "Sounds_Android/OGG/build_up.ogg");
    EXPECT_EQ(played().size(), 2u);
}

// Time here is the director's. After 0.5 seconds the chime is held back; after 0.5 + 0.6 = 1.1 it
// may play again.
TEST_F(SoundDirectorTest, TheRunUpChimePlaysAtMostOnceASecond) {
    auto sound = SoundDirector::getInstance();
    auto* director = engine::Director::getInstance();
    sound->playBuildUpFinishedSound();
    director->step(0.5f);
    sound->playBuildUpFinishedSound();
    EXPECT_EQ(played().size(), 1u);
    director->step(0.6f);
    director->step(0.0f);
    sound->playBuildUpFinishedSound();
    EXPECT_EQ(played().size(), 2u);
}

TEST_F(SoundDirectorTest, PerfectNotesRiseToTheNinth) {
    auto sound = SoundDirector::getInstance();
    // Counts from 0 to 8 play notes 1 to 9, and 9 stays on the ninth note, so ten calls give nine
    // different names.
    for (int n = 0; n <= 9; ++n) sound->playPerfectDashSound(n);
    std::vector<std::string> expected;
    for (int note = 1; note <= 9; ++note) {
        expected.push_back("Sounds_Android/OGG/perfect_dash_" + std::to_string(note) + ".ogg");
    }
    expected.push_back("Sounds_Android/OGG/perfect_dash_9.ogg");
    EXPECT_EQ(played(), expected);
}

TEST_F(SoundDirectorTest, PreloadLoadsTheEffectsInOrder) {
    auto sound = SoundDirector::getInstance();
    // Drops what was recorded while the instance was made, so that only the calls of preload() are
    // counted.
    audio.clearCalls();
    sound->preload();
    std::vector<std::string> names;
    // The folder "Sounds_Android/OGG/" is 19 characters long. A shorter name would make substr
    // throw.
    for (const auto& call : audio.calls()) names.push_back(call.name.substr(19));  // drop the folder
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(names.front(), "step1.ogg");
    EXPECT_EQ(names[21], "jump.ogg");  // id 12 a second time
    EXPECT_EQ(names[34], "halvernG_menu.ogg");
    EXPECT_EQ(names.back(), "fans_record.ogg");
    for (const std::string& name : names) EXPECT_NE(name, "bag_in.ogg");
}

TEST_F(SoundDirectorTest, UnnamedIdsPlayTheBareFolder) {
    EXPECT_EQ(gSoundName(SOUND_NONE_22), "");
    // A number outside the named ids gives an empty name as well, so callers need no range check
    // first.
    EXPECT_EQ(gSoundName(static_cast<gSound>(77)), "");
    EXPECT_EQ(gSoundName(SOUND_PIKE_IN_GROUND2), "pike_in_ground");
    SoundDirector::getInstance()->playSound(SOUND_NONE_3);
    // An empty name is not skipped: folder and extension are joined around it and the play call is
    // still made.
    EXPECT_EQ(played(), (std::vector<std::string>{"Sounds_Android/OGG/.ogg"}));
}

TEST_F(SoundDirectorTest, MusicLoopsAndStopsWithoutDroppingItsData) {
    auto sound = SoundDirector::getInstance();
    sound->playGoldRushMusic();
    EXPECT_EQ(audio.backgroundMusicName(), "Sounds_Android/OGG/goldrush_music.ogg");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    sound->stopGoldRushMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The stop is the last recorded call, and it must ask the engine to keep the music's data.
    EXPECT_FALSE(audio.calls().back().releaseData);
}

}  // namespace
