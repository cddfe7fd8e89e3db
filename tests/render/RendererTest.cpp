// The canvas itself: the window path, the design mapping, blending and bad input.
#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, WindowRendererDrawsThroughTheSameCodePath) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        std::unique_ptr<Renderer> windowed = Renderer::createForWindow(window, false);
        ASSERT_NE(windowed, nullptr);
        EXPECT_FALSE(windowed->isHeadless());
        EXPECT_EQ(windowed->getFramePixelsWide(), kWidth);
        Director::getInstance()->setCanvas(windowed.get());
        Node* root = Node::create();
        root->addChild(block(Rect{10, 10, 20, 20}, Color3B{255, 0, 0}));
        root->addChild(Sprite::createWithImage(Image(4, 4, Color4B{0, 0, 255, 255})));  // uploaded to it
        root->getChildren().back()->setPosition(60, 40);
        drawFrame(root);
        // The frame was presented; draw once more without presenting to read it back.
        Director::getInstance()->getCanvas()->beginFrame(kBackground);
        root->visit(*windowed, AffineTransform::IDENTITY, true);
        const Image frame = windowed->readPixels();
        EXPECT_TRUE(near(at(frame, 20, 20), {255, 0, 0, 255}));
        EXPECT_TRUE(near(at(frame, 60, 40), {0, 0, 255, 255}));
        windowed->endFrame();
        Director::getInstance()->resetForTests();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(RendererTest, DesignAreaIsLetterboxedIntoTheFrame) {
    // A 50 × 20 design area in the 100 × 80 frame: scale 2, bars of 20 pixels top and bottom.
    Director::getInstance()->setDesignResolutionSize(50, 20, ResolutionPolicy::ShowAll);
    const Image frame = drawFrame(block(Rect{0, 0, 50, 20}, Color3B{0, 255, 0}));
    EXPECT_TRUE(near(frame.getPixel(1, 21), {0, 255, 0, 255}));
    EXPECT_TRUE(near(frame.getPixel(98, 58), {0, 255, 0, 255}));
    EXPECT_TRUE(near(frame.getPixel(50, 18), kBackground));
    EXPECT_TRUE(near(frame.getPixel(50, 61), kBackground));
}

TEST_F(RendererTest, BlendModesMixWithWhatIsDrawn) {
    struct Case {
        BlendMode mode;
        Color4B expected;  // a (200, 100, 0, 128) square over (0, 100, 200) ground
    };
    const Case cases[] = {
        {BlendMode::Alpha, {100, 100, 100, 255}},
        {BlendMode::Additive, {100, 150, 200, 255}},
        {BlendMode::None, {200, 100, 0, 128}},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        root->addChild(block(Rect{0, 0, 100, 80}, Color3B{0, 100, 200}));
        Sprite* top = block(Rect{20, 20, 20, 20}, Color3B{200, 100, 0});
        top->setOpacity(128);
        top->setBlendMode(c.mode);
        root->addChild(top);
        EXPECT_TRUE(near(at(drawFrame(root), 30, 30), c.expected, 3)) << static_cast<int>(c.mode);
    }
}

TEST_F(RendererTest, MalformedTrianglesAreSkippedWithALogLine) {
    const Vertex corners[3] = {
        {{0, 0}, Color4B::WHITE, {0, 0}}, {{100, 0}, Color4B::WHITE, {0, 0}}, {{0, 80}, Color4B::WHITE, {0, 0}}};
    const uint16_t beyond[3] = {0, 1, 7};
    const uint16_t partial[4] = {0, 1, 2, 0};
    renderer_->setPointsToPixels(Director::getInstance()->getPointsToPixels());
    renderer_->beginFrame(kBackground);
    renderer_->drawTriangles(nullptr, BlendMode::Alpha, corners, 3, beyond, 3);
    renderer_->drawTriangles(nullptr, BlendMode::Alpha, corners, 3, partial, 4);
    renderer_->popClipRect();
    renderer_->endTarget();
    renderer_->endFrame();
    EXPECT_EQ(log_.size(), 4u);
    EXPECT_TRUE(near(at(renderer_->readPixels(), 10, 10), kBackground));

    // Without indices the vertices are taken three by three.
    renderer_->beginFrame(kBackground);
    renderer_->drawTriangles(nullptr, BlendMode::Alpha, corners, 3, nullptr, 0);
    renderer_->endFrame();
    EXPECT_TRUE(near(at(renderer_->readPixels(), 10, 10), {255, 255, 255, 255}));
}

// A wide picture across most of a large frame: its texels times the triangles' area is
// more than the software rasteriser's arithmetic holds in one piece. Every point must
// still show its own texel (red counts the texel column).
TEST_F(RendererTest, ALargePictureDrawnLargeShowsItsOwnTexelsEverywhere) {
    std::unique_ptr<Renderer> large = Renderer::createHeadless(1080, 700);
    ASSERT_NE(large, nullptr);
    Image stripes(1024, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 1024; ++x) stripes.setPixel(x, y, {static_cast<uint8_t>(x / 4), 90, 30, 255});
    }
    RefPtr<Texture> picture = Texture::createWithImage(stripes);
    picture->setSmooth(false);
    // In pixels, y down; one corner a hair off the rectangle so SDL draws triangles.
    const float left = 20, top = 20, wide = 1000, high = 600;
    const Vertex corners[4] = {{{left, top}, Color4B::WHITE, {0, 0}},
                               {{left + wide, top}, Color4B::WHITE, {1, 0}},
                               {{left + wide + 0.01f, top + high}, Color4B::WHITE, {1, 1}},
                               {{left, top + high}, Color4B::WHITE, {0, 1}}};
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    large->setPointsToPixels(AffineTransform::IDENTITY);
    large->beginFrame(kBackground);
    large->drawTriangles(picture.get(), BlendMode::Alpha, corners, 4, triangles, 6);
    large->endFrame();
    const Image frame = large->readPixels();
    for (const float fx : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
        for (const float fy : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            const int x = static_cast<int>(left + fx * wide), y = static_cast<int>(top + fy * high);
            const int texel = static_cast<int>((x + 0.5f - left) / wide * 1024);
            EXPECT_TRUE(near(frame.getPixel(x, y), {static_cast<uint8_t>(texel / 4), 90, 30, 255}, 2))
                << "at " << x << ", " << y;
        }
    }
    picture = nullptr;
}

}  // namespace
}  // namespace render_test
