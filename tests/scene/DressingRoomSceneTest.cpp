// The dressing room in the game scene: opened from the menu's customise button, an item
// worn there dressing both the preview's athlete and the one on the track, closed by its
// back button or the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/SkeletonNode.h"
#include "engine/skeleton/Skeleton.h"
#include "game/athlete/Player.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/screens/MainMenu.h"
#include "game/shop/ShopManager.h"
#include "game/wardrobe/ShopLayer.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

using scene_testing::GameSceneFixture;

class DressingRoomSceneTest : public GameSceneFixture {
protected:
    int roomsOn(const GameScene* game) const {
        return static_cast<int>(std::count_if(game->getChildren().begin(), game->getChildren().end(),
                                              [](engine::Node* n) { return dynamic_cast<ShopLayer*>(n) != nullptr; }));
    }
    // What the athlete's "body" slot shows.
    static std::string body(Player* athlete) {
        engine::Skeleton& skeleton = athlete->getSkeleton()->getSkeleton();
        const engine::SlotState& slot = skeleton.slot(skeleton.data().findSlot("body"));
        return slot.attachmentName ? *slot.attachmentName : std::string();
    }
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = node->convertToWorldSpaceAR(engine::Vec2::ZERO);
        tap(at.x, at.y);
    }
};

TEST_F(DressingRoomSceneTest, TheCustomiseButtonOpensOneRoomWhereAWornShirtDressesBothAthletes) {
    ShopManager::getInstance()->set_item_purchase(2013);
    GameScene* game = open();
    press(game->getMainMenu()->getBottomButtons()->getCustomizeButton());
    game->didSelect_menu_shop();  // a second quick tap
    ShopLayer* room = game->getShopLayer();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(roomsOn(game), 1);

    tapNode(room->getCategorySwitch()->getButton(SHOP_ITEMS_CATEGORY_TORSO));
    stepFrames(30);
    tapNode(room->getCollectionView(SHOP_ITEMS_CATEGORY_TORSO)->getCellAt(0, 1));
    stepFrames(2);
    EXPECT_EQ(ShopManager::getInstance()->get_item_selected(SHOP_ITEMS_CATEGORY_TORSO), 2013);
    EXPECT_EQ(body(room->getPreview()->getAthlete()), "assets/afro/body");
    EXPECT_EQ(body(game->getGameplayLayer()->player), "assets/afro/body");

    press(room->getBackButton());
    EXPECT_EQ(game->getShopLayer(), nullptr);
    EXPECT_EQ(roomsOn(game), 0);

    game->didSelect_menu_shop();
    ASSERT_NE(game->getShopLayer(), nullptr);
    pressBackKey();
    EXPECT_EQ(game->getShopLayer(), nullptr);
}

}  // namespace
