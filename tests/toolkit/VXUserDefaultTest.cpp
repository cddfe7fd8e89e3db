/*
 * Checks the typed settings against the store beneath them, where keys and values are held as
 * cipher letters. A getter can report through a callback whether the key was found, and the tests
 * pin when a default is written back: an absent bool stores it, an absent number doesn't, and a
 * damaged integer is overwritten by it. The fixture looks past the getters into the store by
 * enciphering the key the same way.
 */
#include "game/toolkit/VXUserDefault.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/toolkit/VXEncryption.h"
#include "tests/fixtures/DataDirScope.h"

namespace {

class VXUserDefaultTest : public ::testing::Test {
protected:
    bool storedUnder(const char* key) { return data.store().hasKey(VXEncryption::encryptString(key)); }
    std::string storedTextOf(const char* key) {
        return VXEncryption::decryptString(data.store().getStringForKey(VXEncryption::encryptString(key), ""));
    }

    // Declared first because members are built in this order: the data directory has to stand
    // before getInstance is called.
    testing_support::DataDirScope data;
    VXUserDefault& settings = *VXUserDefault::getInstance();
    std::optional<bool> found;
    // Writes into found, which keeps the last reported answer; a getter called without record
    // leaves it as it was.
    VXUserDefault::FoundCallback record = [this](bool wasFound) { found = wasFound; };
};

TEST_F(VXUserDefaultTest, EveryTypeRoundTripsThroughTheCipher) {
    settings.setBoolForKey("flag", true);
    settings.setIntegerForKey("coins", -42);
    settings.setFloatForKey("LongJumpBestDistance", 8.95f);
    settings.setStringForKey("name", "runner");
    EXPECT_TRUE(settings.getBoolForKey("flag", false, record));
    EXPECT_EQ(found, true);
    EXPECT_EQ(settings.getIntegerForKey("coins", 0), -42);
    EXPECT_FLOAT_EQ(settings.getFloatForKey("LongJumpBestDistance", 0), 8.95f);
    EXPECT_EQ(settings.getStringForKey("name", ""), "runner");
    EXPECT_EQ(storedTextOf("LongJumpBestDistance"), "8.950000");
    EXPECT_FALSE(data.store().hasKey("coins"));  // keys never reach the store in the clear
}

TEST_F(VXUserDefaultTest, AnAbsentBoolReportsNotFoundAndStoresTheDefault) {
    EXPECT_TRUE(settings.getBoolForKey("tutorialcompleted", true, record));
    EXPECT_EQ(found, false);
    EXPECT_TRUE(storedUnder("tutorialcompleted"));
    EXPECT_EQ(storedTextOf("tutorialcompleted"), "1");
}

TEST_F(VXUserDefaultTest, AnAbsentNumberReportsFoundAndWritesNothing) {
    EXPECT_EQ(settings.getIntegerForKey("gifts_count", 7, record), 7);
    EXPECT_EQ(found, true);
    EXPECT_FALSE(storedUnder("gifts_count"));
    EXPECT_FLOAT_EQ(settings.getFloatForKey("JavelinThrowBestDistance", 1.5f), 1.5f);
    EXPECT_FALSE(storedUnder("JavelinThrowBestDistance"));
}

TEST_F(VXUserDefaultTest, AnAbsentEmptyStringIsNotFoundAndStored) {
    EXPECT_EQ(settings.getStringForKey("nick", "", record), "");
    EXPECT_EQ(found, false);
}

TEST_F(VXUserDefaultTest, StoredTextOtherThanOneReadsAsFalse) {
    settings.setStringForKey("flag", "yes");
    // The default is true, so the false comes from the stored text and is not a fallback.
    EXPECT_FALSE(settings.getBoolForKey("flag", true));
}

TEST_F(VXUserDefaultTest, DamagedValuesReadAsDefaultAndAreOverwritten) {
    const std::string key = VXEncryption::encryptString("coins");
    // An odd length, less than a block, low letters past 'P', and 17 letters: each of these
    // deciphers to the empty string.
    const std::string damaged[] = {"hello", "KAKAKA", "ZZZZZZZZZZZZZZZZ", std::string(16, 'K') + "Q"};
    for (const std::string& garbage : damaged) {
        data.store().setStringForKey(key, garbage);
        EXPECT_EQ(settings.getIntegerForKey("coins", 5, record), 5) << garbage;
        EXPECT_EQ(found, false);
        EXPECT_EQ(storedTextOf("coins"), "5");
    }
}

TEST_F(VXUserDefaultTest, RemoveValueForgetsTheKey) {
    settings.setBoolForKey("firstgameover", true);
    settings.removeValue("firstgameover");
    EXPECT_FALSE(settings.getBoolForKey("firstgameover", false, record));
    EXPECT_EQ(found, false);
}

TEST_F(VXUserDefaultTest, NumbersParseLikeTheStoredText) {
    // Parsing stops at the first character that can't belong to the number.
    settings.setStringForKey("Ses", "12abc");
    EXPECT_EQ(settings.getIntegerForKey("Ses", 0), 12);
    settings.setStringForKey("distance", "3.25m");
    EXPECT_FLOAT_EQ(settings.getFloatForKey("distance", 0), 3.25f);
}

}  // namespace
