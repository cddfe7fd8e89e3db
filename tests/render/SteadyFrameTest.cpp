// A steady scene draws its frames without touching the heap: the renderer keeps its
// vertex buffers, labels keep their pictures, nodes their transforms.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParallaxNode.h"
#include "engine/render/Sprite.h"
#include "tests/render/RenderFixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counts every allocation of this test program (the count is read around frames only).
// The address sanitizer brings its own allocator, so a sanitized build does not count.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounting = false;
#else
constexpr bool kCounting = true;
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace engine;

namespace render_test {
namespace {

class RenderSteadyFrameTest : public RenderFixture {};

TEST_F(RenderSteadyFrameTest, FramesOfASteadySceneAllocateNothing) {
    if (!kCounting) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    const std::string picture = writePicture("dot.png", 8, 8, {255, 0, 0, 255}, {0, 0, 255, 255});
    Node* world = Node::create();
    for (int i = 0; i < 200; ++i) {
        Sprite* sprite = Sprite::create(i % 3 ? picture : std::string());
        if (i % 3 == 0) sprite->setTextureRect(Rect{0, 0, 6, 6});
        sprite->setPosition(static_cast<float>(i % 100), static_cast<float>(i % 80));
        sprite->setRotation(static_cast<float>(i));
        world->addChild(sprite);
    }
    ParallaxNode* parallax = ParallaxNode::create();
    parallax->addChild(block(Rect{0, 0, 30, 10}, Color3B::GREEN), 0, Vec2{0.5f, 0}, Vec2{10, 10});
    world->addChild(parallax);
    ClippingNode* clip = ClippingNode::create();
    clip->setClippingRegion(Rect{0, 0, 50, 50});
    clip->addChild(Label::createWithTTF("1234\nOK", "DejaVuSans.ttf", 12));
    world->addChild(clip);
    drawFrame(world);
    Director::getInstance()->step(1.0f / 60);  // first frames may grow the buffers

    const long before = gAllocations.load();
    for (int frame = 0; frame < 10; ++frame) {
        world->setPosition(static_cast<float>(frame), 0);  // the camera moves
        Director::getInstance()->step(1.0f / 60);
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
}  // namespace render_test
