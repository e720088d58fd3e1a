// The engine's block pool: freed blocks are handed out again by size class, live blocks never
// share memory, large requests bypass it, and engine objects give back blocks of their own size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/Node.h"
#include "engine/Pool.h"

namespace {

using eng::BlockPool;

// A test's own pool, whose chunks go back to the heap at the end.
struct TestPool : BlockPool {
    ~TestPool() { releaseAll(); }
};

TEST(BlockPool, FreedBlocksAreReusedWithinTheirSizeClassOnly) {
    TestPool pool;
    const struct {
        size_t freed, asked;
        bool reused;
    } cases[] = {{24, 24, true}, {17, 32, true}, {32, 33, false}, {1, 16, true}, {0, 1, true}, {1024, 1009, true}};
    for (const auto& c : cases) {
        void* a = pool.allocate(c.freed);
        pool.deallocate(a, c.freed);
        void* b = pool.allocate(c.asked);
        EXPECT_EQ(a == b, c.reused) << c.freed << " then " << c.asked;
        pool.deallocate(b, c.asked);
    }
}

TEST(BlockPool, LiveBlocksAreAlignedAndNeverOverlap) {
    TestPool pool;
    struct Block {
        unsigned char* p;
        size_t n;
    };
    std::vector<Block> live;
    for (int i = 0; i < 3000; ++i) {  // several chunks of several classes
        const size_t n = size_t(1 + (i * 37) % 700);
        auto* p = static_cast<unsigned char*>(pool.allocate(n));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
        std::memset(p, i & 0xff, n);
        live.push_back({p, n});
        if (i % 3 == 0) {  // give some back in between
            pool.deallocate(live[size_t(i / 2)].p, live[size_t(i / 2)].n);
            live[size_t(i / 2)].n = 0;
        }
    }
    std::set<std::pair<uintptr_t, uintptr_t>> spans;
    for (const Block& b : live)
        if (b.n) spans.insert({reinterpret_cast<uintptr_t>(b.p), reinterpret_cast<uintptr_t>(b.p) + b.n});
    uintptr_t end = 0;
    for (const auto& [from, to] : spans) {
        EXPECT_GE(from, end) << "two live blocks share memory";
        end = to;
    }
    EXPECT_GT(pool.chunksTaken(), 1u);
}

TEST(BlockPool, RequestsAboveTheLargestClassGoToTheHeap) {
    TestPool pool;
    void* big = pool.allocate(BlockPool::kMaxBlock + 1);
    EXPECT_EQ(pool.chunksTaken(), 0u);
    pool.deallocate(big, BlockPool::kMaxBlock + 1);
    pool.deallocate(nullptr, 8);  // nothing
}

// A node type larger than Node: deleted through a base pointer, its block must go back to the
// class of its own size (the size the sized delete passes), or the pool would hand out a block
// too small later.
struct BigNode : eng::Node {
    unsigned char extra[600] = {};
};

TEST(BlockPool, AnEngineObjectGivesBackABlockOfItsOwnSize) {
    if (eng::pool::kHeapOnly) GTEST_SKIP() << "engine objects come from the heap in this build";
    auto* n = new BigNode();
    void* where = n;
    eng::Node* base = n;
    base->release();
    void* again = BlockPool::local().allocate(sizeof(BigNode));
    EXPECT_EQ(again, where);
    BlockPool::local().deallocate(again, sizeof(BigNode));
}

}  // namespace
