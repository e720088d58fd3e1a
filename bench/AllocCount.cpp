// The counting global operator new and delete of the bench binary (see AllocCount.h). Every
// replaceable form is defined, so allocations of any kind are counted and every block is
// freed by the matching form.
#include "AllocCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each form of operator new ends in one of two helpers that bump this shared counter and take
// memory from the C heap. The throwing forms turn a null result into bad_alloc, while the nothrow
// forms hand it back. Each delete goes straight to free, which accepts blocks from both helpers,
// and leaves the counter alone, so the count is a running total and not the number of live blocks.
std::atomic<uint64_t> g_allocs{0};

void* allocate(std::size_t n) noexcept {
    // Counted before malloc runs, so a request that fails is in the total too. Relaxed order is
    // enough: no increment is lost between threads, and the count guards no other data.
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which orThrow would take for exhausted memory, so zero bytes
    // become one.
    return std::malloc(n ? n : 1);
}

void* allocateAligned(std::size_t n, std::align_val_t al) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // posix_memalign rejects alignments below the pointer size: with 8-byte pointers, a request
    // for 4 is raised to 8.
    const std::size_t a = static_cast<std::size_t>(al) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(al);
    void* p = nullptr;
    return posix_memalign(&p, a, n ? n : 1) == 0 ? p : nullptr;
}

void* orThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace bench {
uint64_t allocCount() { return g_allocs.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t n) { return orThrow(allocate(n)); }
void* operator new[](std::size_t n) { return orThrow(allocate(n)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t al) { return orThrow(allocateAligned(n, al)); }
void* operator new[](std::size_t n, std::align_val_t al) { return orThrow(allocateAligned(n, al)); }
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept { return allocateAligned(n, al); }
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocateAligned(n, al);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
