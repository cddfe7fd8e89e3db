// Rendering and encoding: pitch, filters, levels, loops and the round trip through Vorbis.
#include "tools/synth/Figures.h"
#include "tools/synth/OggReader.h"
#include "tools/synth/OggWriter.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"
#include "tools/synth/SoundBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

synth::Recipe recipe(const std::string& text) {
    const synth::ParseResult parsed = synth::RecipeParser::parseText(text, "test.synth", "test", ".");
    if (!parsed.recipe) ADD_FAILURE() << parsed.error;
    return parsed.recipe.value_or(synth::Recipe{});
}

// Upward zero crossings per second of the first channel: the fundamental of a plain tone.
double crossingsPerSecond(const synth::Audio& audio) {
    int crossings = 0;
    for (std::size_t i = 1; i < audio.frames(); ++i) {
        if (audio.sample(i - 1, 0) < 0.0f && audio.sample(i, 0) >= 0.0f) ++crossings;
    }
    return crossings / audio.seconds();
}

TEST(SynthRender, EveryWavePlaysItsPitch) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        const auto audio = synth::Renderer::render(
            recipe(std::string("length 1\nvoice v\n  wave ") + wave + "\n  pitch A4\n  hold 1\n"));
        EXPECT_NEAR(crossingsPerSecond(audio), 440.0, 5.0) << wave;
    }
    // A transposed voice and an Hz pitch land where they say.
    const auto octaveUp =
        synth::Renderer::render(recipe("length 1\nvoice v\n  pitch 200hz\n  transpose 12\n  hold 1\n"));
    EXPECT_NEAR(crossingsPerSecond(octaveUp), 400.0, 5.0);
}

TEST(SynthRender, FiltersMoveTheSpectrum) {
    struct Case {
        const char* filter;
        double lowestCentroid;
        double highestCentroid;
    };
    const Case cases[] = {
        {"lowpass 400", 0, 1200},
        {"highpass 6000", 6000, 22050},
        {"bandpass 2000 q 4", 1600, 2600},
    };
    for (const Case& c : cases) {
        const auto audio = synth::Renderer::render(
            recipe(std::string("seed 3\nlength 1\nvoice v\n  wave noise\n  hold 1\n  filter ") + c.filter + "\n"));
        const double centroid = synth::Figures::measure(audio).centroidHz;
        EXPECT_GT(centroid, c.lowestCentroid) << c.filter;
        EXPECT_LT(centroid, c.highestCentroid) << c.filter;
    }
}

TEST(SynthRender, NormalisesLoudMixesBelowTheCeiling) {
    // Three voices at eight times full scale: far past clipping before normalising.
    const synth::Recipe loud = recipe(
        "voice a\n  wave saw\n  pitch C3\n  hold 0.5\n  gain 8\n"
        "voice b\n  wave noise\n  hold 0.5\n  gain 8\n"
        "voice c\n  wave square\n  pitch G3\n  hold 0.5\n  gain 8\n");
    synth::Audio audio = synth::Renderer::render(loud);
    ASSERT_GT(audio.peak(), 8.0);

    std::string error;
    const auto encoded = synth::SoundBuilder::encode(audio, loud, error);
    ASSERT_TRUE(encoded) << error;
    const double decodedPeak = synth::toDb(encoded->decoded.peak());
    EXPECT_LT(decodedPeak, -1.0);
    EXPECT_GT(decodedPeak, -3.0);  // normalised, not merely turned down

    ASSERT_TRUE(audio.normalise(loud.peakDb));
    EXPECT_NEAR(synth::toDb(audio.peak()), -1.5, 1e-3);
}

TEST(SynthRender, SilenceIsAnErrorNotAFile) {
    const synth::Recipe silent = recipe("voice a\n  hold 0.2\n  gain 0\n");
    std::string error;
    EXPECT_FALSE(synth::SoundBuilder::encode(synth::Renderer::render(silent), silent, error));
    EXPECT_NE(error.find("silence"), std::string::npos) << error;
}

// Loudness of a stretch of the first channel, in dB.
double levelDb(const synth::Audio& audio, std::size_t from, std::size_t frames) {
    double energy = 0.0;
    for (std::size_t i = from; i < from + frames; ++i) energy += double(audio.sample(i, 0)) * audio.sample(i, 0);
    return 10.0 * std::log10(energy / double(frames));
}

