/*
 * Counts each game's runs of one even-money family on its own and adds its runs, sides,
 * expectation and variance into a RunsTest. finishRuns must follow the last game to turn those
 * sums into z and a two-sided p; runsTest does both over a pool.
 */
#include "dossier/runstest.h"
#include "dossier/pool.h"

#include <array>
#include <cmath>

namespace vq {

void addGameRuns(RunsTest& r, std::span<const std::uint8_t> game) {
    // The side of each number, looked up rather than worked out at every spin.
    PerPocket<std::int8_t> sideOf;
    for (int n = 0; n < Wheel::MaxPockets; ++n)
        sideOf[std::size_t(n)] = std::int8_t(categoryOf(r.family, n));
    std::int64_t sides[2] = {0, 0};
    std::int64_t runs = 0;
    int previous = -1;
    for (std::uint8_t number : game) {
        const int side = sideOf[number];
        // A zero has a negative side; previous is left as it was, so the spins either side of the
        // zero stay neighbours.
        if (side < 0)
            continue;
        ++sides[side];
        // A run begins at the first side seen (previous starts at −1) and at each change: red,
        // black, red makes 3.
        runs += side != previous;
        previous = side;
    }
    const double n1 = double(sides[0]), n2 = double(sides[1]), n = n1 + n2;
    r.first += sides[0];
    r.second += sides[1];
    r.zeros += std::int64_t(game.size()) - sides[0] - sides[1];
    r.runs += runs;
    if (n > 0)
        r.expected += 1 + 2 * n1 * n2 / n;
    if (n > 1)
        r.variance += 2 * n1 * n2 * (2 * n1 * n2 - n) / (n * n * (n - 1));
}

void finishRuns(RunsTest& r) {
    r.z = 0;
    r.pValue = 1;
    if (r.variance > 0) {
        r.z = (double(r.runs) - r.expected) / std::sqrt(r.variance);
        // erfc(|z|/√2) equals 2·Φ(−|z|), the two-sided tail.
        r.pValue = std::erfc(std::abs(r.z) / std::sqrt(2.0));
    }
}

RunsTest runsTest(const Pool& pool, Family family) {
    RunsTest r;
    r.family = family;
    for (int g = 0; g < pool.gameCount(); ++g)
        addGameRuns(r, pool.game(g));
    finishRuns(r);
    return r;
}

} // namespace vq
