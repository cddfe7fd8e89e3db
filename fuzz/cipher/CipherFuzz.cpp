// Fuzz target: the text cipher of the store and the items file. Deciphering any
// letters is safe, and every text comes back from a round trip whole (up to its first
// zero byte, which the padding cannot tell apart).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/toolkit/VXEncryption.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::setUpOnce();
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    (void)VXEncryption::decryptString(input);
    const std::string text = input.substr(0, input.find('\0'));
    const std::string letters = VXEncryption::encryptString(text);
    fuzz::require(letters.size() == (text.size() + 7) / 8 * 16, "two letters a byte, in whole blocks");
    fuzz::require(VXEncryption::decryptString(letters) == text, "a text comes back whole");
    return 0;
}
