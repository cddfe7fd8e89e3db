// Drawing a node tree off screen, reading it back and saving it as PNG.
#include <filesystem>

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace render_test {
namespace {

class RenderTextureTest : public RenderFixture {};

TEST_F(RenderTextureTest, SavedPngReadsBackWithTheRightSizeAndColours) {
    RenderTexture* target = RenderTexture::create(40, 30);
    ASSERT_NE(target, nullptr);
    target->clear(Color4B{10, 20, 30, 255});
    // The rectangle spans y 0 to 10 from the bottom of a picture 30 pixels high, which is rows 20
    // to 29 counted from the top. So (5, 25) reads red, and (30, 5) keeps the clear colour.
    target->render(block(Rect{0, 0, 10, 10}, Color3B{255, 0, 0}));  // bottom-left corner

    std::string savedTo;
    // The callback has to run before saveToFile returns, because savedTo is read straight
    // afterwards.
    EXPECT_TRUE(target->saveToFile("snapshot.png", [&](RenderTexture*, const std::string& path) { savedTo = path; }));
    EXPECT_EQ(fs::path(savedTo), writable_ / "snapshot.png");

    const Image read = Image::loadFromFile(savedTo);
    ASSERT_EQ(read.getWidth(), 40);
    ASSERT_EQ(read.getHeight(), 30);
    EXPECT_TRUE(near(read.getPixel(5, 25), {255, 0, 0, 255}));  // rows run from the top
    EXPECT_TRUE(near(read.getPixel(30, 5), {10, 20, 30, 255}));
    // Reads the same pixel without going through the file, so a fault in the PNG step can be told
    // from one in the drawing.
    EXPECT_TRUE(near(target->newImage().getPixel(5, 25), {255, 0, 0, 255}));
    // Replaced in place: no temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(writable_), fs::directory_iterator()), 1);
}

TEST_F(RenderTextureTest, ClearedToTransparentKeepsAlphaAndWorldRectScales) {
    RenderTexture* target = RenderTexture::create(20, 20);
    target->clear(Color4B::TRANSPARENT);
    // The world's (50, 40)–(60, 50) fills the picture: one point, two pixels.
    target->setWorldRect(Rect{50, 40, 10, 10});
    // At two pixels per point the 5-point square becomes 10 × 10 pixels in the bottom-left corner:
    // columns 0 to 9, rows 10 to 19.
    target->render(block(Rect{50, 40, 5, 5}, Color3B{0, 255, 0}));
    const Image image = target->newImage();
    EXPECT_TRUE(near(image.getPixel(4, 15), {0, 255, 0, 255}));
    EXPECT_EQ(image.getPixel(15, 4).a, 0);
}

TEST_F(RenderTextureTest, FailedSaveStillAnswersWithAnEmptyPath) {
    RenderTexture* target = RenderTexture::create(8, 8);
    // A non-empty start value tells a callback that passed an empty path from one that never ran.
    std::string savedTo = "not called";
    EXPECT_FALSE(
        target->saveToFile("../outside.png", [&](RenderTexture*, const std::string& path) { savedTo = path; }));
    EXPECT_EQ(savedTo, "");
    EXPECT_FALSE(fs::exists(writable_.parent_path() / "outside.png"));
}

TEST_F(RenderTextureTest, ShownAsANodeItDrawsItsPicture) {
    RenderTexture* target = RenderTexture::create(10, 10);
    target->clear(Color4B{0, 0, 255, 255});
    target->setPosition(50, 40);
    // The frame's background is black, so blue here can come only from the target's picture.
    EXPECT_TRUE(near(at(drawFrame(target), 50, 40), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace render_test
