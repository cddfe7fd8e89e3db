// What the settings database holds after the game has written its progress: only
// letter pairs, and with the standard key an independent decipherer gets the
// plain key names and value texts back. The one place outside the progress's owner
// that knows the key names: they are the stored format an existing data folder holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <regex>

#include "game/core/Game.h"
#include "game/core/GameKeys.h"
#include "game/core/Progress.h"
#include "game/toolkit/VXEncryption.h"
#include "tests/fixtures/DataDirScope.h"

namespace {

// TEA written out afresh from the published description, with the standard key.
std::string decipherIndependently(const std::string& letters) {
    // Each pair of letters is one byte: the first letter, K to Z, holds the high four bits and the
    // second, A to P, the low four. "OB" gives 4 and 1, so 0x41, the letter A.
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < letters.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(((letters[i] - 'K') << 4) | (letters[i + 1] - 'A')));
    }
    // The cipher works on a block of eight bytes, so anything shorter cannot be deciphered and
    // comes back as an empty text.
    if (bytes.size() < 8) return "";
    const uint32_t key[4] = {0x6A09E667u, 0xBB67AE85u, 0x3C6EF372u, 0xA54FF53Au};
    // Both halves of the block are read with the highest byte first. The loop that writes them
    // back after the rounds must use the same order.
    uint32_t y = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    uint32_t z = (uint32_t(bytes[4]) << 24) | (uint32_t(bytes[5]) << 16) | (uint32_t(bytes[6]) << 8) | bytes[7];
    // The product is kept modulo 2^32: 32 x 0x9E3779B9 is 0x13C6EF3720, of which the low 32 bits
    // remain. Taking the step off once a round brings the sum to zero after the last one.
    uint32_t sum = 0xC6EF3720u;  // 32 x 0x9E3779B9
    for (int n = 32; n > 0; --n) {
        // Deciphering undoes a round backwards, so z is restored first and y is then computed from
        // the restored z. Swapping these two lines would give garbage.
        z -= ((y << 4) + key[2]) ^ (y + sum) ^ ((y >> 5) + key[3]);
        y -= ((z << 4) + key[0]) ^ (z + sum) ^ ((z >> 5) + key[1]);
        sum -= 0x9E3779B9u;
    }
    // Only the first eight bytes are replaced. Any further bytes keep the values read from their
    // letters, so a long name such as "LongJumpBestDistance" has its last twelve characters stored
    // as plain bytes in letter form.
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(y >> (24 - 8 * i));
        bytes[4 + i] = static_cast<unsigned char>(z >> (24 - 8 * i));
    }
    std::string text;
    for (unsigned char byte : bytes) {
        // A zero byte ends the text, so a short one like "coins" comes back without what fills up
        // its block.
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

std::map<std::string, std::string> storedRows(const std::string& databasePath) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a map.
    EXPECT_EQ(sqlite3_open_v2(databasePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &query, nullptr), SQLITE_OK);
    while (query && sqlite3_step(query) == SQLITE_ROW) {
        // SQLite's text pointers last only until the next step or the finalize, so both columns
        // are copied into strings here.
        rows[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    }
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

TEST(StoredForm, OnlyLetterPairsReachTheDatabaseAndTheyDecipherToThePlainText) {
    testing_support::DataDirScope data;
    Game::addCoins(150);
    Game::setHighScore(42);
    // The nearest float is about 8.9499998, which the six decimals of the stored text round to
    // 8.950000.
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 8.95f);
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1034);
    Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED);  // an absent bool stores its default
    // The number is above 2147483647, the largest signed 32-bit value, so narrowing it to an int
    // on the way would change the text.
    Progress::getInstance().setGiftTimerStart(4102444800);             // 2100: past 32 bits, the same decimal text

    const auto rows = storedRows(data.store().databasePath());
    const std::regex letterPairs("([K-Z][A-P])+");
    std::map<std::string, std::string> plain;
    for (const auto& [key, value] : rows) {
        // regex_match has to cover the whole string, so one stray character or an empty text
        // fails.
        EXPECT_TRUE(std::regex_match(key, letterPairs)) << key;
        EXPECT_TRUE(std::regex_match(value, letterPairs)) << value;
        plain[decipherIndependently(key)] = decipherIndependently(value);
    }
    // Comparing whole maps also catches a row under an unexpected name, not just a missing or
    // wrong one.
    EXPECT_EQ(plain, (std::map<std::string, std::string>{{"coins", "150"},
                                                         {"HighScore", "42"},
                                                         {"LongJumpBestDistance", "8.950000"},
                                                         {"RunBestTime", "1034"},
                                                         {"tutorialcompleted", "0"},
                                                         {"gift_key", "4102444800"}}));
}

// The discipline's number ends the name, after an underscore in one family and directly after
// "count" in the other. Evening out the spelling would make the game look for rows that existing
// data does not have.
TEST(StoredForm, FormattedKeysAndTheJavelinFieldCounter) {
    EXPECT_EQ(game_keys::seenWorldRecordBeat(DISCIPLINE_LONG_JUMP), "seenbeatworld_record_7");
    EXPECT_EQ(game_keys::gameOverCount(DISCIPLINE_HURDLES), "gameover_count5");
    EXPECT_EQ(game_keys::gameOverCount(DISCIPLINE_JAVELIN_FIELD), "gameover_count6");
}

TEST(StoredForm, GarbageValuesReadAsDefaultsAndAreOverwritten) {
    testing_support::DataDirScope data;
    for (const game_keys::KeyInfo& key : game_keys::allKeys()) {
        // The name is enciphered as the game does it, so its lookups find these rows; only the
        // value is unreadable.
        data.store().setStringForKey(VXEncryption::encryptString(key.name), "!! not a stored value !!");
    }
    EXPECT_EQ(Game::getCoins(), 0);
    EXPECT_EQ(Game::getHighScore(), 0);
    EXPECT_FALSE(Game::beat_world_record(DISCIPLINE_LONG_JUMP));
    EXPECT_FALSE(Game::get_did_see_world_record_beat(DISCIPLINE_HURDLES));
    // Read after the getters, since no setter runs in this test: the "0" expected below can only
    // come from reading the coins.
    const auto rows = storedRows(data.store().databasePath());
    const std::string coins = rows.at(VXEncryption::encryptString(game_keys::kCoins));
    EXPECT_EQ(decipherIndependently(coins), "0");
}

}  // namespace
