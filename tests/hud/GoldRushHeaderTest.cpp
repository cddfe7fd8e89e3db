// The gold rush banner: it opens with a spring, the lights sweep, the title pops, and
// it settles; a state it does not know changes nothing. Screenshots at three sizes.
#include <gtest/gtest.h>

#include "engine/core/LayerColor.h"
#include "game/hud/GoldRushHeader.h"
#include "tests/hud/HudFixture.h"

namespace {

class GoldRushHeaderTest : public hudtest::HudFixture {
protected:
    // As the game-over screen places it: the screen's width by 0.175 of its height,
    // its centre at 0.375 of the height.
    GoldRushHeader* addHeader() {
        const float w = static_cast<float>(frameWidth), h = static_cast<float>(frameHeight);
        GoldRushHeader* header = GoldRushHeader::createWithSize({w, 0.175f * h});
        header->setPosition(0.5f * w, 0.375f * h);
        scene->addChild(header);
        return header;
    }
};

TEST_F(GoldRushHeaderTest, OpensSweepsAndSettlesOnTime) {
    GoldRushHeader* header = addHeader();
    header->setState(GoldRushHeader::GOLD_RUSH_HEADER_OPENING);
    EXPECT_EQ(header->getScaleY(), 0);
    EXPECT_EQ(header->getOpacity(), 0) << "the container itself stays invisible";
    EXPECT_EQ(header->getRibbon()->getOpacity(), 100);
    const engine::Size size = header->getContentSize();
    EXPECT_NEAR(header->getRibbon()->getBoundingBox().size.width, size.width, 0.5f);
    EXPECT_NEAR(header->getRibbon()->getBoundingBox().size.height, size.height, 0.5f);

    stepSeconds(0.3f);
    EXPECT_EQ(header->getState(), GoldRushHeader::GOLD_RUSH_HEADER_OPENING);
    stepSeconds(0.1f);  // 0.4 s: the sweep has begun
    EXPECT_EQ(header->getState(), GoldRushHeader::GOLD_RUSH_HEADER_SWEEPING);

    stepSeconds(0.22f);  // 0.62 s: the title has popped to 0.6 of the width
    engine::Label* title = header->getTitleLabel();
    EXPECT_NEAR(title->getBoundingBox().size.width, 0.6f * size.width, 0.02f * size.width);
    EXPECT_EQ(header->getState(), GoldRushHeader::GOLD_RUSH_HEADER_SWEEPING);

    stepSeconds(0.14f);  // 0.76 s: open, and the first light has crossed
    EXPECT_FLOAT_EQ(header->getScaleX(), 1);
    EXPECT_FLOAT_EQ(header->getScaleY(), 1);
    EXPECT_EQ(header->getState(), GoldRushHeader::GOLD_RUSH_HEADER_SETTLED);
    engine::Sprite* first = header->getFirstReflection();
    engine::Sprite* second = header->getSecondReflection();
    EXPECT_GT(first->getPositionX(), size.width);

    stepSeconds(0.4f);  // the second light rests over the left end, as high as the cut ribbon
    const float secondWidth = second->getBoundingBox().size.width;
    EXPECT_FLOAT_EQ(second->getPositionX(), 0.45f * secondWidth);
    EXPECT_NEAR(second->getBoundingBox().size.height, header->getRibbonCut()->getBoundingBox().size.height, 0.5f);
    EXPECT_GT(header->getRibbon()->getOpacity(), 100) << "the ribbon breathes";
}

TEST_F(GoldRushHeaderTest, AStateItDoesNotKnowIsOnlyStored) {
    GoldRushHeader* header = addHeader();
    header->setState(5);
    EXPECT_EQ(header->getState(), 5);
    EXPECT_TRUE(header->getChildren().empty());
    EXPECT_EQ(header->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(header->getScaleY(), 1);

    // Nor does it disturb an opening under way.
    header->setState(GoldRushHeader::GOLD_RUSH_HEADER_OPENING);
    stepSeconds(0.2f);
    const std::size_t children = header->getChildren().size();
    header->setState(5);
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(header->getScaleY(), 1);
    EXPECT_EQ(header->getChildren().size(), children + 3) << "the two lights and the title still came";
}

struct FrameSize {
    int width, height;
};

class GoldRushHeaderPictures : public GoldRushHeaderTest, public ::testing::WithParamInterface<FrameSize> {
protected:
    GoldRushHeaderPictures() {
        frameWidth = GetParam().width;
        frameHeight = GetParam().height;
    }
};

TEST_P(GoldRushHeaderPictures, SettledBannerOverTheGameOverBackground) {
    scene->addChild(engine::LayerColor::create({52, 195, 231, 255}));
    GoldRushHeader* header = addHeader();
    header->setState(GoldRushHeader::GOLD_RUSH_HEADER_OPENING);
    stepSeconds(1.5f);
    saveScreenshot("goldrush-header-" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight));
    // The ribbon's gold shows at the banner's middle, left and right of the title.
    const int y = frameHeight - static_cast<int>(0.375f * frameHeight);
    for (int x : {frameWidth / 10, frameWidth - frameWidth / 10}) {
        const engine::Color4B pixel = frame().getPixel(x, y);
        EXPECT_GT(pixel.r, pixel.b) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeSizeClasses, GoldRushHeaderPictures,
                         ::testing::Values(FrameSize{320, 480}, FrameSize{540, 960}, FrameSize{1080, 1920}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
