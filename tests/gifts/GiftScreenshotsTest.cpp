// Both screens state by state over a stand-in for the game below and under the real
// HUD, saved as screenshots for review at the two common portrait sizes.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/LayerColor.h"
#include "game/core/GameKeys.h"
#include "game/gifts/BagPurchase.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/hud/HudLayer.h"
#include "tests/gifts/PrizeScreenFixture.h"

namespace {

class GiftScreenshotsTest : public giftstest::PrizeScreenFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    GiftScreenshotsTest() { std::tie(frameWidth, frameHeight) = GetParam(); }

    void SetUp() override {
        PrizeScreenFixture::SetUp();
        if (IsSkipped()) return;
        // The menu's sky and grass stand for the game the screens cover.
        scene->addChild(engine::LayerColor::create({126, 196, 238, 255}));
        scene->addChild(engine::LayerColor::create({96, 170, 72, 255}, static_cast<float>(frameWidth), 0.42f * frameHeight));
    }

    // The HUD above the screens, its coin counter white as over every screen.
    HudLayer* addHud(int coins) {
        storeInt(game_keys::kCoins, coins);
        HudLayer* hud = HudLayer::create();
        scene->addChild(hud, 10);
        hud->refreshCoins(0);
        hud->setCoinsColorWhite();
        return hud;
    }

    void shoot(const std::string& name) {
        saveScreenshot(name + "-" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
    }
};

TEST_P(GiftScreenshotsTest, BagScreen) {
    HudLayer* hud = addHud(180);
    NewItemsLayer* bag = NewItemsLayer::create();
    scene->addChild(bag);
    bag->setBuyCallback([&] {
        bag_purchase::buy(bag);
        hud->refreshCoins(0);
    });
    bag->setState(0);
    bag->setWin_item_price(150);
    stepSeconds(0.4f);
    shoot("bag-1-field");
    ASSERT_TRUE(stepUntil([&] { return bag->getState() == 4; }));
    stepSeconds(1.2f);
    shoot("bag-4-ready");
    tapOn(bag->getBuyButton());
    ASSERT_EQ(bag->getState(), 5);
    stepSeconds(0.45f);
    shoot("bag-5-opening");
    ASSERT_TRUE(stepUntil([&] { return bag->getState() >= 6; }));
    stepSeconds(0.25f);
    shoot("bag-6-item");
    stepSeconds(2);
    shoot("bag-7-share-and-play");
}

INSTANTIATE_TEST_SUITE_P(Portrait, GiftScreenshotsTest,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(1080, 1920)));

}  // namespace
