// The game's one random source and its one rule. Random48 is the 48-bit linear congruential
// generator of the C library's lrand48 (x' = 0x5DEECE66D x + 0xB mod 2^48, a draw is the top 31
// bits, a seed s starts from (s << 16) + 0x330E), so a seed gives exactly the draws srand48 and
// lrand48 would, but the state is ours: a game seeds the source when it starts and nothing else
// draws from it. A choice among n is floor(u x n) with u = draw x 2^-31 in single precision, a
// result equal to n counting as 0. Used by the level loader and the board. Depends on nothing.
#pragma once

#include <cstdint>

namespace G {

class Random48 {
public:
    // The state of a C library generator never seeded (as srand48(0x1234ABCD)).
    Random48() = default;
    explicit Random48(long seed) { setSeed(seed); }

    // Only the low 32 bits of the seed count, as with srand48.
    void setSeed(long seed) { x_ = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E; }
    // The next draw, 0 to 2^31 - 1 (lrand48).
    long next() {
        x_ = (kMul * x_ + kAdd) & kMask;
        return static_cast<long>(x_ >> 17);
    }
    // A choice among n (0 to n - 1) by the rule above; 0, drawing nothing, when n is 0 or less.
    int choice(int n);

private:
    static constexpr uint64_t kMul = 0x5DEECE66DULL;
    static constexpr uint64_t kAdd = 0xB;
    static constexpr uint64_t kMask = (1ULL << 48) - 1;
    uint64_t x_ = 0x1234ABCD330EULL;
};

// The running game's random source: the launch sequence seeds it, as do the scenario runner
// and the tests for each game they play; the process reset puts it back unseeded.
Random48& G_random();
void G_seedRandom(long seed);

// A choice among n from the game's source (G_random().choice(n)).
int G_randomInt(int n);

}  // namespace G
