// A player's three files - the store (settings.db), the owned items (m52a52a113) and
// the sound switches (gameSoundSettings.json) - each damaged in every way we know of,
// then the game launched over them: no crash, the outcome each damage calls for, and
// the other files and every value still readable left exactly as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Singletons.h"
#include "engine/files/DamagedFiles.h"
#include "engine/files/KeyValueStore.h"
#include "game/core/Progress.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"
#include "game/toolkit/CipherKey.h"
#include "game/toolkit/VXEncryption.h"
#include "tests/fixtures/DataDirScope.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/PlayerProcess.h"

namespace {

namespace fs = std::filesystem;
using Items = std::vector<SHOP_ITEM>;

constexpr const char* kStore = "settings.db";
constexpr const char* kItems = "m52a52a113";
constexpr const char* kSound = "gameSoundSettings.json";

// What launching over a damaged file must do with it.
enum class Expect {
    KeptAsideAndReplaced,  // damaged: one copy holds the old bytes, the game starts that file afresh
    LeftAsItIs,            // unreadable: the file stays byte for byte, the run does without it
    Repaired,              // readable but odd: fixed in place and saved, no copy needed
};

struct Damage {
    const char* name;
    const char* file;
    std::function<void(const std::string& path)> apply;
    Expect expect;
    bool asPlayer = false;  // permissions only bind a plain user
};

// The bytes of a file; "" for a folder or a file that cannot be read.
std::string readBytes(const std::string& path) {
    if (!fs::is_regular_file(path)) return "";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string enciphered(const std::string& json) { return VXEncryption::encryptString(json); }

class DamagedPlayerFiles : public ::testing::Test {
protected:
    DamagedPlayerFiles() : audio_(engine::SilentAudioEngine::install()) { quit(); }
    ~DamagedPlayerFiles() override {
        quit();
        cipher_key::overrideForTests(std::nullopt);
        engine::AudioEngine::setInstance(nullptr);
    }

    std::string path(const char* file) const { return data.dir().file(file); }

    // Everything the game keeps of a launch goes, as when the process ends.
    static void quit() {
        engine::singletons::resetAll();
        engine::KeyValueStore::closeInstance();
    }

    // The files and the store come up as the launch brings them up.
    static void launch() {
        quit();
        Progress::getInstance().coins();
        ShopManager::getInstance();
        SoundDirector::getInstance();
    }

    // A player some way into the game: coins, two bought items, a hat on, music off.
    void makeProfile() {
        launch();
        auto shop = ShopManager::getInstance();
        shop->set_item_purchase(2007);
        shop->set_item_purchase(1003);
        shop->set_item_selected(1003);
        Progress::getInstance().setCoins(150);
        SoundDirector::getInstance()->toggleMusicAndEffects();
        quit();
    }

    // What is wrong with the profile's readable parts after a launch, as one line;
    // `skip` is the file that was damaged.
    static std::string profileProblems(const std::string& skip) {
        std::string problems;
        if (skip != kStore) {
            if (Progress::getInstance().coins() != 150) problems += "coins; ";
            if (ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_HEAD) != 1003) problems += "hat; ";
        }
        if (skip != kItems) {
            const Items owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1);
            if (std::find(owned.begin(), owned.end(), 2007) == owned.end()) problems += "items; ";
        }
        if (skip != kSound && SoundDirector::getInstance()->musicIsEnabled()) problems += "music switch; ";
        return problems;
    }

    // The launch over `damage`, and what it left of each file.
    std::string launchOver(const Damage& damage) {
        std::map<std::string, std::string> before;
        for (const char* file : {kItems, kSound}) before[file] = readBytes(path(file));
        const std::string damagedBefore = readBytes(path(damage.file));

        testing_support::LogCapture log;
        launch();
        std::string problems = profileProblems(damage.file);
        for (const char* file : {kItems, kSound}) {
            if (file != std::string(damage.file) && readBytes(path(file)) != before[file]) {
                problems += std::string(file) + " changed; ";
            }
        }
        const auto copies = engine::damaged_files::keptCopies(path(damage.file));
        switch (damage.expect) {
            case Expect::KeptAsideAndReplaced:
                if (copies.size() != 1) {
                    problems += std::to_string(copies.size()) + " copies kept; ";
                } else if (readBytes(copies[0]) != damagedBefore) {
                    problems += "the copy differs; ";
                }
                break;
            case Expect::LeftAsItIs:
                if (!copies.empty()) problems += "a copy was made; ";
                if (readBytes(path(damage.file)) != damagedBefore) problems += "the file changed; ";
                break;
            case Expect::Repaired:
                if (!copies.empty()) problems += "a copy was made; ";
                if (readBytes(path(damage.file)) == damagedBefore) problems += "not repaired; ";
                break;
        }
        if (log.lines.empty()) problems += "nothing said; ";
        quit();
        return problems;
    }

