#pragma once
// Pitches as recipes write them: note names (C4, F#3, Bb2; A4 is 440 Hz) or plain Hz.
#include <optional>
#include <string_view>

namespace synth {

std::optional<double> noteNameToHz(std::string_view name);

// A note name, or a positive number of Hz (optionally ending in "hz").
std::optional<double> parsePitch(std::string_view token);

}  // namespace synth
