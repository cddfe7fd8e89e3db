// The keyboard focus on the game scene's screens: Tab walks the top screen's buttons in
// reading order and on to none, the arrows go to the nearest button that way, Enter or
// Space press the focused one, a popup's only button is focused as it comes, Space is a
// tap while nothing is focused, the ring shows after a key and hides for the mouse, and
// a pad's Start pauses and resumes. A picture of the ring on the game over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/ExitLayer.h"
#include "game/hud/HudLayer.h"
#include "game/hud/PauseLayer.h"
#include "game/screens/GameOver.h"
#include "game/screens/MainMenu.h"
#include "game/screens/TutorialPopup.h"
#include "game/wardrobe/ShopLayer.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

using engine::KeyCode;

// Sends key events through the director's dispatcher and checks which button KeyboardFocus holds,
// whether its ring shows and what the press did to the scene. The focus and the game's claim on
// Space are checked together: with a button focused the scene claims the key, otherwise Space is
// left to act as a tap. Tests start from menu() or open a scene and bring up the screen they need,
// then go on one key at a time.
class KeyboardFocusSceneTest : public scene_testing::GameSceneFixture {
protected:
    void key(KeyCode code) {
        // Press and release are both injected before the one step, so the effects of a key can be
        // checked as soon as this returns.
        director->getEventDispatcher()->injectKeyPressed(code);
        director->getEventDispatcher()->injectKeyReleased(code);
        stepFrames(1);
    }
    GameScene* menu() {
        GameScene* game = open();
        stepSeconds(1);
        return game;
    }
    // The middle of the button in world coordinates, so buttons under different parents can be
    // compared.
    static engine::Vec2 centre(const VXButton* button) {
        const engine::Size size = button->getContentSize();
        return button->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
    }
};

TEST_F(KeyboardFocusSceneTest, TabWalksTheButtonsInReadingOrderAndOnToNoneWhereSpaceTapsAgain) {
    GameScene* game = menu();
    KeyboardFocus& focus = game->keyboardFocus();
    EXPECT_EQ(focus.focused(), nullptr) << "the menu's tap to start needs no focus";
    EXPECT_FALSE(game->claimsKey(KeyCode::Space));

    // The list is copied before the first Tab, which gives a fixed order to compare the walk with.
    const std::vector<VXButton*> order = focus.buttons();
    ASSERT_GE(order.size(), 4u);
    for (size_t i = 1; i < order.size(); ++i) {
        const engine::Vec2 before = centre(order[i - 1]), after = centre(order[i]);
        // With y growing upwards, a pair fails when the next button is 48 or more higher and not
        // further right. From (100, 200), a next button at (50, 230) passes because 200 > 182; one
        // at (50, 260) fails because 200 is not above 212. The slack lets buttons of slightly
        // different heights count as one row.
        EXPECT_TRUE(before.y > after.y - 48 || before.x < after.x) << "reading order at " << i;
    }
    const BottomButtons* bar = game->getMainMenu()->getBottomButtons();
    EXPECT_NE(std::find(order.begin(), order.end(), bar->getCustomizeButton()), order.end());
    EXPECT_NE(std::find(order.begin(), order.end(), game->getHudLayer()->getCoins()), order.end())
        << "the HUD's coins are reachable over the menu";

    // The walk starts with no focus, so the first Tab must land on the first button of the list.
    for (VXButton* expected : order) {
        key(KeyCode::Tab);
        EXPECT_EQ(focus.focused(), expected);
        EXPECT_TRUE(focus.isRingShown());
        EXPECT_TRUE(game->claimsKey(KeyCode::Space));
    }
    key(KeyCode::Tab);
    EXPECT_EQ(focus.focused(), nullptr) << "past the last button: none";
    EXPECT_FALSE(game->claimsKey(KeyCode::Space));
    key(KeyCode::Tab);
    EXPECT_EQ(focus.focused(), order.front());
}

