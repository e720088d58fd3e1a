// Small blocks for the engine's short-lived objects: every Ref (actions, nodes, frames) and the
// engine's own lists come from here. Blocks given back are kept, one free list per size class
// (16-byte steps up to kMaxBlock), so an effect started in a frame reuses the memory of one
// that ended instead of asking the heap: once a game has run its first moves, its frames make
// no heap allocation. Larger requests go to the heap as usual.
//
// Each thread has its own free lists (a block may be freed by another thread than the one that
// took it; it then joins that thread's list). Memory is taken from the heap in chunks and kept
// for the process's life. In builds with AddressSanitizer every request goes to the heap, so
// the sanitizer still sees each object's use after its end.
// Depends on nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace eng {

// The free lists of one thread (BlockPool::local()), or a private set (tests).
class BlockPool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kMaxBlock = 1024;
    static constexpr size_t kClasses = kMaxBlock / kGranule;

    // Blocks of at most kMaxBlock bytes come from the free list of their class (a new chunk
    // when it is empty); larger ones from the heap. Every block is aligned to 16 bytes.
    void* allocate(size_t bytes);
    // `bytes` must be what was asked for when the block was taken.
    void deallocate(void* p, size_t bytes) noexcept;

    // Chunks taken from the heap so far (tests, figures).
    uint64_t chunksTaken() const { return chunks_; }
    // Gives every chunk back to the heap and empties the free lists: for a pool none of whose
    // blocks is in use any more (a test's own pool). The engine's pools are never released.
    void releaseAll() noexcept;

    // This thread's pool (the one the engine uses).
    static BlockPool& local();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void refill(size_t cls);

    FreeBlock* free_[kClasses] = {};
    FreeBlock* chunkList_ = nullptr;  // every chunk, through a link at its start
    uint64_t chunks_ = 0;
};

#if defined(__SANITIZE_ADDRESS__)
#define TIDDOK_POOL_TO_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDDOK_POOL_TO_HEAP 1
#endif
#endif

namespace pool {
#ifdef TIDDOK_POOL_TO_HEAP
inline constexpr bool kHeapOnly = true;
#else
inline constexpr bool kHeapOnly = false;
#endif
// The engine's small-block allocation: this thread's BlockPool, or the plain heap in builds
// with AddressSanitizer (kHeapOnly).
void* allocate(size_t bytes);
void deallocate(void* p, size_t bytes) noexcept;
}  // namespace pool

// A standard allocator over pool::allocate, for the engine's containers.
template <class T>
struct PoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= BlockPool::kGranule, "pool blocks are aligned to 16 bytes");

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pool::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { pool::deallocate(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

}  // namespace eng
