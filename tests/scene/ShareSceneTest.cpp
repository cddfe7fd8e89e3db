// Sharing from the game scene: what each kind of share says and is counted as, the
// picture saved as "snapshot.png" and handed to the host, and no input until the host
// reports its share sheet closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "game/app/GameLinks.h"
#include "game/app/ShareMessage.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/NativeHelper.h"
#include "game/core/PlatformManager.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/gifts/NewItemsLayer.h"
#include "game/screens/GoldRushGameOver.h"
#include "game/screens/MainMenu.h"
#include "game/screens/ResultsLayer.h"
#include "tests/fixtures/ScriptedHost.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

using scene_testing::GameSceneFixture;

struct ShareCase {
    share_type type;
    const char* message;
    const char* label;
};

TEST(ShareMessageTest, EveryKindOfShareSaysItsOwnMessageAndIsCountedUnderItsLabel) {
    const ShareCase cases[] = {
        {SHARE_NEW_ITEM, "I have just found a new item in #HalvernSports game! Nobody will stop me now! #Tag L",
         "NEW_ITEM"},
        {SHARE_GAME_OVER, "I have just played this new #HalvernSports game! Can you beat my high score? #Tag L",
         "GAME_OVER"},
        {SHARE_MAIN_MENU, "Join me in this new #HalvernSports game! #Tag L", "MAIN_MENU"},
        {SHARE_RESULTS, "Can you beat my best results in #HalvernSports game? #Tag L", "RESULTS"},
        {SHARE_GOLD_RUSH, "I just have collected 37 coins in Gold Rush run of #HalvernSports game! #Tag L",
         "GOLD_RUSH"},
        {SHARE_GOLD_RUSH_PERFECT, "I just have made the perfect Gold Rush run in #HalvernSports game! #Tag L",
         "GOLD_RUSH_PERFECT"},
    };
    for (const ShareCase& c : cases) {
        EXPECT_EQ(share_message::text(c.type, "#Tag", "L", 37), c.message);
        EXPECT_STREQ(share_message::analyticsLabel(c.type), c.label);
    }
}

class ShareSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        host = &testing_support::installScriptedHost();
        host->answer(host_methods::kShowShareImageWithText, HostSignature::TwoStrings);
        // The picture is drawn: the scene needs its canvas.
        director->setCanvas(renderer.get());
    }
    bool inputOn() const { return director->getEventDispatcher()->isEnabled(); }
    const testing_support::HostCall* shareCall() const {
        for (const auto& call : host->calls) {
            if (call.name == host_methods::kShowShareImageWithText) return &call;
        }
        return nullptr;
    }
    testing_support::ScriptedHost* host = nullptr;
};

// The menu's share: input goes off at the press, the picture (the athlete in the share
// layer's throwing pose over the game) is saved and handed over with its message after
// the flash, the menu comes back, and input returns when the host says the sheet closed.
TEST_F(ShareSceneTest, TheMenuShareHandsThePictureToTheHostAndInputWaitsForItsSheet) {
    GameScene* game = open();
    stepSeconds(1.0f);
    press(game->getMainMenu()->getBottomButtons()->getShareButton());
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(shareCall(), nullptr) << "the flash comes first";

    stepSeconds(0.7f);
    const testing_support::HostCall* call = shareCall();
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->args.size(), 2u);
    EXPECT_EQ(call->args[0].rfind("Join me in this new #HalvernSports game! #", 0), 0u) << call->args[0];
    EXPECT_TRUE(call->args[0].ends_with(game_links::kStorePage));
    const std::string snapshot = engine::FileUtils::getInstance().getWritablePath() + "snapshot.png";
    EXPECT_EQ(call->args[1], snapshot);
    const engine::Image picture = engine::Image::loadFromFile(snapshot);
    EXPECT_EQ(picture.getWidth(), frameWidth);
    EXPECT_EQ(picture.getHeight(), frameHeight);
    std::filesystem::create_directories(std::string(HALVERN_RES_DIR) + "/../test-screenshots");
    picture.savePng(std::string(HALVERN_RES_DIR) + "/../test-screenshots/share-main-menu.png");
    EXPECT_TRUE(analyticsSent("SHARE", "BUTTON_PRESS", "MAIN_MENU"));

    EXPECT_TRUE(game->getMainMenu()->isVisible());
    EXPECT_TRUE(game->getGameplayLayer()->player->isVisible());
    EXPECT_FALSE(inputOn()) << "the sheet is still up";
    tapScreen();
    EXPECT_TRUE(game->getMainMenu() != nullptr && !game->getGameplayLayer()->is_started);

    NativeHelper::onShareDidFinish(false);
    EXPECT_TRUE(inputOn());
}

