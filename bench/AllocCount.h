// Heap allocations counted across the whole bench binary: AllocCount.cpp replaces the global
// operator new and delete (every form) with malloc-based ones that count each allocation.
// A benchmark reads the count before and after the code it measures.
#pragma once

#include <cstdint>

namespace bench {

// Allocations through any operator new since the process started.
uint64_t allocCount();

}  // namespace bench
