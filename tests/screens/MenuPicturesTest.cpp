// The main menu over the waiting athlete at three screen sizes, saved for review,
// with its pieces checked to lie on the screen, apart from each other and centred.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/MainMenu.h"
#include "game/sound/SoundDirector.h"
#include "tests/gameplay/GameplayLayerFixture.h"
#include "tests/screens/ScreenChecks.h"

namespace {

using screens_testing::worldBox;

// Takes a picture of the main menu over a built gameplay scene and checks the layout at the same
// moment. The constructor picks the screen size before set-up, the test lets the entrance finish,
// and the checks then compare world rectangles, so pieces with different parents can be measured
// against each other.
class MenuPicturesTest : public gameplay_testing::GameplayLayerFixture,
                         public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    MenuPicturesTest() { std::tie(frameWidth, frameHeight) = GetParam(); }

    // Puts the size into the name, as in main-menu-540x960, so that the sizes do not overwrite
    // each other's pictures.
    std::string sized(const std::string& name) const {
        return name + "-" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    }
    void expectOnScreen(const engine::Node* node, const std::string& what) const {
        screens_testing::expectInside(
            node, engine::Rect{0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)}, what);
    }
};

TEST_P(MenuPicturesTest, TheMainMenuOverTheWaitingAthlete) {
    ASSERT_NE(build(), nullptr);
    drawFrames();
    MainMenu* menu = MainMenu::create();
    scene->addChild(menu);
    menu->animateOnEnter();
    // The result is dropped on purpose: asking for the button is what puts it on the menu before
    // the picture is taken.
    menu->getInfoButton();
    menu->getBottomButtons()->set_button_results_animation(true);
    // At 60 frames a second, 93 frames are 1.55 s: one whole blink of 1.05 s plus the 0.5 s
    // fade-in of the next.
    stepFrames(93);  // everything in place, the label at its brightest in its second blink
    saveScreenshot(sized("main-menu"));

    const float middle = 0.5f * static_cast<float>(frameWidth);
    EXPECT_NEAR(worldBox(menu->getLogo()).getMidX(), middle, 1);
    EXPECT_NEAR(worldBox(menu->getStartLabel()).getMidX(), middle, 1);
    EXPECT_NEAR(worldBox(menu->getBottomButtons()).getMidX(), middle, 1);
    expectOnScreen(menu->getLogo(), "logo");
    expectOnScreen(menu->getStartLabel(), "start label");
    expectOnScreen(menu->getInfoButton(), "info button");
    std::vector<std::pair<std::string, const engine::Node*>> pieces{{"logo", menu->getLogo()},
                                                                    {"start label", menu->getStartLabel()}};
    for (VXButton* button : menu->getBottomButtons()->getButtons()) {
        // Two pieces are in the list already, so the first button is named "button 1".
        pieces.emplace_back("button " + std::to_string(pieces.size() - 1), button);
        expectOnScreen(button, pieces.back().first);
    }
    screens_testing::expectApart(pieces);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuPicturesTest,
                         ::testing::Values(std::pair{320, 480}, std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
