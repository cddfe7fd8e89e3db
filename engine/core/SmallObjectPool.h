#pragma once
// Memory for the engine's many small objects: actions and nodes. Both are made
// by the handful whenever a screen is built or animates, and touched every
// frame. Handing them out from large blocks in the order they are made keeps a
// screen's nodes side by side, and one animation's parts side by side, however
// scattered the rest of the heap has become; a freed slot goes to the next
// object of its size. Actions and nodes each have their own pool, so neither
// family is spread out by the other.
//
// Like every Ref, used from the main thread only. Builds with AddressSanitizer
// go straight to the global heap, so that a use after free is still caught.
#include <cstddef>

namespace engine {

class SmallObjectPool {
public:
    // Sizes up to this come from the pool; larger ones from the global heap.
    static constexpr std::size_t MAX_SIZE = 512;

#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool POOLED = false;
#else
    static constexpr bool POOLED = true;
#endif
#else
    static constexpr bool POOLED = true;
#endif

    static SmallObjectPool& actions();
    static SmallObjectPool& nodes();

    SmallObjectPool(const SmallObjectPool&) = delete;
    SmallObjectPool& operator=(const SmallObjectPool&) = delete;

    // Memory for `size` bytes, aligned like the global operator new; null when
    // memory runs out.
    void* allocate(std::size_t size) noexcept;
    // The same, throwing std::bad_alloc when memory runs out.
    void* allocateOrThrow(std::size_t size);
    // Gives back what allocate(size) returned; `size` must be the same.
    void deallocate(void* memory, std::size_t size) noexcept;

private:
    static constexpr std::size_t GRAIN = 16;  // slot sizes are multiples of the global new alignment
    struct FreeSlot {
        FreeSlot* next;
    };

    SmallObjectPool() = default;
    FreeSlot*& freeList(std::size_t slotSize) { return freeSlots_[slotSize / GRAIN - 1]; }

    // Blocks are never given back: a pool keeps what the busiest moment needed.
    FreeSlot* freeSlots_[MAX_SIZE / GRAIN] = {};  // by slot size, GRAIN bytes first
    char* next_ = nullptr;                        // the unused rest of the newest block
    std::size_t left_ = 0;
};

}  // namespace engine
