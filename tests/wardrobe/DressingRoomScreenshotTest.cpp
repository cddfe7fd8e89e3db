#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fixtures/SizeClasses.h"
#include "tests/wardrobe/DressingRoomFixture.h"

namespace {

using wardrobe_test::DressingRoomFixture;

// Every category page at the three size classes, with new items (badges), a worn
// item that is not the first (the ring), locked social items and question marks.
class DressingRoomScreenshotTest : public testing_support::AtSizeClass<DressingRoomFixture> {};

TEST_P(DressingRoomScreenshotTest, EveryCategoryPage) {
    auto manager = ShopManager::getInstance();
    for (SHOP_ITEM item : {1003, 1007, 1012, 2001, 2004, 2013, 3004, 3009}) manager->set_item_purchase(item);
    for (SHOP_ITEM item : {1007, 2004}) manager->set_item_not_new(item);
    manager->set_item_selected(1007);
    manager->set_item_selected(2004);

    ShopLayer* room = openRoom();
    room->getPreview()->refreshAthlete();
    const char* names[] = {"head", "torso", "legs"};
    for (SHOP_ITEMS_CATEGORY category :
         {SHOP_ITEMS_CATEGORY_HEAD, SHOP_ITEMS_CATEGORY_TORSO, SHOP_ITEMS_CATEGORY_LEGS}) {
        tapNode(room->getCategorySwitch()->getButton(category));
        stepFrames(60);
        const std::string path = saveScreenshot("dressing_room_" + std::string(names[category]) + "_" + sizeName());
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_TRUE(room->getCollectionView(category)->isVisible());
    }

    // The social unlock window over the head page.
    tapNode(room->getCategorySwitch()->getButton(SHOP_ITEMS_CATEGORY_HEAD));
    stepFrames(30);
    tapNode(cell(room, SHOP_ITEMS_CATEGORY_HEAD, 1));
    stepFrames(60);
    ASSERT_NE(room->getSocialLayer(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(saveScreenshot("dressing_room_social_unlock_" + sizeName())));
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, DressingRoomScreenshotTest, testing_support::screenSizes(),
                         testing_support::SizeClassName());

}  // namespace
