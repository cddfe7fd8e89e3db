// Clipping to a stencil's rectangle through the scissor.
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

// Draws small trees of coloured blocks under clipping nodes and reads single pixels back to see
// which parts survived. Both tests build the tree first, draw it once with drawFrame and then
// probe that one image, where black is the cleared background. The blocks reach beyond the clips,
// so a clip that did nothing would show as colour where black is expected.
class RenderClippingTest : public RenderFixture {};

TEST_F(RenderClippingTest, ChildrenShowOnlyInsideTheStencilAndNestedClipsIntersect) {
    Node* root = Node::create();
    ClippingNode* outer = ClippingNode::create(block(Rect{20, 20, 40, 40}, Color3B::WHITE));
    outer->setPosition(10, 0);  // the stencil is placed in the clipping node's space: x 30..70
    outer->addChild(block(Rect{-10, 0, 100, 80}, Color3B{255, 0, 0}));
    ClippingNode* inner = ClippingNode::create();
    inner->setClippingRegion(Rect{40, 40, 40, 40});  // with the outer: x 50..70, y 40..60
    inner->addChild(block(Rect{-10, 0, 100, 80}, Color3B{0, 0, 255}));
    outer->addChild(inner);
    root->addChild(outer);
    root->addChild(block(Rect{0, 70, 10, 10}, Color3B{0, 255, 0}));  // after the clip: unclipped

    const Image frame = drawFrame(root);
    struct Probe {
        float x, y;
        Color4B expected;
    };
    // The inner region alone would cover x 50..90, y 40..80, so (75, 55) is black only because the
    // outer clip ends at x 70. (65, 30) stays red because the inner clip starts at y 40.
    const Probe probes[] = {
        {35, 25, {255, 0, 0, 255}}, {65, 30, {255, 0, 0, 255}}, {55, 55, {0, 0, 255, 255}},
        {25, 40, {0, 0, 0, 255}},   {75, 40, {0, 0, 0, 255}},   {40, 65, {0, 0, 0, 255}},
        {40, 15, {0, 0, 0, 255}},   {75, 55, {0, 0, 0, 255}},   {5, 75, {0, 255, 0, 255}},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(at(frame, p.x, p.y), p.expected)) << p.x << ", " << p.y;
}

TEST_F(RenderClippingTest, ClipOutsideTheFrameShowsNothingAndInvertedDrawsEverything) {
    Node* root = Node::create();
    ClippingNode* away = ClippingNode::create();
    away->setClippingRegion(Rect{200, 200, 10, 10});
    away->addChild(block(Rect{0, 0, 50, 80}, Color3B{255, 0, 0}));
    root->addChild(away);
    // Ordinary clipping would leave only x 60..65 of the blue block, so blue at (80, 40) shows
    // that inversion lifted the clip.
    ClippingNode* inverted = ClippingNode::create(block(Rect{60, 0, 5, 5}, Color3B::WHITE));
    inverted->setInverted(true);
    inverted->addChild(block(Rect{50, 0, 50, 80}, Color3B{0, 0, 255}));
    root->addChild(inverted);

    const Image frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 25, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(frame, 80, 40), {0, 0, 255, 255}));
    EXPECT_EQ(log_.size(), 1u);  // the inverted clip's one line
}

}  // namespace
}  // namespace render_test
