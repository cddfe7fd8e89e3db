// Parallax layers follow the node's movement on screen at their ratio.
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/render/ParallaxNode.h"
#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

// Checks where the children of a parallax node end up in world space after the node's place in the
// world changes. Each child is added with a ratio and an offset; ratio 0 pins it to the screen and
// ratio 1 lets it move fully with the world. One test moves a parent and lets a frame update the
// children, the other moves the node itself and asks for the update directly.
class RenderParallaxTest : public RenderFixture {};

TEST_F(RenderParallaxTest, ChildrenMoveByTheirRatioOfTheCameraMovement) {
    // The camera moves the world layer; the parallax node sits still inside it.
    Node* world = Node::create();
    ParallaxNode* parallax = ParallaxNode::create();
    parallax->setPosition(5, 0);
    world->addChild(parallax);
    Sprite* fixed = block(Rect{0, 0, 10, 10}, Color3B{255, 0, 0});
    Sprite* half = block(Rect{0, 0, 10, 10}, Color3B{0, 255, 0});
    Sprite* full = block(Rect{0, 0, 10, 10}, Color3B{0, 0, 255});
    parallax->addChild(fixed, 1, Vec2{0, 0}, Vec2{20, 20});
    parallax->addChild(half, 2, Vec2{0.5f, 0.5f}, Vec2{40, 20});
    parallax->addChild(full, 3, Vec2{1, 1}, Vec2{60, 20});
    drawFrame(world);
    const Vec2 fixedBefore = fixed->convertToWorldSpace(Vec2::ZERO);
    const Vec2 halfBefore = half->convertToWorldSpace(Vec2::ZERO);
    const Vec2 fullBefore = full->convertToWorldSpace(Vec2::ZERO);

    // Only the parent moves. The parallax node's own position stays (5, 0), so it has to notice
    // the change through its place in the world.
    world->setPosition(-30, 8);
    Director::getInstance()->step(0);
    // Read directly, because drawFrame would try to put world under a second scene.
    const Image frame = renderer_->readPixels();

    EXPECT_TRUE(fixed->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(fixedBefore, 1e-3f));
    EXPECT_TRUE(half->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(halfBefore + Vec2{-15, 4}, 1e-3f));
    EXPECT_TRUE(full->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(fullBefore + Vec2{-30, 8}, 1e-3f));
    // The fixed layer is still drawn where it was on screen.
    EXPECT_TRUE(near(at(frame, fixedBefore.x + 5, fixedBefore.y + 5), {255, 0, 0, 255}));
}

TEST_F(RenderParallaxTest, OffsetIsThePlaceAtTheWorldOriginAndRemovedChildrenAreForgotten) {
    ParallaxNode* parallax = ParallaxNode::create();
    Sprite* layer = block(Rect{0, 0, 10, 10}, Color3B{255, 255, 255});
    parallax->addChild(layer, 0, Vec2{0.25f, 0}, Vec2{50, 40});
    EXPECT_EQ(layer->getPosition(), (Vec2{50, 40}));
    parallax->setPosition(-40, 0);
    // No frame has been drawn in this test yet, so the positions are brought up to date by hand.
    parallax->updateChildPositions();
    // The target is the offset plus the ratio times the node's world position: 50 + 0.25 x -40 =
    // 40. With the node at -40, the layer's local x has to become 80.
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2{40, 40}, 1e-3f));

    layer->removeFromParent();
    drawFrame(parallax);  // must not touch the removed child
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace render_test
