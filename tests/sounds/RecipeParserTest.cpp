// Reading recipes: what a good one says, and where a bad one is at fault.
#include "tools/synth/Pitch.h"
#include "tools/synth/RecipeParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using synth::ParseResult;
using synth::RecipeParser;

// The name "test.synth" turns up again at the start of each error about the main text, and dir is
// the folder in which includes are looked up.
ParseResult parse(const std::string& text, const std::filesystem::path& dir = ".") {
    return RecipeParser::parseText(text, "test.synth", "test", dir);
}

// One recipe uses most of the language at once, so the checks also show that the settings of one
// voice do not leak into the next.
TEST(SynthRecipe, ReadsSoundVoicesPatternsAndSequences) {
    const ParseResult parsed = parse(R"(
# a small loop
tempo 120
bars 4
loop
channels 2
seed 7
peak -3

pattern riff
  notes C4:1 E4+G4:1/2@0.5 r:1/2 F#4:2   # F#4 is a note, not a comment
pattern beat
  steps 1/2 X.x.|o...

voice lead
  wave square 0.25
  pitch A3
  transpose 12
  glide 2 to 0 in 0.1
  env 0.01 0.2 0.5 0.3
  filter lowpass 800 to 3000 in 0.5 q 2
  filter highpass 100
  gain -6dB
  delay 1/2b 0.3 0.2
  sequence riff rest:1 riff+5*2

voice drums
  wave noise
  sequence beat
  note 4 x 1 0.9
  scatter 12 0 2 C6 C7
)");
    ASSERT_TRUE(parsed.recipe) << parsed.error;
    const synth::Recipe& r = *parsed.recipe;
    EXPECT_DOUBLE_EQ(r.lengthSeconds, 8.0);  // 4 bars of 4 beats at half a second
    EXPECT_TRUE(r.loop);
    EXPECT_EQ(r.channels, 2);
    EXPECT_EQ(r.seed, 7u);
    EXPECT_DOUBLE_EQ(r.peakDb, -3.0);
    ASSERT_EQ(r.voices.size(), 2u);

    const synth::Voice& lead = r.voices[0];
    EXPECT_EQ(lead.wave, synth::Wave::Square);
    EXPECT_DOUBLE_EQ(lead.duty, 0.25);
    EXPECT_NEAR(lead.pitchHz, 220.0, 1e-9);
    // Transposition is kept beside the pitch and not worked into it: pitchHz above stays at 220
    // although the voice is an octave up.
    EXPECT_DOUBLE_EQ(lead.transpose, 12.0);
    EXPECT_DOUBLE_EQ(lead.glideFrom, 2.0);
    EXPECT_DOUBLE_EQ(lead.env.sustain, 0.5);
    ASSERT_EQ(lead.filters.size(), 2u);
    EXPECT_EQ(lead.filters[0].kind, synth::FilterKind::LowPass);
    EXPECT_DOUBLE_EQ(lead.filters[0].cutoffEnd, 3000.0);
    EXPECT_DOUBLE_EQ(lead.filters[0].q, 2.0);
    // Decibels become a factor: 10 to the power of -6/20 is about 0.501.
    EXPECT_NEAR(lead.gain, 0.501, 0.001);
    EXPECT_DOUBLE_EQ(lead.delay.seconds, 0.25);  // half a beat at 120 per minute

    // riff is 4 notes over 4 beats; then a beat's rest; then riff a fourth up, twice.
    ASSERT_EQ(lead.notes.size(), 12u);
    // The first note lasts one beat. The chord starts at 1 and lasts half a beat, the rest fills
    // the other half, and the last note runs from 2 to 4.
    EXPECT_DOUBLE_EQ(lead.notes[1].startBeat, 1.0);
    EXPECT_DOUBLE_EQ(lead.notes[2].startBeat, 1.0);  // the chord's two notes start together
    // The @0.5 after the chord reaches its second note too, not just the first.
    EXPECT_DOUBLE_EQ(lead.notes[2].velocity, 0.5);
    EXPECT_DOUBLE_EQ(lead.notes[3].startBeat, 2.0);  // after the rest
    EXPECT_NEAR(lead.notes[3].hz, 369.99, 0.01);
    // Four beats of riff and one of rest put the first repeat at 5; the second follows four beats
    // later, at 9.
    EXPECT_DOUBLE_EQ(lead.notes[4].startBeat, 5.0);
    // The +5 is stored with the note as a transposition, apart from the frequency.
    EXPECT_DOUBLE_EQ(lead.notes[4].transpose, 5.0);
    EXPECT_DOUBLE_EQ(lead.notes[8].startBeat, 9.0);

    const synth::Voice& drums = r.voices[1];
    std::vector<synth::NoteEvent> hits = drums.notes;
    // Sorting a copy by start frees the checks from the order in which the parser stores pattern
    // steps and note lines.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.startBeat < b.startBeat; });
    ASSERT_EQ(hits.size(), 4u);  // X, x and o steps, and the note line
    // Steps are half a beat long, so X falls on 0, the x two steps later on 1, and the o on 2.
    EXPECT_DOUBLE_EQ(hits[1].startBeat, 1.0);
    EXPECT_DOUBLE_EQ(hits[1].velocity, 0.7);
    EXPECT_DOUBLE_EQ(hits[2].startBeat, 2.0);  // the bar mark takes no time
    EXPECT_DOUBLE_EQ(hits[2].hz, 0.0);         // steps play the voice's own pitch
    EXPECT_DOUBLE_EQ(hits[3].velocity, 0.9);
    // A scatter stays a single entry with its count. Its twelve sounds are not among the four
    // notes above.
    ASSERT_EQ(drums.scatters.size(), 1u);
    EXPECT_EQ(drums.scatters[0].count, 12);
}

