/*
 * Turns a recipe's pitch text into Hz, trying a note name first and then a plain number; either
 * must use up the whole text.
 */
#include "tools/synth/Pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace synth {

std::optional<double> noteNameToHz(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    // Octaves start at C, so A is 9 semitones up.
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    std::size_t pos = 1;
    while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
        semitone += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size() || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz. Accidentals may cross the octave: Cb4 gives 59, the
    // same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<double> parsePitch(std::string_view token) {
    if (auto hz = noteNameToHz(token)) return hz;
    if (token.size() > 2 && (token.ends_with("hz") || token.ends_with("Hz"))) {
        token.remove_suffix(2);
    }
    double hz = 0.0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), hz);
    // The end check turns down trailing text such as 440x, and isfinite() turns down inf and nan,
    // which from_chars accepts.
    if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(hz) || hz <= 0.0 || hz > 20000.0) {
        return std::nullopt;
    }
    return hz;
}

}  // namespace synth