// The results' share leaves its buttons out of the picture and puts them back after.
TEST_F(ShareSceneTest, TheResultsShareHidesTheResultsButtonsOnlyForThePicture) {
    GameScene* game = open();
    game->didSelect_menu_results();
    ResultsLayer* results = game->getResultsLayer();
    stepSeconds(1.0f);
    press(results->getShareButton());
    stepSeconds(0.7f);
    ASSERT_NE(shareCall(), nullptr);
    EXPECT_TRUE(analyticsSent("SHARE", "BUTTON_PRESS", "RESULTS"));
    EXPECT_TRUE(results->getShareButton()->isVisible());
    EXPECT_TRUE(results->getBackButton()->isVisible());
    engine::Image::loadFromFile(engine::FileUtils::getInstance().getWritablePath() + "snapshot.png")
        .savePng(std::string(HALVERN_RES_DIR) + "/../test-screenshots/share-results.png");
    NativeHelper::onShareDidFinish(true);
    EXPECT_TRUE(inputOn());
}

// The new item's share: the item on a blue ground under "LOOK WHAT I'VE GOT!"; the
// ground leaves the bag with the picture taken.
TEST_F(ShareSceneTest, TheNewItemShareShowsTheWonItemOnBlue) {
    SpaceDirector::getInstance()->preload_spine_json_data("spine/bag/bag");
    Progress::getInstance().setCoins(150);
    GameScene* game = open();
    game->didSelect_shop_bag();
    NewItemsLayer* bag = game->getNewItemsLayer();
    ASSERT_NE(bag, nullptr);
    ASSERT_GT(stepUntil([bag] { return bag->getState() == 4; }), 0);
    bag->did_select_buy_new_item();
    ASSERT_GT(stepUntil([bag] { return bag->getState() == 7; }), 0);
    stepSeconds(1.0f);
    const size_t partsBefore = bag->getChildren().size();
    press(bag->getShareButton());
    stepSeconds(0.7f);
    ASSERT_NE(shareCall(), nullptr);
    EXPECT_TRUE(analyticsSent("SHARE", "BUTTON_PRESS", "NEW_ITEM"));
    EXPECT_EQ(bag->getChildren().size(), partsBefore);
    const engine::Image picture =
        engine::Image::loadFromFile(engine::FileUtils::getInstance().getWritablePath() + "snapshot.png");
    // Below the bag's field, the ground is the share's blue.
    const engine::Color4B ground = picture.getPixel(2, frameHeight * 4 / 5);
    EXPECT_EQ(ground.r, 16);
    EXPECT_EQ(ground.g, 163);
    EXPECT_EQ(ground.b, 255);
    picture.savePng(std::string(HALVERN_RES_DIR) + "/../test-screenshots/share-new-item.png");
    NativeHelper::onShareDidFinish(true);
}

// The gold rush result's share: the checkpoint reached in white under the logo, the
// result raised clear of the bar, both back in place once the picture is taken.
TEST_F(ShareSceneTest, TheGoldRushShareTellsTheCheckpointAndARunsPerfection) {
    Game::getInstance()->setIsGoldRush(true);
    Progress::getInstance().setCount(Progress::Count::CHECKPOINT_INDEX, 3);
    GameScene* game = open();
    Game::getInstance()->setGoldRushCoins(42);
    game->gameplay_gameover_goldenrush(false);
    GoldRushGameOver* result = game->getGoldRushGameOver();
    ASSERT_NE(result, nullptr);
    stepSeconds(1.5f);
    const engine::Vec2 resultPlace = result->getResultSprite()->getPosition();
    press(result->getBottomButtons()->getShareButton());
    stepSeconds(0.7f);
    const testing_support::HostCall* call = shareCall();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args[0].rfind("I just have collected 42 coins in Gold Rush run of #HalvernSports game! #", 0), 0u);
    EXPECT_TRUE(analyticsSent("SHARE", "BUTTON_PRESS", "GOLD_RUSH"));
    EXPECT_TRUE(result->getBottomButtons()->isVisible());
    EXPECT_EQ(result->getResultSprite()->getPosition(), resultPlace);
    engine::Image::loadFromFile(engine::FileUtils::getInstance().getWritablePath() + "snapshot.png")
        .savePng(std::string(HALVERN_RES_DIR) + "/../test-screenshots/share-gold-rush.png");
    NativeHelper::onShareDidFinish(true);

    result->setPerfect(true);
    game->didSelect_share_gameover_goldrush();
    stepSeconds(0.7f);
    EXPECT_TRUE(analyticsSent("SHARE", "BUTTON_PRESS", "GOLD_RUSH_PERFECT"));
    NativeHelper::onShareDidFinish(true);
    Game::getInstance()->setIsGoldRush(false);
}

// A host without a share sheet would never report it closed: input comes straight back.
TEST_F(ShareSceneTest, WithoutAShareSheetInputComesBack) {
    testing_support::installScriptedHost();
    GameScene* game = open();
    game->share(SHARE_MAIN_MENU);
    EXPECT_FALSE(inputOn());
    stepSeconds(0.7f);
    EXPECT_TRUE(inputOn());
}

}  // namespace
