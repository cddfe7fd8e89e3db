/*
 * Serves small requests from a free list per slot size first, then by cutting slots off the front
 * of the newest block. Freed slots are linked through their own memory, so the lists need no extra
 * storage.
 */
#include "engine/core/SmallObjectPool.h"

#include <new>

namespace engine {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

bool pooled(std::size_t size) { return SmallObjectPool::POOLED && size > 0 && size <= SmallObjectPool::MAX_SIZE; }

}  // namespace

SmallObjectPool& SmallObjectPool::actions() {
    static SmallObjectPool pool;
    return pool;
}

SmallObjectPool& SmallObjectPool::nodes() {
    static SmallObjectPool pool;
    return pool;
}

void* SmallObjectPool::allocate(std::size_t size) noexcept {
    if (!pooled(size)) return ::operator new(size, std::nothrow);
    // Rounds up to a multiple of GRAIN: 40 bytes take a 48-byte slot, kept in freeSlots_[2].
    const std::size_t slot = (size + GRAIN - 1) / GRAIN * GRAIN;
    FreeSlot*& head = freeList(slot);
    if (head != nullptr) {
        FreeSlot* reused = head;
        head = reused->next;
        return reused;
    }
    // left_ stays a multiple of GRAIN and is below MAX_SIZE here, so the tail fits one free list
    // exactly.
    if (left_ < slot) {
        // The old block's tail is too short for this size; it serves a smaller one later.
        if (left_ > 0) deallocate(next_, left_);
        next_ = static_cast<char*>(::operator new(kBlockSize, std::nothrow));
        left_ = next_ != nullptr ? kBlockSize : 0;
        if (next_ == nullptr) return nullptr;
    }
    void* memory = next_;
    next_ += slot;
    left_ -= slot;
    return memory;
}

void* SmallObjectPool::allocateOrThrow(std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}

void SmallObjectPool::deallocate(void* memory, std::size_t size) noexcept {
    if (memory == nullptr) return;
    // The size alone tells where the memory came from; a wrong one could put the slot on another
    // size's list.
    if (!pooled(size)) return ::operator delete(memory);
    FreeSlot*& head = freeList((size + GRAIN - 1) / GRAIN * GRAIN);
    head = new (memory) FreeSlot{head};
}

}  // namespace engine
