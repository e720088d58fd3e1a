// The bot's choice of a move: every swap the board at rest would accept, each valued by a
// model of what it sets off (the lines it makes and the special gems they leave, the special
// gems it explodes, the falls and new lines that follow among the gems already on the board)
// against the level's goals that are still open. Reads the board, changes nothing.
// Depends on GameLogic (its arrays, goals and swap rules) only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "level/Random.h"

class GameLogic;

struct BotSwap {
    int a = -1;  // the cell tapped first
    int b = -1;  // its neighbour, tapped second
    double value = 0;
};

// The bot's own draws (tie-breaks): a 64-bit generator of its own, so choosing never takes a
// draw from the game's random source.
class BotRandom {
public:
    explicit BotRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // A number in [0, 1).
    double next();

private:
    uint64_t state_;
};

// The swaps of one board, in the order they were found: at most one per pair of neighbours
// (8 x 10 side by side, 9 x 9 one above the other), held without allocation.
class SwapList {
public:
    static constexpr int kCapacity = 8 * 10 + 9 * 9;
    void push_back(const BotSwap& s) {
        if (count_ < kCapacity) items_[static_cast<std::size_t>(count_++)] = s;
    }
    std::size_t size() const { return static_cast<std::size_t>(count_); }
    bool empty() const { return count_ == 0; }
    const BotSwap& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
    const BotSwap* begin() const { return items_.data(); }
    const BotSwap* end() const { return items_.data() + count_; }

private:
    std::array<BotSwap, kCapacity> items_;  // the first count_ are set
    int count_ = 0;
};

// Every swap of neighbours (a < b) that the board would take as a move now: both cells can be
// touched, both gems may cross their shared side, and the swap makes a line, pairs two special
// gems or sets off a magic gem. Swaps the board would only play back and forth are left out.
// In cell order, the right neighbour before the one below.
SwapList legalSwaps(GameLogic& board);

// The value of one legal swap on the board as it is (higher is better).
double swapValue(const GameLogic& board, int a, int b);

// The best legal swap, ties broken by a small draw from `rnd`; {-1, -1} when there is none.
BotSwap chooseSwap(GameLogic& board, BotRandom& rnd);

// How a modelled player picks from the legal swaps: the bot's best choice (or the board's own
// hint), except that with probability `mistakes` it plays a uniformly random legal swap.
struct BotStyle {
    double mistakes = 0;    // 0 to 1
    bool hintOnly = false;  // the board's hint (first swap in cell order that makes a line)
};

// The player's swap: a draw from `draws` decides a mistake (a choice among the legal swaps,
// also from `draws`); otherwise the hint, or chooseSwap with `ties`. {-1, -1} when there is
// no legal swap. `draws` follows the game's random rule, seeded from the game's seed, but it is
// the player's own: the board's source is never drawn from, so a replay of the swaps plays
// the same game.
BotSwap choosePlayerSwap(GameLogic& board, const BotStyle& style, G::Random48& draws, BotRandom& ties);

// True with probability p (0 to 1) by one draw: draw x 2^-31 < p.
bool drawChance(G::Random48& draws, double p);
