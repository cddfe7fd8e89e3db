/*
 * Converts text to capital letters and back in mirrored steps: pad to whole blocks, encipher,
 * spell out the nibbles, then the reverse. The string methods rest on the block methods, which
 * turn eight bytes into two words for the TEA rounds. Both directions ask cipher_key::current()
 * for the key at the time of the call, so text reads back only under the key it was written with.
 */
#include "game/toolkit/VXEncryption.h"

#include <vector>

#include "game/toolkit/CipherKey.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr size_t kBlock = 8;

// Bytes 12 34 56 78 give 0x12345678 whatever the machine's byte order. The widening to uint32_t
// comes before the shift, so a high first byte cannot overflow a signed int.
uint32_t readWord(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void writeWord(uint8_t* bytes, uint32_t word) {
    bytes[0] = static_cast<uint8_t>(word >> 24);
    bytes[1] = static_cast<uint8_t>(word >> 16);
    bytes[2] = static_cast<uint8_t>(word >> 8);
    bytes[3] = static_cast<uint8_t>(word);
}

// A letter pair the encoder writes: 'K'..'Z' then 'A'..'P'.
bool isLetterPair(char high, char low) { return high >= 'K' && high <= 'Z' && low >= 'A' && low <= 'P'; }

}  // namespace

void VXEncryption::tea_encrypt(uint32_t v[2], const Key& k) {
    uint32_t v0 = v[0], v1 = v[1], sum = 0;
    for (int cycle = 0; cycle < 32; ++cycle) {
        sum += kDelta;
        v0 += ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
        // This line uses the v0 just changed above, so decryption has to undo v1 before v0. The
        // unsigned sums wrap modulo 2^32, and the subtractions there wrap back the same way.
        v1 += ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
    }
    v[0] = v0;
    v[1] = v1;
}

void VXEncryption::tea_decrypt(uint32_t v[2], const Key& k) {
    // Starts from the sum encryption ends with: 32 × kDelta, cut to 32 bits, is 0xC6EF3720.
    uint32_t v0 = v[0], v1 = v[1], sum = kDelta * 32;
    for (int cycle = 0; cycle < 32; ++cycle) {
        v1 -= ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
        v0 -= ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
        sum -= kDelta;
    }
    v[0] = v0;
    v[1] = v1;
}

void VXEncryption::encrypt(uint8_t block[8], const Key& key) {
    uint32_t words[2] = {readWord(block), readWord(block + 4)};
    tea_encrypt(words, key);
    writeWord(block, words[0]);
    writeWord(block + 4, words[1]);
}

void VXEncryption::decrypt(uint8_t block[8], const Key& key) {
    uint32_t words[2] = {readWord(block), readWord(block + 4)};
    tea_decrypt(words, key);
    writeWord(block, words[0]);
    writeWord(block + 4, words[1]);
}

std::string VXEncryption::encryptString(const std::string& text) {
    // Empty text stays empty; past this point there is at least one full block, which encrypt
    // needs.
    if (text.empty()) return {};
    // Rounds up to whole blocks: 11 bytes become 18 / 8 × 8 = 16, while 8 bytes stay 8.
    const size_t padded = (text.size() + kBlock - 1) / kBlock * kBlock;
    std::vector<uint8_t> bytes(padded, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    // Only the first block is enciphered; the stored progress has always been written so.
    encrypt(bytes.data(), cipher_key::current());
    std::string letters;
    letters.reserve(padded * 2);
    for (uint8_t byte : bytes) {
        // Byte 0x4F becomes "OP": 'K' + 4 is 'O' and 'A' + 15 is 'P'.
        letters.push_back(static_cast<char>('K' + (byte >> 4)));
        letters.push_back(static_cast<char>('A' + (byte & 0x0F)));
    }
    return letters;
}

std::string VXEncryption::decryptString(const std::string& letters) {
    // Anything but whole enciphered blocks of letter pairs cannot come from
    // encryptString: it reads as an absent value.
    if (letters.size() < 2 * kBlock || letters.size() % (2 * kBlock) != 0) return {};
    std::vector<uint8_t> bytes(letters.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char high = letters[2 * i], low = letters[2 * i + 1];
        if (!isLetterPair(high, low)) return {};
        bytes[i] = static_cast<uint8_t>((high - 'K') * 16 + (low - 'A'));
    }
    // A different key is not noticed here: the first block just comes out as other bytes. Callers
    // judge the text themselves, as VXFileModel does by parsing it.
    decrypt(bytes.data(), cipher_key::current());
    // Every byte but the zero padding comes back, so any text encryptString took,
    // UTF-8 included, reads back whole.
    std::string text;
    for (uint8_t byte : bytes) {
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}
