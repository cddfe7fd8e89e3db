// The gift button's looks drawn at the menu's size on three screens, saved for
// review, with the texts checked to stay inside the button's picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LayerColor.h"
#include "game/gifts/GiftMenuButton.h"
#include "tests/gifts/GiftFixture.h"

namespace {

class GiftMenuButtonPicturesTest : public giftstest::GiftFixture,
                                   public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    GiftMenuButtonPicturesTest() { std::tie(frameWidth, frameHeight) = GetParam(); }

    // The text's box inside the picture of the button and clear of its rounded ends,
    // in the button's content space.
    static void expectInsidePicture(GiftMenuButton* gift, engine::Label* label, const std::string& look) {
        const engine::Rect picture = gift->getBg()->getBoundingBox();
        const engine::Rect text = label->getBoundingBox();
        const float roundEnd = 0.25f * picture.size.height;
        EXPECT_GE(text.getMinX(), picture.getMinX() + roundEnd) << look;
        EXPECT_LE(text.getMaxX(), picture.getMaxX() - roundEnd) << look << ": " << label->getString();
        EXPECT_GE(text.getMinY(), picture.getMinY()) << look;
        EXPECT_LE(text.getMaxY(), picture.getMaxY()) << look;
    }
};

TEST_P(GiftMenuButtonPicturesTest, EveryLookOfTheButton) {
    if (!haveAssets()) GTEST_SKIP() << "the built assets are missing";
    scene->addChild(engine::LayerColor::create({126, 196, 238, 255}));
    const float width = 0.55f * static_cast<float>(frameWidth);
    const engine::Size size{width, width * 0.2619f};

    struct Look {
        const char* name;
        long ago;
        int collected;
        int state;  // -1: as the timer says
    };
    const Look looks[] = {{"minutes", 0, 1, -1}, {"hours", 0, 3, -1}, {"ready", 200, 0, -1}, {"one more", 0, 3, 3}};
    float y = 0.8f * static_cast<float>(frameHeight);
    for (const Look& look : looks) {
        giftTimerStarted(look.ago, look.collected);
        GiftMenuButton* gift = GiftMenuButton::create(size);
        gift->stopRefresh();  // each button keeps the timer it was made with
        if (look.state >= 0) gift->setState(static_cast<GIFT_BUTTON_STATE>(look.state), false, true);
        gift->setPosition(0.5f * static_cast<float>(frameWidth), y);
        scene->addChild(gift);
        y -= 2 * size.height;
        stepFrames(30);
        engine::Label* shown = gift->getTimeLabel()->getOpacity() > 0 ? gift->getTimeLabel() : gift->getCollectLabel();
        expectInsidePicture(gift, shown, look.name);
    }
    stepFrames(1);
    saveScreenshot("gift-button-" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
}

INSTANTIATE_TEST_SUITE_P(Screens, GiftMenuButtonPicturesTest,
                         ::testing::Values(std::pair{320, 480}, std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
