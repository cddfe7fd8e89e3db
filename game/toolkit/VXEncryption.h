#pragma once
// The text cipher of the settings store and the item-ownership file: the first
// 8-byte block of the text is enciphered with TEA, then every byte is written as
// two capital letters (K..Z for the high nibble, A..P for the low one).
#include <array>
#include <cstdint>
#include <string>

class VXEncryption {
public:
    using Key = std::array<uint32_t, 4>;

    static std::string encryptString(const std::string& text);
    // Gives back the text encryptString took, up to its first zero byte (the padding
    // of the last block is zeros). Letters the encoder cannot have produced decipher
    // to the empty string.
    static std::string decryptString(const std::string& letters);

    // The Tiny Encryption Algorithm as published: 32 cycles, in place on two words.
    static void tea_encrypt(uint32_t v[2], const Key& key);
    static void tea_decrypt(uint32_t v[2], const Key& key);
    // One 8-byte block, read and written most significant byte first.
    static void encrypt(uint8_t block[8], const Key& key);
    static void decrypt(uint8_t block[8], const Key& key);
};