    testing_support::DataDirScope data;

private:
    engine::SilentAudioEngine& audio_;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> all = [] {
        std::vector<Damage> list;
        const auto garbage = [](const std::string& p) {
            writeBytes(p, std::string("\x01\xff garbage \x7f", 12) + std::string(300, 'Q'));
        };
        const auto empty = [](const std::string& p) { writeBytes(p, ""); };
        const auto truncated = [](const std::string& p) {
            const std::string bytes = readBytes(p);
            writeBytes(p, bytes.substr(0, bytes.size() / 2 + 1));
        };
        const auto folder = [](const std::string& p) {
            fs::remove(p);
            fs::create_directories(p + "/inside");
        };
        const auto noPermission = [](const std::string& p) { fs::permissions(p, fs::perms::none); };
        const auto huge = [](const std::string& p) {
            std::ofstream out(p, std::ios::binary);
            const std::string block(1 << 20, '{');
            for (int mb = 0; mb < 50; ++mb) out << block;
        };
        for (const char* file : {kStore, kItems, kSound}) {
            list.push_back({"garbage", file, garbage, Expect::KeptAsideAndReplaced});
            list.push_back({"truncated", file, truncated, Expect::KeptAsideAndReplaced});
            list.push_back({"a folder", file, folder, Expect::LeftAsItIs});
            list.push_back({"no permission", file, noPermission, Expect::LeftAsItIs, true});
        }
        // An empty file is an empty database to SQLite, but damage to the JSON files.
        list.push_back({"empty", kItems, empty, Expect::KeptAsideAndReplaced});
        list.push_back({"empty", kSound, empty, Expect::KeptAsideAndReplaced});
        list.push_back({"50 MB", kItems, huge, Expect::KeptAsideAndReplaced});
        list.push_back({"50 MB", kSound, huge, Expect::KeptAsideAndReplaced});
        list.push_back(
            {"200,000 deep", kItems,
             [](const std::string& p) { writeBytes(p, enciphered("{\"puritems\":" + nested(200000) + "}")); },
             Expect::KeptAsideAndReplaced});
        list.push_back({"200,000 deep", kSound,
                        [](const std::string& p) { writeBytes(p, "{\"gamemusic\":0,\"x\":" + nested(200000) + "}"); },
                        Expect::KeptAsideAndReplaced});
        list.push_back(
            {"wrong member types", kItems,
             [](const std::string& p) { writeBytes(p, enciphered(R"({"puritems":{"a":2007},"purisnotnew":7})")); },
             Expect::Repaired});
        list.push_back({"wrong member types", kSound,
                        [](const std::string& p) { writeBytes(p, R"({"gamesoundEffects":"on","gamemusic":[0]})"); },
                        Expect::Repaired});
        list.push_back({"duplicate members", kItems,
                        [](const std::string& p) {
                            const std::string text = VXEncryption::decryptString(readBytes(p));
                            writeBytes(p, enciphered(text.substr(0, text.size() - 1) + R"(,"puritems":[]})"));
                        },
                        Expect::Repaired});
        list.push_back(
            {"duplicate members", kSound,
             [](const std::string& p) { writeBytes(p, R"({"gamemusic":0,"gamesoundEffects":0,"gamemusic":1})"); },
             Expect::Repaired});
        return list;
    }();
    return all;
}

TEST_F(DamagedPlayerFiles, EveryDamageGivesItsOutcomeAndTouchesNothingElse) {
    for (const Damage& damage : damages()) {
        SCOPED_TRACE(std::string(damage.file) + ": " + damage.name);
        for (const auto& entry : fs::directory_iterator(data.dir().path())) fs::remove_all(entry.path());
        makeProfile();
        damage.apply(path(damage.file));
        const std::string problems =
            damage.asPlayer ? testing_support::runAsPlayer(data.dir().path(), [&] { return launchOver(damage); })
                            : launchOver(damage);
        EXPECT_EQ(problems, "");
        if (damage.asPlayer) {
            // Once the permission is back, everything from before is there.
            fs::permissions(path(damage.file), fs::perms::owner_read | fs::perms::owner_write);
            launch();
            EXPECT_EQ(profileProblems(""), "");
            quit();
        }
    }
}

