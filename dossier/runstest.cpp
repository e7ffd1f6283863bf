#include "dossier/runstest.h"
#include "dossier/pool.h"

#include <cmath>

namespace vq {

RunsTest runsTest(const Pool& pool, Family family) {
    RunsTest r;
    r.family = family;
    for (int g = 0; g < pool.gameCount(); ++g) {
        std::int64_t sides[2] = {0, 0};
        std::int64_t runs = 0;
        int previous = -1;
        for (std::uint8_t number : pool.game(g)) {
            const int side = categoryOf(family, number);
            if (side < 0) {
                ++r.zeros;
                continue;
            }
            ++sides[side];
            if (side != previous)
                ++runs;
            previous = side;
        }
        const double n1 = double(sides[0]), n2 = double(sides[1]), n = n1 + n2;
        r.first += sides[0];
        r.second += sides[1];
        r.runs += runs;
        if (n > 0)
            r.expected += 1 + 2 * n1 * n2 / n;
        if (n > 1)
            r.variance += 2 * n1 * n2 * (2 * n1 * n2 - n) / (n * n * (n - 1));
    }
    if (r.variance > 0) {
        r.z = (double(r.runs) - r.expected) / std::sqrt(r.variance);
        r.pValue = std::erfc(std::abs(r.z) / std::sqrt(2.0));
    }
    return r;
}

} // namespace vq
