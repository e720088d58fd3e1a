#include "level/Random.h"

#include <cstdlib>

namespace G {

int G_randomInt(int n) {
    if (n <= 0) return 0;
    // u may reach 1 in single precision (lrand48 is below 2^31, but rounds up to it).
    const float u = static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);
    const int r = static_cast<int>(u * static_cast<float>(n));
    return (r >= n || r < 0) ? 0 : r;
}

}  // namespace G
