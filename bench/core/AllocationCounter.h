#pragma once
// Counts calls of the global operator new in bench-all, so a figure can tell
// whether steady-state frames allocate. The replacement lives in
// AllocationCounter.cpp; other areas can read the same counter.
#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
