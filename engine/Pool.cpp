#include "engine/Pool.h"

#include <algorithm>

namespace eng {
namespace {
constexpr size_t kChunkBytes = 16 * 1024;  // at least; a chunk holds at least 16 blocks

size_t classOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / BlockPool::kGranule; }

thread_local BlockPool t_pool;  // trivially destructible: nothing runs at thread exit
}  // namespace

BlockPool& BlockPool::local() { return t_pool; }

void BlockPool::refill(size_t cls) {
    const size_t block = (cls + 1) * kGranule;
    const size_t count = std::max<size_t>(16, kChunkBytes / block);
    // The chunk's first granule links it into the chunk list; the blocks follow.
    auto* chunk = static_cast<unsigned char*>(::operator new(kGranule + block * count));
    auto* link = reinterpret_cast<FreeBlock*>(chunk);
    link->next = chunkList_;
    chunkList_ = link;
    ++chunks_;
    // Linked in address order, so blocks of a fresh chunk are handed out front to back.
    FreeBlock* head = free_[cls];
    for (size_t i = count; i-- > 0;) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + kGranule + i * block);
        b->next = head;
        head = b;
    }
    free_[cls] = head;
}

void BlockPool::releaseAll() noexcept {
    while (chunkList_) {
        FreeBlock* next = chunkList_->next;
        ::operator delete(chunkList_);
        chunkList_ = next;
    }
    for (FreeBlock*& f : free_) f = nullptr;
}

void* BlockPool::allocate(size_t bytes) {
    if (bytes > kMaxBlock) return ::operator new(bytes);
    const size_t cls = classOf(bytes);
    if (!free_[cls]) refill(cls);
    FreeBlock* b = free_[cls];
    free_[cls] = b->next;
    return b;
}

void BlockPool::deallocate(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (bytes > kMaxBlock) {
        ::operator delete(p);
        return;
    }
    const size_t cls = classOf(bytes);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = free_[cls];
    free_[cls] = b;
}

namespace pool {
#ifdef TIDDOK_POOL_TO_HEAP
void* allocate(size_t bytes) { return ::operator new(bytes); }
void deallocate(void* p, size_t) noexcept { ::operator delete(p); }
#else
void* allocate(size_t bytes) { return t_pool.allocate(bytes); }
void deallocate(void* p, size_t bytes) noexcept { t_pool.deallocate(p, bytes); }
#endif
}  // namespace pool

}  // namespace eng
