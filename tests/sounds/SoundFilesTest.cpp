// The game's sounds as built into res/: every file there, decodable, of a plausible
// length, normalised below the ceiling, and the loops seamless.
#include "tools/synth/Figures.h"
#include "tools/synth/OggReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// One row for each sound. The name is the file's stem, without ".ogg" or ".synth", because it is
// matched against both kinds of file. Both length limits are inclusive, and loops picks the rows
// that also get the seam check.
struct Expected {
    const char* name;
    double shortest;  // seconds
    double longest;
    bool loops;
};

// Every sound the game names, with the length it should have.
constexpr Expected kSounds[] = {
    {"step1", 0.05, 0.3, false},
    {"step2", 0.05, 0.3, false},
    {"dash", 0.15, 0.8, false},
    {"build_up", 3.0, 8.0, false},
    {"build_up_short", 0.8, 3.0, false},
    {"build_up_finished", 0.2, 1.5, false},
    {"fall_down", 0.4, 2.0, false},
    {"fall_down_fans", 1.0, 4.0, false},
    {"between_track_fans", 1.5, 5.0, false},
    {"fans_record", 2.0, 6.0, false},
    {"pike_in_ground", 0.15, 1.0, false},
    {"pike_flying", 0.5, 3.0, true},
    {"jump", 0.1, 0.6, false},
    {"start_shot", 0.3, 2.5, false},
    {"perfect_dash_1", 0.2, 1.2, false},
    {"perfect_dash_2", 0.2, 1.2, false},
    {"perfect_dash_3", 0.2, 1.2, false},
    {"perfect_dash_4", 0.2, 1.2, false},
    {"perfect_dash_5", 0.2, 1.2, false},
    {"perfect_dash_6", 0.2, 1.2, false},
    {"perfect_dash_7", 0.2, 1.2, false},
    {"perfect_dash_8", 0.2, 1.2, false},
    {"perfect_dash_9", 0.2, 1.2, false},
    {"button_click", 0.02, 0.3, false},
    {"tab1", 0.02, 0.3, false},
    {"gift_in", 0.3, 1.5, false},
    {"gift_collect", 0.5, 2.0, false},
    {"coins_collect", 0.6, 2.5, false},
    {"bag_in", 0.2, 1.0, false},
    {"bag_open", 0.5, 2.0, false},
    {"long_jump_sand", 0.25, 1.2, false},
    {"new_tem", 0.6, 2.5, false},
    {"new_discipline", 0.8, 3.0, false},
    {"coin_pick", 0.08, 0.5, false},
    {"share", 0.15, 0.8, false},
    {"gold_rush_line_fill", 0.5, 2.0, false},
    {"gold_rush_enabled", 1.0, 3.5, false},
    {"goldrush_music", 20.0, 40.0, true},
    {"halvernG_menu", 20.0, 40.0, true},
};

// Builds the path from the res directory the build passes in, so "step1" becomes
// Sounds_Android/OGG/step1.ogg below it. It doesn't check that the file exists; that shows up when
// decoding fails.
std::filesystem::path soundFile(const std::string& name) {
    return std::filesystem::path(HALVERN_RES_DIR) / "Sounds_Android" / "OGG" / (name + ".ogg");
}

TEST(SoundFiles, EverySoundIsBuiltDecodesAndIsLevelled) {
    for (const Expected& e : kSounds) {
        std::string error;
        const auto audio = synth::OggReader::decodeFile(soundFile(e.name), error);
        // Fatal on purpose, since the next line dereferences the result. The first sound that
        // fails to decode therefore ends the test, and the rows after it go unmeasured.
        ASSERT_TRUE(audio) << e.name << ": " << error;
        const synth::Figures f = synth::Figures::measure(*audio);
        EXPECT_GE(f.seconds, e.shortest) << e.name;
        EXPECT_LE(f.seconds, e.longest) << e.name;
        // The peak has to lie strictly between -4 and -1 dB: a file at -1.5 passes, one at -0.9 or
        // -4.2 fails. The later checks are not fatal, so one run reports all the bad figures of a
        // sound.
        EXPECT_LT(f.peakDb, -1.0) << e.name << " reaches the ceiling";
        EXPECT_GT(f.peakDb, -4.0) << e.name << " is not normalised";
        EXPECT_GT(f.rmsDb, -35.0) << e.name << " is nearly silent";
        EXPECT_LT(f.maxDc, 0.01) << e.name << " carries DC";
    }
}

TEST(SoundFiles, LoopsRunFromTheirEndIntoTheirStart) {
    for (const Expected& e : kSounds) {
        if (!e.loops) continue;
        std::string error;
        const auto audio = synth::OggReader::decodeFile(soundFile(e.name), error);
        ASSERT_TRUE(audio) << e.name << ": " << error;
        const synth::Figures f = synth::Figures::measure(*audio);
        EXPECT_LT(f.seamJump, 2.0) << e.name << " clicks where it loops";
        // Ten times stricter than the 0.01 allowed to sounds in general, and applied to the
        // looping ones alone.
        EXPECT_LT(f.maxDc, 1e-3) << e.name;
    }
    std::string error;
    // Music has to be stereo; the channel count of the other sounds is left open.
    for (const char* music : {"goldrush_music", "halvernG_menu"}) {
        const auto audio = synth::OggReader::decodeFile(soundFile(music), error);
        ASSERT_TRUE(audio) << music << ": " << error;
        EXPECT_EQ(audio->channels, 2) << music;
    }
}

// Checks from the recipes to the table: a new .synth file fails here until it has a row in
// kSounds. A row without a recipe is not noticed here.
TEST(SoundFiles, EveryRecipeIsASoundOfTheGame) {
    std::set<std::string> known;
    for (const Expected& e : kSounds) known.insert(e.name);
    const auto recipes = std::filesystem::path(HALVERN_SOURCE_DIR) / "assets" / "sounds";
    for (const auto& entry : std::filesystem::directory_iterator(recipes)) {
        if (entry.path().extension() != ".synth") continue;
        EXPECT_TRUE(known.count(entry.path().stem().string())) << entry.path() << " is not expected here";
    }
}

}  // namespace
