// The pause menu and the back key's dialog over a running attempt at three screen
// sizes, saved for review, with their texts checked to fit their buttons and the
// pieces to stay on the screen and apart.
#include <gtest/gtest.h>

#include <string>

#include "game/hud/ExitLayer.h"
#include "game/hud/PauseLayer.h"
#include "tests/gameplay/GameplayLayerFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

using screens_testing::expectApart;
using screens_testing::expectInside;

// Starts a real attempt at each screen size, lets it run for a while, then lays the pause menu or
// the exit dialog over it. Each test waits for the overlay's animation, saves a picture whose name
// carries the size, and then compares the boxes of the nodes, so the layout is judged where the
// pieces come to rest. The screen size comes from the test parameter and is shared by the build,
// the file names and the bounds.
class PauseExitPicturesTest : public gameplay_testing::GameplayLayerFixture,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size is set in the constructor because SetUp, which runs later, builds the game with it.
    PauseExitPicturesTest() { std::tie(frameWidth, frameHeight) = GetParam(); }

    void SetUp() override {
        GameplayLayerFixture::SetUp();
        if (IsSkipped()) return;
        // A fatal failure here keeps the test body from running without a game layer.
        ASSERT_NE(build(), nullptr);
        drawFrames();
        startRunning();
        stepFrames(40);
    }
    std::string sized(const std::string& name) const {
        return name + "-" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    }
    engine::Rect screen() const { return {0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)}; }
    // The button's text inside its picture.
    static void expectTextFits(VXButton* button, const std::string& what) {
        // Takes the first child of the button's content to be its text, so the order in which a
        // button adds its children matters here.
        expectInside(button->getContentSprite()->getChildren()[0], button, what);
    }
};

TEST_P(PauseExitPicturesTest, ThePauseMenu) {
    PauseLayer* pause = PauseLayer::create();
    scene->addChild(pause, 2);
    pause->animateOnEnter();
    // Long enough for the strip and the buttons to arrive, so the boxes below are measured at
    // their final places.
    stepFrames(60);
    saveScreenshot(sized("pause-menu"));
    expectInside(pause->getTitleStrip()->getChildren()[0], pause->getTitleStrip(), "PAUSED");
    for (const auto& [name, button] :
         {std::pair{"resume", pause->resumeButton}, std::pair{"main menu", pause->mainMenuButton},
          std::pair{"how to play", pause->howToPlayButton}}) {
        expectTextFits(button, name);
        expectInside(button, screen(), name);
        const engine::Node* arrow = button->getContentSprite()->getChildren()[1];
        // A button without an arrow still has the node, only hidden, so the index holds but its
        // box must not count.
        if (arrow->isVisible()) expectApart({{name, button->getContentSprite()->getChildren()[0]}, {"arrow", arrow}});
    }
    expectApart({{"strip", pause->getTitleStrip()},
                 {"resume", pause->resumeButton},
                 {"main menu", pause->mainMenuButton},
                 {"how to play", pause->howToPlayButton}});
}

TEST_P(PauseExitPicturesTest, TheExitDialogOfEitherType) {
    // Taken once, before either dialog, and used as the bright reference for both.
    const engine::Color4B before = frame().getPixel(5, 5);
    for (exit_type type : {EXIT_QUIT_GAME, EXIT_TO_MAIN_MENU}) {
        ExitLayer* dialog = ExitLayer::create();
        dialog->setType(type);
        scene->addChild(dialog, 100);
        stepFrames(30);
        saveScreenshot(sized(type == EXIT_QUIT_GAME ? "exit-quit" : "exit-to-main-menu"));
        const engine::Color4B dimmed = frame().getPixel(5, 5);
        // The three channels are summed, so a pixel of 600 before must fall below 480.
        EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.8f * (before.r + before.g + before.b)) << "the game dims behind";
        expectInside(dialog->getPopupSprite(), screen(), "popup");
        expectInside(dialog->getTitleLabel(), dialog->getPopupSprite(), dialog->getTitleLabel()->getString());
        expectTextFits(dialog->getYesButton(), "YES");
        expectTextFits(dialog->getNoButton(), "NO");
        expectApart(
            {{"title", dialog->getTitleLabel()}, {"yes", dialog->getYesButton()}, {"no", dialog->getNoButton()}});
        // Taken away before the next type is made, so the second dialog is not measured over the
        // dimming of the first.
        dialog->removeFromParent();
    }
}

// Two tests at three sizes make six runs, each with its own pictures.
INSTANTIATE_TEST_SUITE_P(Screens, PauseExitPicturesTest,
                         ::testing::Values(std::pair{320, 480}, std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
