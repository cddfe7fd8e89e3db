/*
 * Decides which key VXEncryption works with. The environment, the build's setting and a fixed key
 * are tried in that order, and a malformed entry is logged and passed over. The result is worked
 * out once, on the first call of current(), so later changes to the environment have no effect; an
 * override is looked up on each call and wins.
 */
#include "game/toolkit/CipherKey.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"

#ifndef HALVERN_CIPHER_KEY
#define HALVERN_CIPHER_KEY "6A09E667,BB67AE85,3C6EF372,A54FF53A"
#endif

namespace cipher_key {
namespace {

VXEncryption::Key configuredKey() {
    if (const char* fromEnvironment = std::getenv("HALVERN_CIPHER_KEY")) {
        if (auto key = parse(fromEnvironment)) return *key;
        engine::log("HALVERN_CIPHER_KEY is not four hexadecimal words; using the build's key");
    }
    if (auto key = parse(HALVERN_CIPHER_KEY)) return *key;
    engine::log("the build's cipher key is malformed; using the standard key");
    return {0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au};
}

// A static inside a function is set up on first use, so it does not depend on the order in which
// source files are initialised.
std::optional<VXEncryption::Key>& overridden() {
    static std::optional<VXEncryption::Key> key;
    return key;
}

}  // namespace

std::optional<VXEncryption::Key> parse(std::string_view text) {
    VXEncryption::Key key{};
    for (size_t word = 0; word < key.size(); ++word) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        // from_chars accepts neither a 0x prefix nor leading spaces, so both are stripped before
        // it runs.
        if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
        const char* end = text.data() + text.size();
        auto [next, error] = std::from_chars(text.data(), end, key[word], 16);
        // A word too large for 32 bits, such as 1FFFFFFFF, also ends here, as an out-of-range
        // error.
        if (error != std::errc() || next == text.data()) return std::nullopt;
        text.remove_prefix(static_cast<size_t>(next - text.data()));
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        const bool last = word + 1 == key.size();
        // After the fourth word nothing but spaces may follow; even a trailing comma makes the
        // text malformed.
        if (last) return text.empty() ? std::optional(key) : std::nullopt;
        if (text.empty() || text.front() != ',') return std::nullopt;
        text.remove_prefix(1);
    }
    return std::nullopt;
}

const VXEncryption::Key& current() {
    static const VXEncryption::Key configured = configuredKey();
    // Fetch the reference anew for each use: overrideForTests changes or empties the object it may
    // point to.
    return overridden() ? *overridden() : configured;
}

void overrideForTests(std::optional<VXEncryption::Key> key) { overridden() = key; }

}  // namespace cipher_key
