// The bot's choice of a move: every swap the board at rest would accept, each valued by a
// model of what it sets off (the lines it makes and the special gems they leave, the special
// gems it explodes, the falls and new lines that follow among the gems already on the board)
// against the level's goals that are still open. Reads the board, changes nothing.
// Depends on GameLogic (its arrays, goals and swap rules) only.
#pragma once

#include <cstdint>
#include <vector>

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

// Every swap of neighbours (a < b) that the board would take as a move now: both cells can be
// touched, both gems may cross their shared side, and the swap makes a line, pairs two special
// gems or sets off a magic gem. Swaps the board would only play back and forth are left out.
std::vector<BotSwap> legalSwaps(GameLogic& board);

// The value of one legal swap on the board as it is (higher is better).
double swapValue(const GameLogic& board, int a, int b);

// The best legal swap, ties broken by a small draw from `rnd`; {-1, -1} when there is none.
BotSwap chooseSwap(GameLogic& board, BotRandom& rnd);
