// The game's one random rule, shared by the level loader and the board: a choice among n is
// floor(u x n) with u = lrand48() x 2^-31 in single precision, a result equal to n counting as 0.
// Depends on the C library's 48-bit generator only (seeded once at start-up with srand48).
#pragma once

namespace G {

// A random choice among n (0 to n - 1); 0 when n is 0 or less.
int G_randomInt(int n);

}  // namespace G
