// The tutorial run played through under its real overlay and HUD, at the three size
// classes: a scripted player watches the overlay and, once an instruction is fully
// shown, does what it says. Each stop is saved as a screenshot with its message and
// rings, and so is an early tap's "Don't tap yet".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/hud/HudLayer.h"
#include "game/hud/TutorialStatusLayer.h"
#include "tests/fixtures/SizeClasses.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

// "TAP TO BOOST" -> "tap-to-boost".
std::string fileWord(std::string text) {
    std::string word;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z')
            word += static_cast<char>(c - 'A' + 'a');
        else if (c == ' ')
            word += '-';
    }
    return word;
}

class TutorialOverlayRunTest : public testing_support::AtSizeClass<gameplay_testing::GameplayLayerFixture> {
protected:
    void SetUp() override {
        GameplayLayerFixture::SetUp();
        if (IsSkipped()) return;
        Game::getInstance()->setIsTutorial(true);
        ASSERT_NE(build(), nullptr);
        realHud = HudLayer::create();
        scene->addChild(realHud, 1);
        layer->hud_delegate = realHud;
        overlay = TutorialStatusLayer::create();
        scene->addChild(overlay, 2);
        layer->tutorial_delegate = overlay;
    }

    // Draws one frame and keeps it as build/test-screenshots/tutorial-NAME-WxH.png.
    void screenshot(const std::string& name) {
        director->setCanvas(renderer.get());
        stepFrames(1);
        saveScreenshot("tutorial-" + name + "-" + sizeName());
        director->setCanvas(nullptr);
    }

    // What a player sees: the instruction, once it is fully shown between the bands.
    std::string shownInstruction() const {
        const engine::Label* label = overlay->getMessageLabel();
        const bool shown = label->getOpacity() == 255 && overlay->getTopShade()->getOpacity() == 255;
        return shown ? label->getString() : std::string();
    }
    int ringsShown() const {
        int rings = 0;
        for (const engine::Node* child : overlay->getTutorialBox()->getChildren())
            rings += child->getLocalZOrder() == 88;
        return rings;
    }

    HudLayer* realHud = nullptr;
    TutorialStatusLayer* overlay = nullptr;
};

TEST_P(TutorialOverlayRunTest, TheScriptedPlayerAnswersEachStopThroughToTheFinish) {
    layer->start();
    ASSERT_GT(stepUntil([&] { return layer->player->getPreviousPartId() == PART_TUTORIAL_START; }), 0);
    tap(0.5f * frameWidth, 0.5f * frameHeight);
    EXPECT_NE(overlay->getTutorialBox()->getChildByTag(TutorialStatusLayer::kDontTapNowTag), nullptr)
        << "a tap on the start stretch is told to wait";
    stepFrames(15);
    screenshot("dont-tap-yet");

    std::vector<std::string> answered;
    std::vector<int> ringsAtStops;
    bool ready = true;  // the last instruction answered has faded since
    for (int frame = 0; frame < 60 * 120 && sceneDelegate.tutorialsCompleted == 0; ++frame) {
        stepFrames(1);
        const std::string instruction = shownInstruction();
        if (instruction.empty()) {
            ready = true;
            continue;
        }
        if (!ready) continue;
        ready = false;
        stepFrames(48);  // a few rings on their way
        ringsAtStops.push_back(ringsShown());
        screenshot(std::to_string(answered.size() + 1) + "-" + fileWord(instruction));
        answered.push_back(instruction);
        if (instruction == "HOLD TO CHARGE") {
            press();
        } else if (instruction == "RELEASE!") {
            lift();
        } else {
            tap(0.5f * frameWidth, 0.5f * frameHeight);
        }
    }
    EXPECT_EQ(sceneDelegate.tutorialsCompleted, 1);
    EXPECT_EQ(answered, (std::vector<std::string>{"TAP TO BOOST", "TAP TO JUMP", "TAP TO BOOST", "TAP TO JUMP",
                                                  "HOLD TO CHARGE", "RELEASE!"}));
    EXPECT_EQ(ringsAtStops, (std::vector<int>{3, 3, 3, 3, 3, 0})) << "no rings with RELEASE!";
    EXPECT_EQ(sceneDelegate.fallsStarted, 0);
    stepFrames(60);
    EXPECT_EQ(overlay->getTopShade()->getOpacity(), 0) << "the bands have left at the finish";
    EXPECT_EQ(overlay->getMessageLabel()->getOpacity(), 0);
    EXPECT_EQ(ringsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, TutorialOverlayRunTest, testing_support::screenSizes(),
                         testing_support::SizeClassName());

}  // namespace