TEST(SynthRender, ALoopWrapsItsTailsToTheStart) {
    // A chord held across the end and a note whose release and echo ring past it: repeated
    // end to start, the loop must flow on, with no step and no DC. Smooth waves, so that
    // any step at the seam stands out.
    const synth::Recipe loop = recipe(R"(
tempo 120
bars 1
loop
channels 2
voice pad
  wave sine
  env 0.05 0 1 0.4
  note 1 C4 4
  note 1 G4 4
  delay 0.3 0.5 0.5
voice late
  wave triangle
  env 0.01 0.1 0.5 0.6
  note 3.5 E5 0.5
  pan 0.5
)");
    const synth::Audio audio = synth::Renderer::render(loop);
    EXPECT_EQ(audio.frames(), std::size_t(2 * synth::kSampleRate));  // exactly one bar
    const synth::Figures figures = synth::Figures::measure(audio);
    EXPECT_LT(figures.seamJump, 2.0);  // the step from the end to the start is an ordinary one
    EXPECT_LT(figures.maxDc, 1e-4);
    // The first note begins at beat 1, so what sounds before it are tails, wrapped round.
    EXPECT_GT(levelDb(audio, 0, 441), -30.0);
}

TEST(SynthRender, ADroneCrossesTheSeamAtAnEvenLevel) {
    const synth::Recipe drone =
        recipe("seed 4\nlength 1\nloop\nvoice air\n  wave noise\n  filter lowpass 800\n  drone\n");
    const synth::Audio audio = synth::Renderer::render(drone);
    ASSERT_EQ(audio.frames(), std::size_t(synth::kSampleRate));
    EXPECT_LT(synth::Figures::measure(audio).seamJump, 2.0);
    // The crossfade at the start is as loud as the middle of the loop.
    const std::size_t tenth = audio.frames() / 10;
    EXPECT_NEAR(levelDb(audio, 0, tenth), levelDb(audio, 5 * tenth, tenth), 1.5);
}

TEST(SynthRender, SeedsMakeNoiseReproducible) {
    const std::string text = "voice n\n  wave noise\n  unison 4 300\n  flutter 5 0.5\n  hold 0.2\n  scatter 6 0 0.2\n";
    const auto first = synth::Renderer::render(recipe("seed 5\n" + text));
    const auto again = synth::Renderer::render(recipe("seed 5\n" + text));
    const auto other = synth::Renderer::render(recipe("seed 6\n" + text));
    EXPECT_EQ(first.samples, again.samples);
    EXPECT_NE(first.samples, other.samples);
}

TEST(SynthRender, OneShotsLastTheirLengthOrUntilTheyDieAway) {
    const auto fixed = synth::Renderer::render(recipe("length 0.25\nvoice v\n  hold 1\n"));
    EXPECT_EQ(fixed.frames(), std::size_t(0.25 * synth::kSampleRate));
    EXPECT_LT(std::abs(fixed.samples.back()), 1e-3f);  // cut with a fade, not a click

    // Attack 0.01 + decay 0.2 to silence: nothing is kept after about 0.21 s.
    const auto natural = synth::Renderer::render(recipe("voice v\n  env 0.01 0.2 0 0.05\n"));
    EXPECT_GT(natural.seconds(), 0.15);
    EXPECT_LT(natural.seconds(), 0.22);
}

TEST(SynthRender, VorbisRoundTripKeepsLengthAndChannels) {
    const synth::Recipe stereo =
        recipe("channels 2\nlength 0.7\nvoice v\n  wave saw\n  pitch C4\n  hold 1\n  pan -0.5\n");
    synth::Audio audio = synth::Renderer::render(stereo);
    audio.normalise(-3.0);
    std::string error;
    const auto bytes = synth::OggWriter::encode(audio, synth::kVorbisQuality, 1, "test", error);
    ASSERT_TRUE(bytes) << error;
    const auto decoded = synth::OggReader::decode(*bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->channels, 2);
    EXPECT_EQ(decoded->frames(), audio.frames());
    EXPECT_NEAR(synth::toDb(decoded->peak()), -3.0, 1.0);

    std::vector<unsigned char> damaged(bytes->begin(), bytes->begin() + 20);
    EXPECT_FALSE(synth::OggReader::decode(damaged, error));
}

}  // namespace
