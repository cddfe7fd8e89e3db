#include "engine/core/SmallObjectPool.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t kGrain = 16;  // slot sizes are multiples of the global new alignment
constexpr std::size_t kClasses = SmallObjectPool::MAX_SIZE / kGrain;
constexpr std::size_t kBlockSize = 64 * 1024;

struct FreeSlot {
    FreeSlot* next;
};

// Blocks are never given back: the pool keeps what the busiest moment needed.
struct Pool {
    FreeSlot* freeSlots[kClasses] = {};  // by slot size, kGrain bytes first
    char* next = nullptr;                // the unused rest of the newest block
    std::size_t left = 0;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

bool pooled(std::size_t size) { return SmallObjectPool::POOLED && size > 0 && size <= SmallObjectPool::MAX_SIZE; }

std::size_t slotSize(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

FreeSlot*& freeList(std::size_t slot) { return pool().freeSlots[slot / kGrain - 1]; }

}  // namespace

void* SmallObjectPool::allocate(std::size_t size) noexcept {
    if (!pooled(size)) return ::operator new(size, std::nothrow);
    const std::size_t slot = slotSize(size);
    FreeSlot*& head = freeList(slot);
    if (head != nullptr) {
        FreeSlot* reused = head;
        head = reused->next;
        return reused;
    }
    Pool& p = pool();
    if (p.left < slot) {
        // The old block's tail is too short for this size; it serves a smaller one later.
        if (p.left > 0) deallocate(p.next, p.left);
        p.next = static_cast<char*>(::operator new(kBlockSize, std::nothrow));
        p.left = p.next != nullptr ? kBlockSize : 0;
        if (p.next == nullptr) return nullptr;
    }
    void* memory = p.next;
    p.next += slot;
    p.left -= slot;
    return memory;
}

void SmallObjectPool::deallocate(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    if (!pooled(size)) return ::operator delete(memory);
    FreeSlot*& head = freeList(slotSize(size));
    head = new (memory) FreeSlot{head};
}

}  // namespace engine
