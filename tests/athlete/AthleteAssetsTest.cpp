// The athlete's skeleton against what the game asks of it: every outfit of the
// catalogue dresses it with attachments it has, every animation the game plays is
// there, and contact sheets of its animations and outfits for looking at the rig.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SkeletonNode.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopItemSpineData.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/LogCapture.h"

namespace {

constexpr const char* kAthlete = "spine/player/olimpic_char";

// The frame size is set in the constructor so that it is in place before GameFixture::SetUp()
// runs. SetUp() then loads the skeleton data once per test, and the nodes the tests create share
// it.
class AthleteAssetsTest : public testing_support::GameFixture {
protected:
    AthleteAssetsTest() {
        frameWidth = 1600;
        frameHeight = 1000;
    }
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "assets not built";
        director->setClearColor({96, 100, 110, 255});  // sheets on grey, so dark outfits show
        // The preload fills the cache the next line reads from, so the two have to stay in this
        // order.
        SpaceDirector::getInstance()->preload_spine_json_data(kAthlete);
        data = SpaceDirector::getInstance()->get_spine_data_from_cache(kAthlete);
        ASSERT_TRUE(data);
    }

    // An athlete scaled to `height` points standing at (x, y), dressed in the three items.
    engine::SkeletonNode* athlete(float x, float y, float height, SHOP_ITEM head, SHOP_ITEM torso, SHOP_ITEM legs) {
        engine::SkeletonNode* node = engine::SkeletonNode::createWithData(data);
        // The plain skin goes on first because dress() changes the skin for head items only.
        node->setSkin("normal");
        for (SHOP_ITEM item : {head, torso, legs}) dress(node, item);
        // The height is measured after dressing and a zero-time update, and before a caller starts
        // an animation, so the scale does not depend on the animated pose.
        node->update(0);
        const float skeletonHeight = node->getSkeletonBounds().size.height;
        // The lower bound of 1 keeps empty bounds from causing a division by zero.
        node->setScale(height / std::max(1.0f, skeletonHeight));
        node->setPosition({x, y});
        scene->addChild(node);
        return node;
    }

    // Puts an item's slot and attachment pairs on the node and tells whether all of them were
    // accepted. A failed pair does not stop the loop, so the rest are still set. The skin is set
    // inside the loop, so a head item without any pairs would leave it as it was.
    static bool dress(engine::SkeletonNode* node, SHOP_ITEM item) {
        ShopItemSpineData outfit;
        outfit.set_item(item);
        bool everyPairSet = true;
        for (const auto& [slot, attachment] : outfit.getSlotSettings()) {
            everyPairSet &= node->setAttachment(slot, attachment);
            if (shopItemCategory(item) == SHOP_ITEMS_CATEGORY_HEAD) everyPairSet &= node->setSkin(outfit.getSkinName());
        }
        return everyPairSet;
    }

    std::shared_ptr<const engine::SkeletonData> data;
};

TEST_F(AthleteAssetsTest, EveryOutfitSetsOnlyAttachmentsTheSkeletonHas) {
    for (const ShopCatalogueEntry& entry : shopCatalogue()) {
        // A new capture and a new node for each entry keep log lines and attachments of one item
        // from being counted against the next.
        testing_support::LogCapture log;
        engine::SkeletonNode* node = engine::SkeletonNode::createWithData(data);
        EXPECT_TRUE(dress(node, entry.item)) << entry.item;
        EXPECT_TRUE(log.lines.empty()) << entry.item << ": " << (log.lines.empty() ? "" : log.lines.front());
    }
}

TEST_F(AthleteAssetsTest, EveryAnimationTheGamePlaysIsThere) {
    // The game numbers its animations from 1 to 48; AthleteTest checks that 0 and 49 have none.
    for (int type = 1; type <= 48; ++type) {
        EXPECT_TRUE(data->findAnimation(Game::get_player_animation_name_by_Type(type))) << type;
    }
    EXPECT_TRUE(data->findAnimation("shot_1"));
    for (const char* bone : {"body_controller", "javelin"}) {
        EXPECT_TRUE(engine::SkeletonNode::createWithData(data)->hasBone(bone)) << bone;
    }
}

