// The scene's reward screens as a player sees them, at the three size classes: the
// gift paying its coins into the HUD's counter, the coins shop behind the loading
// overlay while its video is prepared, and the bag opened from the dressing room.
#include <gtest/gtest.h>

#include <string>

#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gifts/GiftReceiveLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/screens/LoadingLayer.h"
#include "game/wardrobe/ShopStarsLayer.h"
#include "tests/fixtures/ScriptedHost.h"
#include "tests/fixtures/SizeClasses.h"
#include "tests/scene/GameSceneFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

using screens_testing::expectInside;

// Drives one game scene through three reward screens in a row by calling its didSelect handlers
// directly, taking pictures on the way. SetUp must come first, because it supplies the host's
// answers and the spine data the screens use. Each part then waits for a screen's state number
// before its picture, so a picture shows a known stage, and closes what it opened, except the bag,
// which ends the test.
class SceneScreensPictures : public testing_support::AtSizeClass<scene_testing::GameSceneFixture> {
protected:
    void SetUp() override {
        AtSizeClass::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        installOnlineHost().answer(host_methods::kIsHeyzapAvailable, HostSignature::ReturnsBoolean, true);
        for (const char* prize : {"spine/gift/gift", "spine/bag/bag"}) {
            SpaceDirector::getInstance()->preload_spine_json_data(prize);
        }
    }
    // The size name in the file name keeps one size class's picture from replacing another's.
    void picture(const std::string& name, float afterSeconds) { pictureScene(name + "-" + sizeName(), afterSeconds); }
    engine::Rect screen() const { return {0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)}; }
};

TEST_P(SceneScreensPictures, TheGiftTheLoadingOverlayAndTheBag) {
    GameScene* game = open();
    stepSeconds(1);
    game->didSelect_gift();
    GiftReceiveLayer* gift = game->getGiftReceiveLayer();
    ASSERT_NE(gift, nullptr);
    stepSeconds(1);
    game->didSelect_gift_openbox();
    ASSERT_GT(stepUntil([gift] { return gift->getState() == 3; }, 600), 0);
    picture("gift-coins-flying", 0.4f);
    ASSERT_GT(stepUntil([gift] { return gift->getState() == 4; }, 600), 0);
    picture("gift-back-to-the-game", 0.8f);
    expectInside(gift->getPlayButton(), screen(), "play");
    game->didSelect_gift_play();

    game->didSelect_hud_stars_shop();
    stepSeconds(1);
    game->didSelect_starshop_video();
    ASSERT_NE(game->getLoadingLayer(), nullptr);
    picture("coins-shop-loading", 0.3f);
    expectInside(game->getLoadingLayer()->getField(), screen(), "loading field");
    // No video result is ever sent here, so the test takes the overlay down itself before it
    // closes the shop.
    game->set_loading(false, LOADING_PROCESSING);
    game->didSelect_back_starsshop();

    // Set outright, so the gift's varying payout doesn't matter: at the default price of 150, 320
    // coins leave 170.
    Progress::getInstance().setCoins(320);
    game->didSelect_menu_shop();
    game->didSelect_shop_bag();
    NewItemsLayer* bag = game->getNewItemsLayer();
    ASSERT_GT(stepUntil([bag] { return bag->getState() == 4; }), 0);
    picture("bag-for-sale", 1);
    bag->did_select_buy_new_item();
    ASSERT_GT(stepUntil([bag] { return bag->getState() == 7; }), 0);
    picture("bag-new-item", 1.2f);
    expectInside(bag->getPlayButton(), screen(), "play");
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, SceneScreensPictures, testing_support::screenSizes(),
                         testing_support::SizeClassName());

}  // namespace
