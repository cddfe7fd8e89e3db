#pragma once
// Memory for actions. Actions are small, made a handful at a time whenever a
// screen animates, and stepped every frame. Handing them out from large blocks
// in the order they are made keeps the parts of one animation side by side in
// memory, apart from the nodes; a freed slot goes to the next object of its
// size.
//
// Like every Ref, used from the main thread only. Builds with AddressSanitizer
// go straight to the global heap, so that a use after free is still caught.
#include <cstddef>

namespace engine {

class SmallObjectPool {
public:
    // Sizes up to this come from the pool; larger ones from the global heap.
    static constexpr std::size_t MAX_SIZE = 256;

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

    // Memory for `size` bytes, aligned like the global operator new; null when
    // memory runs out.
    static void* allocate(std::size_t size) noexcept;
    // Gives back what allocate(size) returned; `size` must be the same.
    static void deallocate(void* memory, std::size_t size) noexcept;
};

}  // namespace engine