// A name defined in the main recipe must be replaced inside the included part as well, which lets
// one part serve several recipes.
TEST(SynthRecipe, DefinesAndIncludesShareParts) {
    const auto dir = std::filesystem::temp_directory_path() / "synth_recipe_parts";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the part is fully written
    // before it is parsed.
    std::ofstream(dir / "bell.part") << "voice bell\n  wave sine\n  pitch $note\n";
    std::ofstream(dir / "broken.part") << "voice bell\n  wave sine\n  wobble 3\n";

    const ParseResult good = parse("define note E5\ninclude bell.part\n", dir);
    ASSERT_TRUE(good.recipe) << good.error;
    EXPECT_NEAR(good.recipe->voices.at(0).pitchHz, 659.26, 0.01);

    // A fault in an included part names the part and its own line.
    const ParseResult bad = parse("define note E5\ninclude broken.part\n", dir);
    EXPECT_FALSE(bad.recipe);
    EXPECT_EQ(bad.error.rfind((dir / "broken.part").string() + ":3: ", 0), 0u) << bad.error;
    std::filesystem::remove_all(dir);
}

// The line is counted from 1 in the recipe text, message is a fragment of the expected error, and
// what only labels a failing case.
struct BadRecipe {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

// Some faults show only once more of the recipe is known, and are then reported at the line that
// caused them: a loop without a length at its loop line. A note past the loop's end and a
// misplaced drone are reported at the voice's line, not at their own. With one bar of four beats,
// a note at beat 4 already starts too late.
TEST(SynthRecipe, ReportsTheFileAndLineOfABadRecipe) {
    const BadRecipe cases[] = {
        {"unknown setting", "voice a\n  wave sine\n  wobble 3\n", 3, "unknown voice setting \"wobble\""},
        {"voice setting outside a voice", "seed 3\ngain 2\n", 2, "no sound setting"},
        {"unknown wave", "voice a\n  wave sqare\n", 2, "unknown wave \"sqare\""},
        {"not a number", "voice a\n  env 0.1 fast 0 0.1\n", 2, "expected a number for decay"},
        {"out of range", "voice a\n  env 0.1 0.1 2 0.1\n", 2, "sustain must lie between 0 and 1"},
        {"bad note", "voice a\n  pitch H4\n", 2, "expected a note name"},
        {"missing words", "voice a\n  glide 3 to 0\n", 2, "expected glide FROM to TO in SECONDS"},
        {"unknown pattern", "voice a\n  wave sine\n\n  sequence intro\n", 4, "unknown pattern \"intro\""},
        {"loop without length", "loop\nvoice a\n", 1, "a loop needs its length"},
        {"too loud", "peak -0.5\nvoice a\n", 1, "peak must lie between -40 and -1"},
        {"note past the loop", "bars 1\nloop\nvoice a\n  note 4 C4 1\n", 3, "past the loop's end"},
        {"unknown define", "voice a\n  pitch $root\n", 2, "unknown name $root"},
        {"include outside the folder", "include ../secret.part\n", 1, "recipe's own folder"},
        {"missing include", "include nowhere.part\n", 1, "cannot read include"},
        {"bad step", "pattern p\n  steps 1/4 x.-.\n", 2, "a step is x, X, o, . or |"},
        {"second voice of a name", "voice a\nvoice a\n", 2, "a second voice named \"a\""},
        {"no voice", "seed 1\n", 1, "the recipe has no voice"},
        {"drone outside a loop", "length 1\nvoice a\n  drone\n", 2, "a drone voice belongs to a loop"},
    };
    for (const BadRecipe& c : cases) {
        const ParseResult parsed = parse(c.text);
        EXPECT_FALSE(parsed.recipe) << c.what;
        // The error must begin with file and line in this form; a right message at the wrong line
        // fails.
        const std::string where = "test.synth:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(parsed.error.rfind(where, 0), 0u) << c.what << ": " << parsed.error;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.what << ": " << parsed.error;
    }
}

// A number is taken as a frequency and a letter as a note with its octave. The minus in C-1
// belongs to the octave, while -20 is refused as a frequency. Octave 10, a missing octave,
// trailing letters, 0 and 30000 are refused too.
TEST(SynthRecipe, PitchesAreNoteNamesOrHz) {
    const struct {
        const char* text;
        double hz;  // 0: not a pitch
    } cases[] = {
        {"A4", 440.0},     {"C4", 261.626}, {"Bb2", 116.541}, {"F#3", 184.997}, {"C#7", 2217.461}, {"C-1", 8.176},
        {"G9", 12543.854}, {"300", 300.0},  {"300hz", 300.0}, {"H4", 0},        {"C10", 0},        {"C", 0},
        {"A4x", 0},        {"-20", 0},      {"0", 0},         {"30000", 0},
    };
    for (const auto& c : cases) {
        const auto hz = synth::parsePitch(c.text);
        // Zero can mark the bad cases because 0 Hz is itself refused, so no good case needs it.
        if (c.hz == 0) {
            EXPECT_FALSE(hz) << c.text;
        } else {
            // Has to be an ASSERT, since the next line reads the value and there is none if
            // parsing failed.
            ASSERT_TRUE(hz) << c.text;
            EXPECT_NEAR(*hz, c.hz, 0.01) << c.text;
        }
    }
}

// A file that cannot be opened comes back as an error in the result, just like a fault in the
// text, so callers have one way to check.
TEST(SynthRecipe, AMissingFileIsReportedNotRead) {
    const ParseResult parsed = RecipeParser::parseFile("/nonexistent/none.synth");
    EXPECT_FALSE(parsed.recipe);
    EXPECT_NE(parsed.error.find("cannot read"), std::string::npos);
}

}  // namespace
