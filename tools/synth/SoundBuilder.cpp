/*
 * Turns a recipe file into an encoded sound on disk and returns measurements of it. The steps run
 * in order: parse, render, encode, write, measure. Encoding includes decoding the result again to
 * check its peak, and the measurements come from that decoded audio rather than from the rendered
 * mix. The output file is touched only once encoding has succeeded.
 */
#include "tools/synth/SoundBuilder.h"

#include "tools/synth/OggReader.h"
#include "tools/synth/OggWriter.h"
#include "tools/synth/RecipeParser.h"
#include "tools/synth/Renderer.h"

#include <cmath>
#include <fstream>
#include <system_error>

namespace synth {
namespace {

constexpr int kLevelTries = 6;
constexpr double kCeilingMarginDb = 0.1;

// The same name always gives the same stream serial, so builds are reproducible.
int serialOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    // FNV-1a hash. The bytes are unsigned so that characters above 127 do not sign-extend, and the
    // mask below keeps the serial non-negative.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return int(hash & 0x7fffffff);
}

bool writeAtomically(const std::filesystem::path& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::error_code ec;
    // A failure here is not reported at once; opening the temporary file then fails, and the flush
    // check catches it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            error = "cannot write " + temporary.string();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The stream has closed at the end of its block, so the complete file is renamed. Being in the
    // same directory as the target, it does not cross file systems.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built first because the removal below reuses `ec`.
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

std::optional<EncodedSound> SoundBuilder::encode(Audio audio, const Recipe& recipe, std::string& error) {
    if (!audio.normalise(recipe.peakDb)) {
        error = "the recipe renders silence";
        return std::nullopt;
    }
    // Lossy coding can push peaks above the level that was set, so each try measures the decoded
    // result.
    for (int attempt = 0; attempt < kLevelTries; ++attempt) {
        auto bytes = OggWriter::encode(audio, kVorbisQuality, serialOf(recipe.name), recipe.name, error);
        if (!bytes) return std::nullopt;
        auto decoded = OggReader::decode(*bytes, error);
        if (!decoded) return std::nullopt;
        const double peakDb = toDb(decoded->peak());
        if (peakDb < kCeilingDb - kCeilingMarginDb / 2) return EncodedSound{std::move(*bytes), std::move(*decoded)};
        // Aims 0.1 dB below the ceiling, while the test accepts anything more than 0.05 dB below
        // it, which leaves room for small changes in the next encode. A peak 0.4 dB over the
        // ceiling lowers the source by 0.5 dB, a factor of about 0.944. The source is rescaled,
        // not the decoded copy, so coding losses do not pile up.
        audio.scale(std::pow(10.0, (kCeilingDb - kCeilingMarginDb - peakDb) / 20.0));
    }
    error = "the encoded sound stays above " + std::to_string(kCeilingDb) + " dBFS";
    return std::nullopt;
}

std::optional<Figures> SoundBuilder::build(const std::filesystem::path& recipePath, const std::filesystem::path& ogg,
                                           std::string& error) {
    ParseResult parsed = RecipeParser::parseFile(recipePath);
    if (!parsed.recipe) {
        error = parsed.error;
        return std::nullopt;
    }
    auto encoded = encode(Renderer::render(*parsed.recipe), *parsed.recipe, error);
    if (!encoded) {
        // Encoding errors do not carry the recipe's path, so it is added here; parse errors
        // already name the file.
        error = recipePath.string() + ": " + error;
        return std::nullopt;
    }
    if (!writeAtomically(ogg, encoded->bytes, error)) return std::nullopt;
    return Figures::measure(encoded->decoded);
}

}  // namespace synth
