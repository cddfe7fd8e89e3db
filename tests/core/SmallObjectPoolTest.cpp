#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Actions.h"
#include "engine/core/SmallObjectPool.h"
#include "tests/core/CoreFixture.h"

using namespace engine;

namespace {

bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0; }

}  // namespace

// Every size, pooled or not, gets aligned memory of its own that keeps what is
// written into it while its neighbours are written, freed and handed out again.
TEST(CoreSmallObjectPool, BlocksOfEverySizeStayApartAndKeepTheirBytes) {
    struct Held {
        SmallObjectPool* pool;
        unsigned char* memory;
        std::size_t size;
    };
    std::vector<Held> held;
    const std::size_t sizes[] = {1, 8, 16, 17, 48, 72, 96, 200, 255, 256, 257, 511, 512, 513, 4096};
    for (int round = 0; round < 3; ++round) {
        for (SmallObjectPool* pool : {&SmallObjectPool::actions(), &SmallObjectPool::nodes()}) {
            for (std::size_t size : sizes) {
                auto* memory = static_cast<unsigned char*>(pool->allocate(size));
                ASSERT_NE(memory, nullptr) << size;
                EXPECT_TRUE(aligned(memory)) << size;
                std::memset(memory, static_cast<int>(held.size() & 0xff), size);
                held.push_back({pool, memory, size});
            }
        }
        // Free every other one; the next round reuses those slots.
        for (std::size_t i = held.size(); i-- > 0;) {
            if (i % 2 == 1) {
                held[i].pool->deallocate(held[i].memory, held[i].size);
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        for (std::size_t k = 0; k < held[i].size; ++k) {
            ASSERT_EQ(held[i].memory[k], held[i].memory[0]) << "block " << i << " byte " << k;
        }
    }
    for (const Held& h : held) h.pool->deallocate(h.memory, h.size);
    SmallObjectPool::nodes().deallocate(nullptr, 16);  // ignored
}

// Pooled builds: a freed slot is the next one handed out for its size class.
TEST(CoreSmallObjectPool, AFreedSlotIsReusedFirst) {
    if (!SmallObjectPool::POOLED) GTEST_SKIP() << "sanitizer build: the global heap serves instead";
    SmallObjectPool& pool = SmallObjectPool::actions();
    void* first = pool.allocate(80);
    void* second = pool.allocate(80);
    EXPECT_NE(first, second);
    pool.deallocate(second, 80);
    EXPECT_EQ(pool.allocate(73), second);  // 73 bytes take an 80-byte slot too
    pool.deallocate(first, 80);
    pool.deallocate(second, 80);
}

namespace {

// A node too big for the pool: it comes from the global heap and goes back there.
class BigNode : public Node {
public:
    static BigNode* create() { return createRef<BigNode>(); }
    unsigned char payload[2 * SmallObjectPool::MAX_SIZE] = {};
};

}  // namespace

// Actions and nodes come from their pools and go back to them: a screen's worth
// of nodes and animations made and dropped again and again leaves nothing alive
// (the fixture counts) and keeps working.
class CorePooledObjects : public coretest::CoreFixture {};

TEST_F(CorePooledObjects, ScreensAndAnimationsMadeAndDroppedRepeatedly) {
    for (int round = 0; round < 20; ++round) {
        Node* screen = Node::create();
        scene->addChild(screen);
        for (int i = 0; i < 50; ++i) {
            Node* mover = (i % 10 == 0) ? BigNode::create() : Node::create();
            screen->addChild(mover);
            mover->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.1f, Vec2{1, 0}), MoveBy::create(0.1f, Vec2{-1, 0}))));
        }
        stepFrames(18);  // a round and a leg: every mover is one step out
        ASSERT_EQ(screen->getChildrenCount(), 50u);
        for (Node* mover : screen->getChildren()) EXPECT_NEAR(mover->getPositionX(), 1, 1e-4f) << round;
        screen->removeFromParent();
        stepFrames(1);
    }
}
