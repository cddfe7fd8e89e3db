/*
 * Runs the text cipher against fixed vectors and checks its letter encoding and the key it reads.
 * encryptString turns each block of 8 bytes into 16 letters, and decryptString takes them back,
 * answering with an empty string for letters it can't accept. The key in use is shared state in
 * cipher_key, so a test that overrides it passes nullopt at its end to leave the configured key to
 * the tests that follow.
 */
#include "game/toolkit/VXEncryption.h"

#include <gtest/gtest.h>

#include "game/toolkit/CipherKey.h"

namespace {

// Spells bytes as the encoder writes them when they are not enciphered: the high nibble from 'K'
// to 'Z', the low one from 'A' to 'P'. For 'h', 0x68, that is 'K' + 6 and 'A' + 8, so "QI".
std::string letterPairs(const std::string& bytes) {
    std::string letters;
    // Taken as unsigned so that a byte of 0x80 or more shifts down to 8 to 15, not to a negative
    // number where char is signed.
    for (unsigned char byte : bytes) {
        letters.push_back(static_cast<char>('K' + (byte >> 4)));
        letters.push_back(static_cast<char>('A' + (byte & 15)));
    }
    return letters;
}

TEST(VXEncryption, TeaMatchesThePublishedVector) {
    uint32_t block[2] = {0, 0};
    VXEncryption::tea_encrypt(block, {0, 0, 0, 0});
    EXPECT_EQ(block[0], 0x41EA3A0Au);
    EXPECT_EQ(block[1], 0x94BAA940u);
    VXEncryption::tea_decrypt(block, {0, 0, 0, 0});
    EXPECT_EQ(block[0], 0u);
    EXPECT_EQ(block[1], 0u);
}

TEST(VXEncryption, LetterCountsFollowWholeBlocks) {
    struct Case {
        std::string text;
        size_t letters;
    };
    // A block of 8 bytes takes 16 letters, so 9 characters need two blocks and 24 need three.
    // Exactly 8 characters still fit in one: no room is set aside for a terminator.
    const Case cases[] = {
        {"", 0}, {"1", 16}, {"coins", 16}, {"8.950000", 16}, {"HighScore", 32}, {"JavelinThrowBestDistance", 48},
    };
    for (const Case& c : cases) {
        const std::string letters = VXEncryption::encryptString(c.text);
        EXPECT_EQ(letters.size(), c.letters) << c.text;
        for (char letter : letters) EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << c.text;
        EXPECT_EQ(VXEncryption::decryptString(letters), c.text);
    }
}

TEST(VXEncryption, OnlyTheFirstBlockDependsOnTheKey) {
    const std::string letters = VXEncryption::encryptString("JavelinThrowBestDistance");
    // The first 8 bytes, "JavelinT", fill the first 16 letters; the rest is spelled out with no
    // key involved.
    EXPECT_EQ(letters.substr(16), letterPairs("hrowBestDistance"));
    EXPECT_NE(letters.substr(0, 16), letterPairs("JavelinT"));
}

TEST(VXEncryption, TextIsCutAtAZeroByte) {
    // The length of 5 carries the zero byte into the string, where a plain literal would end at
    // it.
    EXPECT_EQ(VXEncryption::decryptString(VXEncryption::encryptString(std::string("ab\0cd", 5))), "ab");
}

TEST(VXEncryption, LettersTheEncoderCannotWriteReadAsAbsent) {
    const std::string good = VXEncryption::encryptString("coins");
    std::string outsideRange = good;
    outsideRange[1] = 'Q';  // low nibble letters stop at P
    std::string lowHigh = good;
    lowHigh[0] = 'J';  // high nibble letters start at K
    const std::string cases[] = {
        good.substr(0, 15),  // odd length
        good.substr(0, 14),  // shorter than one block
        good + "KA",         // not whole blocks
        outsideRange,       lowHigh,
    };
    for (const std::string& letters : cases) EXPECT_EQ(VXEncryption::decryptString(letters), "") << letters;
    EXPECT_EQ(VXEncryption::decryptString(""), "");
}

// Every text the encoder takes comes back whole, whatever its bytes (an edited items
// file may hold any), up to the first zero byte.
TEST(VXEncryption, EveryNonZeroByteRoundTripsAtEveryLength) {
    std::string allBytes;
    for (int byte = 1; byte < 256; ++byte) allBytes.push_back(static_cast<char>(byte));
    for (size_t length : {1u, 7u, 8u, 9u, 16u, 17u, 255u}) {
        for (size_t start = 0; start + length <= allBytes.size(); start += 37) {
            const std::string text = allBytes.substr(start, length);
            EXPECT_TRUE(VXEncryption::decryptString(VXEncryption::encryptString(text)) == text)
                << length << "@" << start;
        }
    }
    const std::string edited = "{\"puritems\":[1000],\"name\":\"L\xC3\xA4ufer\"}";
    EXPECT_EQ(VXEncryption::decryptString(VXEncryption::encryptString(edited)), edited);
}

// Files and stores written before keep reading the same: the stored form is fixed.
TEST(VXEncryption, TheStoredFormIsUnchanged) {
    cipher_key::overrideForTests(VXEncryption::Key{0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au});
    EXPECT_EQ(VXEncryption::encryptString("coins"), "UOMGQHRPOAQORLLK");
    // The 19 bytes need three blocks; the five KA pairs at the end are zero bytes that fill up the
    // last one.
    EXPECT_EQ(VXEncryption::encryptString("{\"puritems\":[1000]}"), "KGSIMLVNRJLIPIRGQNRDMCNKPLNBNANANAPNRNKAKAKAKAKA");
    EXPECT_EQ(VXEncryption::decryptString("KGSIMLVNRJLIPIRGQNRDMCNKPLNBNANANAPNRNKAKAKAKAKA"), "{\"puritems\":[1000]}");
    cipher_key::overrideForTests(std::nullopt);
}

TEST(CipherKey, ParsesFourHexWordsAndRefusesTheRest) {
    const auto key = cipher_key::parse("6A09E667, BB67AE85,0x3C6EF372,a54ff53a");
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, (VXEncryption::Key{0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au}));
    // No words, too few, too many, a word that isn't hex, trailing text, and a word of nine
    // digits, which overflows 32 bits.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,2,3,zz", "1,2,3,4 x", "123456789,1,2,3"}) {
        EXPECT_FALSE(cipher_key::parse(bad)) << bad;
    }
}

TEST(CipherKey, TheDefaultKeyIsTheConfiguredOne) {
    cipher_key::overrideForTests(std::nullopt);
    EXPECT_EQ(cipher_key::current(), (VXEncryption::Key{0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au}));
}

TEST(CipherKey, AnotherKeyGivesOtherLetters) {
    const std::string withDefault = VXEncryption::encryptString("coins");
    cipher_key::overrideForTests(VXEncryption::Key{1, 2, 3, 4});
    const std::string withOther = VXEncryption::encryptString("coins");
    EXPECT_NE(withDefault, withOther);
    EXPECT_EQ(VXEncryption::decryptString(withOther), "coins");
    cipher_key::overrideForTests(std::nullopt);
}

}  // namespace
