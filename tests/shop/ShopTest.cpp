/*
 * Checks the shop from three sides: the fixed catalogue of items, the ownership and selection kept
 * between runs, and the random item a bag gives. The catalogue is queried through static calls,
 * while ownership goes through the shared ShopManager, which keeps it as encrypted JSON in the
 * data directory, and worn items are read back through Progress. Because these objects are shared,
 * the fixture resets them around each test. Tests that need a fresh load also reset Progress
 * before asking for the manager again.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/core/Singletons.h"
#include "engine/files/DamagedFiles.h"
#include "engine/files/FileUtils.h"
#include "game/core/ItemsFile.h"
#include "game/core/Progress.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopManager.h"
#include "game/toolkit/VXEncryption.h"
#include "tests/fixtures/DataDirScope.h"
#include "tests/fixtures/LogCapture.h"

namespace {

using Items = std::vector<SHOP_ITEM>;

// The data member is built before the constructor body runs and destroyed after the destructor
// body, so both resets happen while the directory scope is still in force.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() { engine::singletons::resetAll(); }
    ~ShopTest() override { engine::singletons::resetAll(); }

    std::string fileText() const {
        return VXEncryption::decryptString(
            engine::FileUtils::getInstance().getStringFromFile(data.dir().file(ItemsFile::kFileName)));
    }
    // Stores the text exactly as given. A test that wants readable content must encrypt it first,
    // which also allows content that was never encrypted.
    void writeFile(const std::string& stored) const { data.dir().write(ItemsFile::kFileName, stored); }

    testing_support::DataDirScope data;
};

TEST_F(ShopTest, CatalogueListsAndPictures) {
    EXPECT_EQ(Shop::getItems(SHOP_ITEMS_CATEGORY_HEAD, -1).size(), 21u);
    EXPECT_EQ(Shop::getItems(SHOP_ITEMS_CATEGORY_TORSO, -1).size(), 15u);
    EXPECT_EQ(Shop::getItems(SHOP_ITEMS_CATEGORY_LEGS, -1).size(), 15u);
    EXPECT_EQ(Shop::getItems(SHOP_ITEMS_CATEGORY_ALL, -1).size(), 51u);
    // The second argument filters by grade and -1 lifts the filter: 21 head items in all, four of
    // them of grade 5.
    EXPECT_EQ(Shop::getItems(SHOP_ITEMS_CATEGORY_HEAD, 5), (Items{1011, 1014, 1017, 1018}));
    EXPECT_EQ(Shop::getItems(SHOP_ITEMS_CATEGORY_HEAD, -1).back(), 1026);
    EXPECT_EQ(Shop::getItemGrade(1023), 5);
    EXPECT_EQ(Shop::getItemGrade(999), 0);
    EXPECT_EQ(Shop::getItemImgPath(2004), "shopitems/shirt/torso_black_man_sweatband.png");
    EXPECT_EQ(Shop::getItemImgPath(3011), "shopitems/pants/legs_naked.png");
    // 1027 lies just past the last head item, so it still gets the head folder but an empty
    // picture name. An id outside the three categories, such as 5, loses the folder too.
    EXPECT_EQ(Shop::getItemImgPath(1027), "shopitems/head/.png");
    EXPECT_EQ(Shop::getItemImgPath(5), ".png");
    EXPECT_TRUE(Shop::get_item_skill(1001)->get_skill_types().empty());
}

TEST_F(ShopTest, FirstRunGivesTheStartingItems) {
    auto shop = ShopManager::getInstance();
    // The starting items appear in both lists, so they are owned and already count as seen.
    EXPECT_EQ(fileText(), R"({"puritems":[1000,2000,3000,1025,1026],"purisnotnew":[1000,2000,3000,1025,1026]})");
    EXPECT_EQ(Progress::getInstance().wornItem(0), 1000);
    EXPECT_EQ(Progress::getInstance().wornItem(1), 2000);
    EXPECT_EQ(Progress::getInstance().wornItem(2), 3000);
    EXPECT_EQ(shop->get_items_purchased(SHOP_ITEMS_CATEGORY_HEAD, -1), (Items{1000, 1025, 1026}));
    EXPECT_EQ(shop->get_items_purchased(SHOP_ITEMS_CATEGORY_LEGS, -1), (Items{3000}));
    // 15 torso items less the one given at the start leaves 14 locked.
    EXPECT_EQ(shop->get_items_locked(SHOP_ITEMS_CATEGORY_TORSO, -1).size(), 14u);
    EXPECT_EQ(shop->get_item_selected(SHOP_ITEMS_CATEGORY_TORSO), 2000);
    EXPECT_EQ(shop->get_item_selected(SHOP_ITEMS_CATEGORY_ALL), 0);
}

TEST_F(ShopTest, OwnershipSurvivesARestartAndPurchasingTwiceChangesNothing) {
    {
        auto shop = ShopManager::getInstance();
        shop->set_item_purchase(2007);
        shop->set_item_purchase(2007);
        // Buying leaves an item marked as new. Only the separate call below clears that, and both
        // facts must survive the restart.
        EXPECT_FALSE(shop->is_item_not_new(2007));
        shop->set_item_not_new(2007);
    }
    // The block above has ended the first handle's life, so the next getInstance has to bring the
    // state back from the file.
    Progress::resetForTests();
    auto shop = ShopManager::getInstance();
    EXPECT_EQ(shop->get_items_purchased(SHOP_ITEMS_CATEGORY_TORSO, -1), (Items{2000, 2007}));
    EXPECT_TRUE(shop->is_item_not_new(2007));
}

TEST_F(ShopTest, ADamagedFileGivesTheStartingItemsAgainAndKeepsACopy) {
    const std::string damaged[] = {
        "not letters at all",
        VXEncryption::encryptString("{\"puritems\":[1000,20"),  // truncated JSON
        VXEncryption::encryptString("[1, 2, 3]"),               // not an object
    };
    for (const std::string& stored : damaged) {
        // The reset comes before the write, so that this round loads the damaged text instead of
        // reusing the previous round's state.
        Progress::resetForTests();
        writeFile(stored);
        testing_support::LogCapture log;
        auto shop = ShopManager::getInstance();
        EXPECT_EQ(shop->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1), (Items{1000, 2000, 3000, 1025, 1026}));
        // rfind with position 0 matches only at the start of the line, making this a prefix test.
        // Exactly one report is expected per load.
        EXPECT_EQ(
            std::count_if(log.lines.begin(), log.lines.end(),
                          [](const std::string& line) { return line.rfind("invalida data: m52a52a113", 0) == 0; }),
            1);
        const auto copies = engine::damaged_files::keptCopies(data.dir().file(ItemsFile::kFileName));
        ASSERT_FALSE(copies.empty());
        // Earlier rounds may have left copies as well, so the last one is compared, and it must
        // hold the stored text unchanged.
        EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(copies.back()), stored);
    }
}

TEST_F(ShopTest, AnEmptyFileNameIsReported) {
    testing_support::LogCapture log;
    engine::RefPtr<VXFileModel> model = VXFileModel::create("");
    // An empty name is logged but still yields a model, whose document is a usable empty object.
    ASSERT_TRUE(model);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Yo forgot to set file name"}));
    EXPECT_TRUE(model->getDocument().IsObject());
}

TEST_F(ShopTest, SelectionWritesItsCategoryKeyAndTellsTheDelegate) {
    struct Recorder : ShopManagerDelegate {
        Items told;
        void shop_item_selected_didchange(SHOP_ITEM item) override { told.push_back(item); }
    } recorder;
    auto shop = ShopManager::getInstance();
    shop->setDelegate(&recorder);
    shop->set_item_selected(1007);
    shop->set_item_selected(3002);
    shop->set_item_selected(999);  // belongs to no category: only the delegate hears of it
    EXPECT_EQ(recorder.told, (Items{1007, 3002, 999}));
    EXPECT_EQ(Progress::getInstance().wornItem(0), 1007);
    EXPECT_EQ(shop->get_item_selected(SHOP_ITEMS_CATEGORY_LEGS), 3002);
    // The recorder lives on this stack frame, so the shared manager must let go of the pointer
    // before the test returns.
    shop->setDelegate(nullptr);
}

// Gives `count` bags in a row with a fixed seed and counts the grades handed out.
std::map<int, int> gradesOfBags(ShopManager& shop, int count) {
    std::map<int, int> grades;
    for (int i = 0; i < count; ++i) {
        const SHOP_ITEM item = shop.get_item_new_random();
        ++grades[Shop::getItemGrade(item)];
        // Buying the item takes it out of the locked ones and raises the owned count, which
        // decides the grades open to the next bag.
        shop.set_item_purchase(item);
    }
    return grades;
}

TEST_F(ShopTest, BagsGiveLowGradesFirst) {
    auto shop = ShopManager::getInstance();
    uint32_t seed = 11;
    // Each request gets the next number from 11 up, so shuffles differ from one another yet repeat
    // from run to run. The engine's own generator is seeded separately below.
    shop->setShuffleSeedSource([&] { return seed++; });
    engine::Random::seed(3);
    // Owning 5 to 10 items: only grades 1 and 2 while such items are locked.
    const auto early = gradesOfBags(*shop, 5);
    for (const auto& [grade, count] : early) EXPECT_TRUE(grade == 1 || grade == 2) << grade;
    // Up to 25 owned: grade 5 is still out of reach.
    const auto middle = gradesOfBags(*shop, 15);
    EXPECT_EQ(middle.count(5), 0u);
    // 5 starting items plus 5 and 15 bags make 25, which holds only if no bag repeated an owned
    // item.
    EXPECT_EQ(shop->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size(), 25u);
}

TEST_F(ShopTest, GradeFiveBecomesPossibleFromTwentySixOwned) {
    auto shop = ShopManager::getInstance();
    // Own every item of grades 0-4 except none: 26+ owned, only grade 5 left.
    for (SHOP_ITEM item : Shop::getItems(SHOP_ITEMS_CATEGORY_ALL, -1)) {
        if (Shop::getItemGrade(item) < 5) shop->set_item_purchase(item);
    }
    ASSERT_GE(shop->get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size(), 26u);
    shop->setShuffleSeedSource([] { return 5u; });
    engine::Random::seed(9);
    testing_support::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        // Nothing is bought in this loop, so all 20 draws face the same owned count and the same
        // locked items.
        const SHOP_ITEM item = shop->get_item_new_random();
        EXPECT_EQ(Shop::getItemGrade(item), 5) << item;
        EXPECT_FALSE(shop->get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1).empty());
    }
}

TEST_F(ShopTest, WhenEverythingIsOwnedABagStillGivesAnItem) {
    auto shop = ShopManager::getInstance();
    for (SHOP_ITEM item : Shop::getItems(SHOP_ITEMS_CATEGORY_ALL, -1)) shop->set_item_purchase(item);
    // Capturing starts after the purchases, so the exact comparison below sees only what the draw
    // logs.
    testing_support::LogCapture log;
    const SHOP_ITEM item = shop->get_item_new_random();
    const Items offered = Shop::getItems(SHOP_ITEMS_CATEGORY_ALL, -1);
    // With nothing locked, the draw falls back to the whole catalogue, so any listed item is
    // accepted.
    EXPECT_NE(std::find(offered.begin(), offered.end(), item), offered.end());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"get new item error, else case, get random now"}));
}

}  // namespace
