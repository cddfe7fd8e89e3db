// Sprites drawn headless: where their pixels land, plain sprites, opacity, flips, batching.
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// Content point → world, written out from the node convention: translate(position) ·
// rotate(clockwise) · scale · skew · translate(−anchor in points).
Vec2 placeContentPoint(Vec2 p, Vec2 position, float degreesClockwise, float scale, float skewXDegrees, Vec2 anchor) {
    const float pi = 3.14159265f;
    // The anchor goes to the origin first, so that skew, scale and rotation all leave it in place
    // and it ends up exactly at position.
    p = p - anchor;
    // Skew works on unscaled content points: at 25 degrees a point 5 above the anchor moves about
    // 2.33 to the right.
    p.x += std::tan(skewXDegrees * pi / 180) * p.y;
    p = p * scale;
    const float t = degreesClockwise * pi / 180;
    // Clockwise with y up: a quarter turn takes (1, 0) to (0, -1).
    const Vec2 turned{p.x * std::cos(t) + p.y * std::sin(t), -p.x * std::sin(t) + p.y * std::cos(t)};
    return turned + position;
}

class RenderSpriteTest : public RenderFixture {};

TEST_F(RenderSpriteTest, RotatedScaledSkewedPictureLandsOnTheExpectedPixels) {
    // 20 × 10 pixels: red left half, blue right half.
    Sprite* sprite = Sprite::create(writePicture("halves.png", 20, 10, kRed, kBlue));
    ASSERT_NE(sprite, nullptr);
    const Vec2 position{50, 40};
    sprite->setPosition(position);
    sprite->setRotation(25);
    sprite->setScale(2);
    sprite->setSkewX(25);
    const Image frame = drawFrame(sprite);
    const Vec2 anchor{10, 5};

    // The expected map, from three placed points, inverted by hand: frame pixel → content point.
    const Vec2 origin = placeContentPoint({0, 0}, position, 25, 2, 25, anchor);
    // Subtracting the placed origin cancels the translation, which leaves ex and ey as the world
    // steps for one content point along each axis.
    const Vec2 ex = placeContentPoint({1, 0}, position, 25, 2, 25, anchor) - origin;
    const Vec2 ey = placeContentPoint({0, 1}, position, 25, 2, 25, anchor) - origin;
    // Rotation and skew keep area, so this is the scale squared, about 4 here, and dividing by it
    // is well defined.
    const float det = ex.x * ey.y - ex.y * ey.x;
    int inside = 0, checked = 0;
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            // Samples the pixel's centre and turns the row, counted from the top, into y up: row 0
            // lies at y 79.5.
            const Vec2 d = Vec2{px + 0.5f, kHeight - (py + 0.5f)} - origin;
            // Cramer's rule for c.x · ex + c.y · ey = d, which gives the content point that lands
            // on this pixel.
            const Vec2 c{(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
            // Pixels within a pixel and a half of an edge may go either way.
            const float margin = 1.5f / 2;  // content points per pixel at scale 2
            const bool in = c.x > margin && c.x < 20 - margin && c.y > margin && c.y < 10 - margin;
            const bool out = c.x < -margin || c.x > 20 + margin || c.y < -margin || c.y > 10 + margin;
            // Red and blue may mix where the halves meet at x = 10, so pixels close to that line
            // have no single expected colour.
            const bool nearSeam = std::fabs(c.x - 10) < margin;
            // Skips the band around the outline, where neither in nor out holds, and the seam
            // within the picture.
            if (!(in || out) || (in && nearSeam)) continue;
            ++checked;
            inside += in;
            const Color4B expected = out ? kBackground : c.x < 10 ? kRed : kBlue;
            EXPECT_TRUE(near(frame.getPixel(px, py), expected)) << "pixel " << px << ", " << py;
        }
    }
    // Guards against a loop that skipped the picture. Without margins and seam, (18.5 × 8.5 − 1.5
    // × 8.5) content points remain, at 4 pixels each about 578.
    EXPECT_GT(inside, 500);  // about 20 × 10 × 4 pixels of picture
    // Outline band and seam take roughly 410 of the 8000 pixels, so well over nine tenths must
    // have been compared.
    EXPECT_GT(checked, kWidth * kHeight * 9 / 10);
}

TEST_F(RenderSpriteTest, PlainSpriteFillsItsRectangleInItsColourAndOpacity) {
    Node* root = Node::create();
    Sprite* solid = block(Rect{10, 10, 30, 20}, Color3B{0, 200, 0});
    root->addChild(solid);
    Sprite* half = block(Rect{60, 50, 20, 20}, Color3B{200, 100, 0});
    half->setOpacity(128);  // over black: half of each channel
    root->addChild(half);
    EXPECT_EQ(solid->getContentSize(), (Size{30, 20}));

    const Image frame = drawFrame(root);
    // 10.5 and 39.5 are the centres of the first and last columns covered by x 10 to 40, and the
    // rows are probed likewise, so a rectangle one pixel short fails.
    for (float x : {10.5f, 25.f, 39.5f}) {
        for (float y : {10.5f, 20.f, 29.5f}) EXPECT_TRUE(near(at(frame, x, y), {0, 200, 0, 255})) << x << ", " << y;
    }
    // The centres of the pixels just beyond each of the four edges, which catch a rectangle one
    // pixel too large.
    for (Vec2 outside : {Vec2{9.5f, 20}, Vec2{40.5f, 20}, Vec2{25, 9.5f}, Vec2{25, 30.5f}}) {
        EXPECT_TRUE(near(at(frame, outside.x, outside.y), kBackground)) << outside.x << ", " << outside.y;
    }
    EXPECT_TRUE(near(at(frame, 70, 60), {100, 50, 0, 255}, 3));
}

