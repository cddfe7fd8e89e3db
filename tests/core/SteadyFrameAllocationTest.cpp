// A steady frame must not touch the heap: this program counts every call of the
// global operator new while a busy scene runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/LayerColor.h"
#include "tests/core/CoreFixture.h"

namespace {
// Constant-initialized, so it is ready for allocations made by static constructors before main.
// Atomic because any thread may allocate; relaxed order is enough for a plain total.
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array allocation counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every replaced form of new gets its memory from malloc, so each matching delete must give it
// back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace engine;

namespace {

// Accepts every drawing call and does nothing, so the count holds no allocations of a real drawing
// backend.
class NullCanvas : public Canvas {
public:
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    void drawTriangles(const Texture*, BlendMode, const Vertex*, int, const uint16_t*, int) override {}
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
};

class Spinner : public Node {
public:
    // Turns by 90 a second, 1.5 in a frame of 1/60 s, so the node's rotation changes on every
    // frame.
    void update(float dt) override { setRotation(getRotation() + 90 * dt); }
};

}  // namespace

using CoreSteadyFrame = coretest::CoreFixture;

TEST_F(CoreSteadyFrame, BusyFramesAllocateNothing) {
    NullCanvas canvas;
    director->setCanvas(&canvas);
    int taps = 0;
    int beats = 0;
    for (int i = 0; i < 50; ++i) {
        LayerColor* layer = LayerColor::create(Color4B{10, 20, 30, 255}, 20, 20);
        layer->setPosition(static_cast<float>(i * 5), 0);
        scene->addChild(layer, i % 3);
        // The two moves cancel out, so the layer ends each 0.6 s round where it began and never
        // drifts.
        layer->runAction(RepeatForever::create(Sequence::create(EaseSineOut::create(MoveBy::create(0.3f, Vec2{10, 5})),
                                                                MoveBy::create(0.3f, Vec2{-10, -5}),
                                                                CallFunc::create([&beats] { ++beats; }))));
        auto* spinner = new Spinner();
        // Hands the creation reference to the pool; the layer's own reference then keeps the
        // spinner alive after the frame.
        spinner->autorelease();
        layer->addChild(spinner);
        spinner->scheduleUpdate();
        spinner->schedule([](float) {}, 0.1f, "tick");
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(i == 49);
        // Always true, since taps is raised before the comparison: the listener claims the touch
        // wherever it lands.
        listener->onTouchBegan = [&taps](Touch*, Event*) { return ++taps > 0; };
        listener->onTouchEnded = [](Touch*, Event*) {};
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    }
    auto play = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            director->getEventDispatcher()->injectTouchBegan(1, Vec2{5, 5});
            director->getEventDispatcher()->injectTouchEnded(1, Vec2{5, 5});
            director->step(1.0f / 60);
        }
    };
    // 120 frames are two seconds: over three rounds of the 0.6 s sequence and many 0.1 s ticks, so
    // the repeating work has already run before counting starts.
    play(120);  // warm up: lists and pools reach their working sizes
    const long before = gAllocations.load();
    ASSERT_GT(before, 0);  // the counter does see allocations
    play(600);
    EXPECT_EQ(gAllocations.load() - before, 0);
    // Without these two checks, a scene whose actions or touches had stopped would also pass with
    // zero allocations.
    EXPECT_GT(beats, 0);
    EXPECT_GT(taps, 0);
}