// What the repaired files hold, and that the switches and the shop work on them.
TEST_F(DamagedPlayerFiles, RepairedMembersWorkAgain) {
    makeProfile();
    writeBytes(path(kSound), R"({"gamemusic":0,"gamesoundEffects":0,"gamemusic":1})");
    writeBytes(path(kItems), enciphered(R"({"puritems":{"a":2007},"purisnotnew":7})"));
    launch();
    auto sound = SoundDirector::getInstance();
    EXPECT_FALSE(sound->musicIsEnabled());  // the first of the two, as every read found it
    sound->toggleMusicAndEffects();
    EXPECT_EQ(readBytes(path(kSound)), R"({"gamesoundEffects":1,"gamemusic":1})");
    auto shop = ShopManager::getInstance();
    shop->set_item_purchase(2011);
    shop->set_item_not_new(2011);
    quit();
    launch();
    EXPECT_TRUE(SoundDirector::getInstance()->musicIsEnabled());
    const Items owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_TORSO, -1);
    EXPECT_EQ(owned, (Items{2000, 2011}));
    EXPECT_TRUE(ShopManager::getInstance()->is_item_not_new(2011));
}

// Two launches in a row with other cipher keys each find the items unreadable; each
// keeps its own copy, and the first copy still holds the real items.
TEST_F(DamagedPlayerFiles, AnotherCipherKeyTwiceInARowKeepsTheRealItems) {
    makeProfile();
    const std::string real = readBytes(path(kItems));
    for (uint32_t other : {0x1111u, 0x2222u}) {
        cipher_key::overrideForTests(VXEncryption::Key{other, 2, 3, 4});
        testing_support::LogCapture log;
        launch();
        quit();
    }
    cipher_key::overrideForTests(std::nullopt);
    const auto copies = engine::damaged_files::keptCopies(path(kItems));
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(readBytes(copies[0]), real);
    // Put back by hand, the copy gives back every item, and the store's values never moved.
    fs::copy_file(copies[0], path(kItems), fs::copy_options::overwrite_existing);
    launch();
    EXPECT_EQ(profileProblems(""), "");
}

// A player who sets another cipher key and later the old one again, over and over,
// owns under each key what was bought under it: a launch whose items file reads under
// no key it knows goes on from the kept copy of its own key, not from the starting set.
TEST_F(DamagedPlayerFiles, SwitchingTheCipherKeyAndBackOverAndOverKeepsTheItemsOfEachKey) {
    makeProfile();
    const auto owns = [](SHOP_ITEM item) {
        const Items owned = ShopManager::getInstance()->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1);
        return std::find(owned.begin(), owned.end(), item) != owned.end();
    };
    for (int round = 0; round < 2 * engine::damaged_files::kKeptCopies; ++round) {
        SCOPED_TRACE(round);
        cipher_key::overrideForTests(VXEncryption::Key{0x1111u, 2, 3, 4});
        testing_support::LogCapture log;
        launch();
        if (round == 0) ShopManager::getInstance()->set_item_purchase(3009);
        EXPECT_TRUE(owns(3009));
        EXPECT_FALSE(owns(2007));
        cipher_key::overrideForTests(std::nullopt);
        launch();
        EXPECT_EQ(profileProblems(""), "");
        EXPECT_FALSE(owns(3009));
    }
    EXPECT_LE(engine::damaged_files::keptCopies(path(kItems)).size(), size_t(engine::damaged_files::kKeptCopies));
}

// However many damaged copies follow, the copy that holds more than the file does now
// (the items of the key in use before) stays, and reads again once that key is back.
TEST_F(DamagedPlayerFiles, AKeptCopyHoldingMoreThanTheFileIsNeverPruned) {
    makeProfile();
    const std::string real = readBytes(path(kItems));
    cipher_key::overrideForTests(VXEncryption::Key{0x1111u, 2, 3, 4});
    testing_support::LogCapture log;
    for (int damaged = 0; damaged < 2 * engine::damaged_files::kKeptCopies; ++damaged) {
        launch();
        quit();
        writeBytes(path(kItems), "damaged " + std::to_string(damaged));
    }
    const auto copies = engine::damaged_files::keptCopies(path(kItems));
    EXPECT_EQ(copies.size(), size_t(engine::damaged_files::kKeptCopies) + 1);
    EXPECT_EQ(
        std::count_if(copies.begin(), copies.end(), [&](const std::string& copy) { return readBytes(copy) == real; }),
        1);
    cipher_key::overrideForTests(std::nullopt);
    launch();
    EXPECT_EQ(profileProblems(""), "");
}

}  // namespace
