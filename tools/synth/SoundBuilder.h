#pragma once
// Makes one game sound from its recipe: read, render, normalise, encode, and check the
// decoded file, which is what the game plays, against the level ceiling.
#include "tools/synth/Audio.h"
#include "tools/synth/Figures.h"
#include "tools/synth/Recipe.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace synth {

constexpr double kCeilingDb = -1.0;  // no decoded sample reaches this
constexpr float kVorbisQuality = 0.4f;

struct EncodedSound {
    std::vector<unsigned char> bytes;
    Audio decoded;
};

class SoundBuilder {
public:
    // Writes `ogg` (replacing it only once the whole file is ready) and returns the
    // figures of the decoded result; on failure, an error naming what went wrong.
    static std::optional<Figures> build(const std::filesystem::path& recipe, const std::filesystem::path& ogg,
                                        std::string& error);

    // Normalises `audio` to the recipe's peak and encodes it; lowers the level again when
    // the encoder's ringing would take the decoded peak past the ceiling.
    static std::optional<EncodedSound> encode(Audio audio, const Recipe& recipe, std::string& error);
};

}  // namespace synth
