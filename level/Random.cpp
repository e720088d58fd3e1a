#include "level/Random.h"

namespace G {

int Random48::choice(int n) {
    if (n <= 0) return 0;
    // u may reach 1 in single precision (a draw is below 2^31, but rounds up to it).
    const float u = static_cast<float>(next()) * (1.0f / 2147483648.0f);
    const int r = static_cast<int>(u * static_cast<float>(n));
    return (r >= n || r < 0) ? 0 : r;
}

Random48& G_random() {
    static Random48 source;
    return source;
}

void G_seedRandom(long seed) { G_random().setSeed(seed); }

int G_randomInt(int n) { return G_random().choice(n); }

}  // namespace G