TEST_F(KeyboardFocusSceneTest, ArrowsGoToTheNearestButtonThatWayAndEnterOrSpacePressesIt) {
    GameScene* game = menu();
    KeyboardFocus& focus = game->keyboardFocus();
    BottomButtons* bar = game->getMainMenu()->getBottomButtons();
    while (focus.focused() != bar->getCustomizeButton()) {
        key(KeyCode::Tab);
        // With no buttons on the screen Tab could never reach the target, so the test stops here
        // instead of looping on.
        ASSERT_NE(focus.buttons().size(), 0u);
    }
    key(KeyCode::Right);
    VXButton* right = focus.focused();
    ASSERT_NE(right, bar->getCustomizeButton());
    EXPECT_GT(centre(right).x, centre(bar->getCustomizeButton()).x);
    key(KeyCode::Left);
    EXPECT_EQ(focus.focused(), bar->getCustomizeButton());

    key(KeyCode::Enter);
    ASSERT_NE(game->getShopLayer(), nullptr);
    EXPECT_EQ(focus.focused(), nullptr) << "a new screen starts without a focus";
    // With nothing focused, Enter gives a button the focus instead of pressing one, so the shop is
    // still open for the walk to its back button.
    key(KeyCode::Enter);  // shows where the focus is first
    ASSERT_NE(focus.focused(), nullptr);
    while (focus.focused() != game->getShopLayer()->getBackButton()) key(KeyCode::Tab);
    key(KeyCode::Space);
    EXPECT_EQ(game->getShopLayer(), nullptr);
}

TEST_F(KeyboardFocusSceneTest, APopupsOnlyButtonIsFocusedAsItComesAndSpacePressesIt) {
    // Stored before the scene is opened, so that the popup is there when the menu comes up.
    storeTutorialCompleted(false);
    GameScene* game = menu();
    ASSERT_NE(game->getTutorialPopup(), nullptr);
    EXPECT_EQ(game->keyboardFocus().focused(), game->getTutorialPopup()->getStartButton());
    EXPECT_TRUE(game->claimsKey(KeyCode::Space));
    EXPECT_FALSE(game->keyboardFocus().isRingShown()) << "no ring before a key is used";
    key(KeyCode::Space);
    EXPECT_EQ(game->getTutorialPopup(), nullptr) << "LET'S GO! pressed";
    // One Space both closes the popup and starts the run; no separate tap on the track is needed.
    EXPECT_TRUE(game->getGameplayLayer()->is_started);
    EXPECT_FALSE(game->claimsKey(KeyCode::Space)) << "in the run Space taps the track";
}

TEST_F(KeyboardFocusSceneTest, TheRingShowsAfterAKeyAndHidesForTheMouse) {
    GameScene* game = menu();
    game->didSelect_menu_results();
    key(KeyCode::Tab);
    ASSERT_TRUE(game->keyboardFocus().isRingShown());
    // A point 5 from the left edge at half height. The touch hides the ring but keeps the focused
    // button, so the next arrow key has a place to start from.
    tap(5, director->getVisibleSize().height / 2);  // on the page, away from its buttons
    EXPECT_FALSE(game->keyboardFocus().isRingShown());
    EXPECT_NE(game->keyboardFocus().focused(), nullptr) << "the focus stays where it was";
    key(KeyCode::Down);
    EXPECT_TRUE(game->keyboardFocus().isRingShown());
}

TEST_F(KeyboardFocusSceneTest, APadsStartPausesAndResumesAndAnUnpluggedPadPauses) {
    GameScene* game = menu();
    key(KeyCode::Menu);
    EXPECT_FALSE(game->isPaused()) << "nothing to pause on the menu";
    tapScreen();
    stepSeconds(1);
    // Menu works as a toggle during a run: this press opens the pause layer and the next one
    // resumes. The waits between them let the layer come in and the resume finish.
    key(KeyCode::Menu);
    ASSERT_NE(game->getPauseLayer(), nullptr);
    stepSeconds(1);
    key(KeyCode::Menu);
    stepSeconds(1.5f);
    EXPECT_FALSE(game->isPaused());
    key(KeyCode::Pause);
    EXPECT_TRUE(game->isPaused());
    // Pause sent twice must leave the game paused, unlike Menu, whose second press resumes.
    key(KeyCode::Pause);
    EXPECT_TRUE(game->isPaused()) << "an unplugged pad only pauses";
}

TEST_F(KeyboardFocusSceneTest, PictureOfTheRingOnTheGameOver) {
    Progress::getInstance().setFlag(Progress::Flag::FIRST_GAME_OVER, true);
    GameScene* game = open();
    // The game over is brought up directly with a score of 12, so no run has to be played for the
    // picture.
    game->gameplay_gameover(12);
    stepSeconds(2);
    // Reaching the button by Tab, rather than setting the focus directly, also makes the ring
    // show, which the picture needs.
    while (game->keyboardFocus().focused() != game->getGameOver()->getBottomButtons()->getReplayButton()) {
        key(KeyCode::Tab);
    }
    pictureScene("focus-ring-game-over", 0.2f);
}

}  // namespace