TEST_F(AthleteAssetsTest, ContactSheetOfEveryAnimationInThreeOutfits) {
    const SHOP_ITEM outfits[3][3] = {{1000, 2000, 3000}, {1014, 2014, 3014}, {1009, 2009, 3009}};
    // Three outfits of 48 animations make 144 cells, which 16 columns fill in exactly 9 rows,
    // three to an outfit. A new outfit or animation type needs a new grid here.
    const int columns = 16;
    const float cellWidth = static_cast<float>(frameWidth) / columns;
    const float cellHeight = static_cast<float>(frameHeight) / 9;
    int cell = 0;
    for (const auto& outfit : outfits) {
        for (int type = 1; type <= 48; ++type, ++cell) {
            const float x = (static_cast<float>(cell % columns) + 0.5f) * cellWidth;
            // Y grows upwards, so rows are counted down from the top and the feet stand a tenth of
            // a cell above its lower edge. Cell 17 is column 1, row 1: x is 150 and y is 1000 -
            // 1.9 × 111.1, about 789.
            const float y = static_cast<float>(frameHeight) - (static_cast<float>(cell / columns) + 0.9f) * cellHeight;
            engine::SkeletonNode* node = athlete(x, y, cellHeight * 0.75f, outfit[0], outfit[1], outfit[2]);
            const std::string& name = Game::get_player_animation_name_by_Type(type);
            // The type doubles as the track number. Stopping here on a missing animation also
            // protects the next line, which reads through the pointer found by the same name.
            ASSERT_TRUE(node->setAnimation(type, name, true)) << name;
            // Half the duration shows the middle of the movement, which tells animations apart
            // better than their first frame.
            node->update(data->findAnimation(name)->duration * 0.5f);
        }
    }
    stepFrames(1, 0);
    saveScreenshot("athlete-animations");
}

TEST_F(AthleteAssetsTest, ContactSheetOfEveryItemWorn) {
    std::vector<SHOP_ITEM> items;
    for (const ShopCatalogueEntry& entry : shopCatalogue()) items.push_back(entry.item);
    // The sheet has 15 × 4 = 60 cells. Item index 60 would start a fifth row at y = 1000 - 4.92 ×
    // 250 = -230, below the frame, so a larger catalogue needs more rows.
    const int columns = 15;
    const float cellWidth = static_cast<float>(frameWidth) / columns;
    const float cellHeight = static_cast<float>(frameHeight) / 4;
    for (size_t i = 0; i < items.size(); ++i) {
        const SHOP_ITEM item = items[i];
        // The item replaces the plain one of its own category, and the other two stay plain, so
        // each figure shows a single item.
        const SHOP_ITEM head = shopItemCategory(item) == SHOP_ITEMS_CATEGORY_HEAD ? item : 1000;
        const SHOP_ITEM torso = shopItemCategory(item) == SHOP_ITEMS_CATEGORY_TORSO ? item : 2000;
        const SHOP_ITEM legs = shopItemCategory(item) == SHOP_ITEMS_CATEGORY_LEGS ? item : 3000;
        const float x = (static_cast<float>(i % columns) + 0.5f) * cellWidth;
        // A cell is 250 high: the feet stand 20 above its lower edge and the figure takes 200,
        // which leaves 30 free above the head.
        const float y = static_cast<float>(frameHeight) - (static_cast<float>(i / columns) + 0.92f) * cellHeight;
        athlete(x, y, cellHeight * 0.8f, head, torso, legs);
    }
    stepFrames(1, 0);
    saveScreenshot("athlete-outfits");
}

}  // namespace
