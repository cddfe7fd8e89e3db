// The desktop's share sheet after a share from the game: the picture and the message,
// where they were saved and the open-folder button, over the game until closed — by
// its close button or the back key — taking every touch meanwhile; only then does the
// game hear the share finished. A picture of the sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "game/core/HostBridge.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/screens/MainMenu.h"
#include "hosts/desktop/bridge/DesktopHost.h"
#include "hosts/desktop/bridge/ShareSheet.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

namespace fs = std::filesystem;

class ShareSheetSceneTest : public scene_testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (IsSkipped()) return;
        desktop::DesktopHostSettings settings;
        settings.dataFolder = data->dir().path();
        settings.picturesFolder = data->dir().file("Bilder");
        settings.shareSheet = true;
        HostBridge::install(std::make_unique<desktop::DesktopHost>(settings));
        director->setCanvas(renderer.get());  // the share's picture is drawn
    }
    void TearDown() override {
        HostBridge::install(nullptr);
        GameSceneFixture::TearDown();
    }
    desktop::ShareSheet* sheet() const {
        for (engine::Node* child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<desktop::ShareSheet*>(child)) return found;
        }
        return nullptr;
    }
    // The menu's share pressed; the sheet is up once the flash and the picture are done.
    GameScene* shareFromTheMenu() {
        GameScene* game = open();
        stepSeconds(1);
        press(game->getMainMenu()->getBottomButtons()->getShareButton());
        EXPECT_GT(stepUntil([this] { return sheet() != nullptr; }, 120), 0);
        return game;
    }
};

TEST_F(ShareSheetSceneTest, TheSheetShowsWhatWasSharedAndTakesTheInputUntilItsCloseButton) {
    GameScene* game = shareFromTheMenu();
    desktop::ShareSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(game->screenStack().top(), shown);
    EXPECT_EQ(fs::path(shown->getFolder()), fs::path(data->dir().file("Bilder")));
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled()) << "the sheet takes input";
    pictureScene("share-sheet", 0.1f);

    // A tap beside its buttons reaches nothing of the game.
    tapScreen();
    stepFrames(2);
    EXPECT_FALSE(game->getGameplayLayer()->is_started);
    ASSERT_NE(sheet(), nullptr);

    press(shown->getOpenFolderButton());  // headless: said in the log, nothing opens
    ASSERT_NE(sheet(), nullptr);
    press(shown->getCloseButton());
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_NE(game->getMainMenu(), nullptr);
    tapScreen();
    stepFrames(2);
    EXPECT_TRUE(game->getGameplayLayer()->is_started) << "the game hears taps again";
}

TEST_F(ShareSheetSceneTest, TheBackKeyClosesTheSheetOnlyAndTheKeyboardReachesItsButtons) {
    GameScene* game = shareFromTheMenu();
    ASSERT_NE(sheet(), nullptr);
    const std::vector<VXButton*> offered = game->keyboardFocus().buttons();
    EXPECT_EQ(offered.size(), 2u) << "the sheet's own two buttons, nothing of the menu beneath";
    pressBackKey();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(game->getExitLayer(), nullptr) << "one press closes the sheet only";
    EXPECT_EQ(game->screenStack().top(), game->getMainMenu());
}

}  // namespace