TEST_F(RenderSpriteTest, ChildOfAnInvisibleByOpacityContainerIsStillDrawn) {
    Sprite* container = block(Rect{0, 0, 40, 40}, Color3B{255, 0, 0});
    // Opacity 0 may hide the container's own fill, but it must neither stop the visit before the
    // children nor be passed on to them.
    container->setOpacity(0);
    container->addChild(block(Rect{5, 5, 10, 10}, Color3B{0, 0, 255}));

    const Image frame = drawFrame(container);
    EXPECT_TRUE(near(at(frame, 10, 10), kBlue));        // the child
    EXPECT_TRUE(near(at(frame, 30, 30), kBackground));  // the container itself shows nothing
}

TEST_F(RenderSpriteTest, FlipsMirrorThePictureAndPictureCanChangeLater) {
    const std::string halves = writePicture("halves.png", 20, 10, kRed, kBlue);
    Node* root = Node::create();
    Sprite* flippedX = Sprite::create(halves);
    flippedX->setFlippedX(true);
    flippedX->setPosition(20, 20);
    root->addChild(flippedX);
    // Starts plain, gets its picture later: the rectangle follows the picture.
    Sprite* later = Sprite::create();
    later->setPosition(60, 20);
    // The position was set before there was a picture; the size must now come from the 20 × 10
    // file.
    later->setTexture(halves);
    root->addChild(later);
    EXPECT_EQ(later->getContentSize(), (Size{20, 10}));

    const Image frame = drawFrame(root);
    // Both pictures are centred on their positions. The flipped one spans x 10 to 30, so 14 falls
    // in what is now the blue half; the other spans 50 to 70 and keeps red on the left.
    EXPECT_TRUE(near(at(frame, 14, 20), kBlue));
    EXPECT_TRUE(near(at(frame, 26, 20), kRed));
    EXPECT_TRUE(near(at(frame, 54, 20), kRed));
    EXPECT_TRUE(near(at(frame, 66, 20), kBlue));
}

TEST_F(RenderSpriteTest, PictureOfPPixelsIsPOverContentScalePoints) {
    Director::getInstance()->setContentScaleFactor(2);
    Sprite* sprite = Sprite::create(writePicture("halves.png", 20, 10, kRed, kBlue));
    // 20 × 10 pixels at two pixels per point make 10 × 5 points.
    EXPECT_EQ(sprite->getContentSize(), (Size{10, 5}));
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // A sub-rectangle in points: the right half of the picture.
    sprite->setTextureRect(Rect{5, 0, 5, 5});
    // The 5 × 5 point piece becomes 20 × 20 from the frame's corner. Were the whole picture still
    // shown, (2, 2) would be red and (21, 10) would be covered.
    sprite->setScale(4);
    const Image frame = drawFrame(sprite);
    EXPECT_TRUE(near(at(frame, 2, 2), kBlue));
    EXPECT_TRUE(near(at(frame, 18, 18), kBlue));
    EXPECT_TRUE(near(at(frame, 21, 10), kBackground));
}

TEST_F(RenderSpriteTest, InMemoryImageBecomesASprite) {
    Image image(4, 4, Color4B{10, 200, 30, 255});
    Sprite* sprite = Sprite::createWithImage(image);
    ASSERT_NE(sprite->getTexture(), nullptr);
    sprite->setPosition(50, 40);
    sprite->setScale(5);
    EXPECT_TRUE(near(at(drawFrame(sprite), 50, 40), {10, 200, 30, 255}));
    // An empty image must still give a sprite, since the result is used here without a null check;
    // its size is zero.
    EXPECT_EQ(Sprite::createWithImage(Image())->getContentSize(), Size::ZERO);
}

TEST_F(RenderSpriteTest, SpritesOfOneTextureShareOneDrawCall) {
    const std::string red = writePicture("red.png", 4, 4, kRed, kRed);
    const std::string blue = writePicture("blue.png", 4, 4, kBlue, kBlue);
    struct Case {
        const char* what;
        std::vector<std::string> pictures;  // "" for a plain sprite
        int expectedCalls;
    };
    // The expected count is the number of runs of neighbouring sprites with the same texture.
    // Drawing order has to be kept, so alternating pictures cannot be merged, and a plain sprite
    // between two textured ones breaks their run.
    const Case cases[] = {
        {"one texture", std::vector<std::string>(50, red), 1},
        {"plain sprites", std::vector<std::string>(50, ""), 1},
        {"two textures, grouped", {red, red, red, blue, blue, blue}, 2},
        {"two textures, alternating", {red, blue, red, blue, red, blue}, 6},
        {"texture, plain, texture", {red, "", red}, 3},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        for (size_t i = 0; i < c.pictures.size(); ++i) {
            Sprite* sprite = c.pictures[i].empty() ? Sprite::create() : Sprite::create(c.pictures[i]);
            // A plain sprite has no picture to take a size from, so it gets the 4 × 4 of the
            // pictures; with no area it might add nothing to draw.
            if (c.pictures[i].empty()) sprite->setTextureRect(Rect{0, 0, 4, 4});
            // Twenty to a row, 5 points apart: sprite 27 stands at (35, 5).
            sprite->setPosition(static_cast<float>(i % 20) * 5, static_cast<float>(i / 20) * 5);
            root->addChild(sprite);
        }
        drawFrame(root);
        // All cases draw with the same renderer, so the count has to cover the last frame alone
        // and not add up from case to case.
        EXPECT_EQ(renderer_->getDrawCallCount(), c.expectedCalls) << c.what;
    }
}

}  // namespace
}  // namespace render_test
