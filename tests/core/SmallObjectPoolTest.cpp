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
        unsigned char* memory;
        std::size_t size;
    };
    std::vector<Held> held;
    const std::size_t sizes[] = {1, 8, 16, 17, 48, 72, 96, 200, 255, 256, 257, 4096};
    for (int round = 0; round < 3; ++round) {
        for (std::size_t size : sizes) {
            auto* memory = static_cast<unsigned char*>(SmallObjectPool::allocate(size));
            ASSERT_NE(memory, nullptr) << size;
            EXPECT_TRUE(aligned(memory)) << size;
            std::memset(memory, static_cast<int>(held.size() & 0xff), size);
            held.push_back({memory, size});
        }
        // Free every other one; the next round reuses those slots.
        for (std::size_t i = held.size(); i-- > 0;) {
            if (i % 2 == 1) {
                SmallObjectPool::deallocate(held[i].memory, held[i].size);
                held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    for (std::size_t i = 0; i < held.size(); ++i) {
        for (std::size_t k = 0; k < held[i].size; ++k) {
            ASSERT_EQ(held[i].memory[k], held[i].memory[0]) << "block " << i << " byte " << k;
        }
    }
    for (const Held& h : held) SmallObjectPool::deallocate(h.memory, h.size);
    SmallObjectPool::deallocate(nullptr, 16);  // ignored
}

// Pooled builds: a freed slot is the next one handed out for its size class.
TEST(CoreSmallObjectPool, AFreedSlotIsReusedFirst) {
    if (!SmallObjectPool::POOLED) GTEST_SKIP() << "sanitizer build: the global heap serves instead";
    void* first = SmallObjectPool::allocate(80);
    void* second = SmallObjectPool::allocate(80);
    EXPECT_NE(first, second);
    SmallObjectPool::deallocate(second, 80);
    EXPECT_EQ(SmallObjectPool::allocate(73), second);  // 73 bytes take an 80-byte slot too
    SmallObjectPool::deallocate(first, 80);
    SmallObjectPool::deallocate(second, 80);
}

// Actions come from the pool and go back to it: a screen's worth of animations
// made and dropped again and again leaves nothing alive and keeps working.
class CoreActionMemory : public coretest::CoreFixture {};

TEST_F(CoreActionMemory, AnimationsMadeAndDroppedRepeatedly) {
    Node* node = Node::create();
    scene->addChild(node);
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 50; ++i) {
            node->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.1f, Vec2{1, 0}), MoveBy::create(0.1f, Vec2{-1, 0}))));
        }
        stepFrames(18);  // a round and a leg: every mover is one step out
        EXPECT_EQ(node->getNumberOfRunningActions(), 50);
        EXPECT_NEAR(node->getPositionX(), 50.0f * (round + 1), 1e-2f);
        node->stopAllActions();
        stepFrames(1);
    }
    // The fixture checks that every action is gone.
}
