// Frames that show nothing new: not drawn again, and on the software renderer a frame
// where something moved is drawn again only where it was and is, with the same pixels
// as a frame drawn whole.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

class UnchangedFrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer_->setSkipsUnchangedFrames(true);
    }
    void step() { Director::getInstance()->step(1.0f / 60); }
    // What the same scene looks like drawn whole, by a renderer that skips nothing.
    Image drawnWhole() {
        renderer_->setSkipsUnchangedFrames(false);
        step();
        Image whole = renderer_->readPixels();
        renderer_->setSkipsUnchangedFrames(true);
        return whole;
    }
    static bool samePixels(const Image& a, const Image& b) {
        return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
               std::equal(a.getData(), a.getData() + a.getWidth() * a.getHeight() * 4, b.getData());
    }
};

TEST_F(UnchangedFrameTest, AStillSceneIsDrawnOnceAndAMoveOnlyWhereItHappened) {
    Node* content = Node::create();
    Sprite* still = block(Rect{0, 0, 30, 30}, Color3B{0, 200, 0});
    Sprite* moving = block(Rect{0, 0, 10, 10}, Color3B{255, 0, 0});
    content->addChild(still);
    content->addChild(moving);
    still->setPosition(70, 40);
    moving->setPosition(20, 20);
    drawFrame(content);
    EXPECT_TRUE(renderer_->lastFrameDrawn());  // the first frame: whole

    step();
    EXPECT_FALSE(renderer_->lastFrameDrawn()) << "nothing changed";
    step();
    EXPECT_FALSE(renderer_->lastFrameDrawn());

    moving->setPosition(20.2f, 20);  // less than a pixel: the upright block lands on the same pixels
    step();
    EXPECT_FALSE(renderer_->lastFrameDrawn());

    moving->setPosition(24, 20);
    step();
    ASSERT_TRUE(renderer_->lastFrameDrawn());
    const SDL_Rect area = renderer_->lastFrameArea();
    // The block's old and new place (x 20..34, y 20..30), not the whole frame.
    EXPECT_LE(area.w, 20);
    EXPECT_LE(area.h, 14);
    const Image partial = renderer_->readPixels();
    EXPECT_TRUE(near(at(partial, 32, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(partial, 21, 25), kBackground));
    EXPECT_TRUE(samePixels(partial, drawnWhole()));
}

TEST_F(UnchangedFrameTest, NewPixelsInATextureAColourAndAnInvalidatedOutputAreDrawn) {
    Node* content = Node::create();
    Sprite* block1 = block(Rect{0, 0, 20, 20}, Color3B{0, 0, 255});
    block1->setPosition(30, 30);
    Sprite* picture = Sprite::createWithImage(Image(4, 4, Color4B{255, 255, 0, 255}));
    picture->setPosition(70, 40);
    picture->setScale(4);
    content->addChild(block1);
    content->addChild(picture);
    drawFrame(content);
    step();
    ASSERT_FALSE(renderer_->lastFrameDrawn());

    // The same texture, new pixels: the frame shows them.
    ASSERT_TRUE(picture->getTexture()->updatePixels(Image(4, 4, Color4B{0, 255, 255, 255})));
    step();
    EXPECT_TRUE(renderer_->lastFrameDrawn());
    EXPECT_TRUE(near(at(renderer_->readPixels(), 70, 40), {0, 255, 255, 255}));

    block1->setColor(Color3B{255, 255, 255});
    step();
    EXPECT_TRUE(renderer_->lastFrameDrawn());
    EXPECT_TRUE(near(at(renderer_->readPixels(), 40, 40), {255, 255, 255, 255}));

    step();
    EXPECT_FALSE(renderer_->lastFrameDrawn());
    renderer_->invalidate();
    step();
    EXPECT_TRUE(renderer_->lastFrameDrawn());
    EXPECT_EQ(renderer_->lastFrameArea().w, kWidth);

    // Something appearing changes what is drawn, not only where: drawn whole.
    block1->setVisible(false);
    step();
    EXPECT_TRUE(renderer_->lastFrameDrawn());
    EXPECT_EQ(renderer_->lastFrameArea().w, kWidth);
    EXPECT_TRUE(near(at(renderer_->readPixels(), 40, 40), kBackground));
}

}  // namespace
}  // namespace render_test
