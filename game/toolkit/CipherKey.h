#pragma once
// The 128-bit key of the stored progress. It is a setting, not a constant of the
// code: the build sets its default (CMake option HALVERN_CIPHER_KEY) and the
// environment variable HALVERN_CIPHER_KEY overrides it at run time. Both take
// four hexadecimal words, e.g. "6A09E667,BB67AE85,3C6EF372,A54FF53A". Progress
// stays readable across builds that share the setting.
#include <optional>
#include <string_view>

#include "game/toolkit/VXEncryption.h"

namespace cipher_key {

// The key in use: the environment's when it parses, else the build's default.
const VXEncryption::Key& current();

// Parses four comma-separated hexadecimal words; nullopt when malformed.
std::optional<VXEncryption::Key> parse(std::string_view text);

// For tests: use `key` from now on (nullopt goes back to the configured key).
void overrideForTests(std::optional<VXEncryption::Key> key);

}  // namespace cipher_key
