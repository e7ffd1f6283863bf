/*
 * Counts the pairs of consecutive spins within each game into a square table, previous number by
 * next, then tests that table for independence with Pearson's X², using only the rows and columns
 * that hold any pair. The pool form builds the table itself; the table form takes one built with
 * addGamePairs.
 */
#include "dossier/serialtest.h"
#include "dossier/pool.h"
#include "wheel/fairness.h"

#include <algorithm>

namespace vq {

namespace {
constexpr std::size_t Side = Wheel::MaxPockets; // of the table of pairs
}

void addGamePairs(PairTable& table, std::span<const std::uint8_t> game) {
    // A game of n spins gives n − 1 pairs, and no pair joins one game to the next.
    for (std::size_t t = 1; t < game.size(); ++t)
        ++table[std::size_t(game[t - 1]) * Side + game[t]];
}

PairTable pairTable(const Pool& pool) {
    PairTable table{};
    for (int g = 0; g < pool.gameCount(); ++g)
        addGamePairs(table, pool.game(g));
    return table;
}

SerialTest serialTest(const Pool& pool) {
    return serialTest(pairTable(pool), pool.wheel());
}

SerialTest serialTest(const PairTable& table, Wheel wheel) {
    SerialTest r;
    r.minPairs = serialMinPairs(wheel);
    PerPocket<std::int64_t> rows{}, columns{};
    for (std::size_t i = 0; i < Side; ++i)
        for (std::size_t j = 0; j < Side; ++j) {
            rows[i] += table[i * Side + j];
            columns[j] += table[i * Side + j];
        }
    int usedRows = 0, usedColumns = 0;
    for (std::size_t i = 0; i < Side; ++i) {
        r.pairs += rows[i];
        usedRows += rows[i] > 0;
        usedColumns += columns[i] > 0;
    }
    // Empty rows and columns drop out of the degrees: a single-zero wheel with every pocket used
    // gives 36·36 = 1,296.
    r.degrees = (usedRows - 1) * (usedColumns - 1);
    // With at most one row or column in use there is nothing to test, and the statistic and p keep
    // their defaults.
    if (r.degrees <= 0)
        return r;
    // Σ (n − e)²/e = n·(Σ nᵢⱼ² / (nᵢ. n.ⱼ) − 1): one pass, over the cells that can hold pairs.
    double sum = 0;
    for (std::size_t i = 0; i < Side; ++i) {
        if (rows[i] == 0)
            continue;
        for (std::size_t j = 0; j < Side; ++j) {
            const double n = double(table[i * Side + j]);
            if (n > 0)
                sum += n * n / (double(rows[i]) * double(columns[j]));
        }
    }
    // Rounding can leave the sum just under 1 when the table is exactly independent, so the
    // statistic is held at zero or above.
    r.statistic = std::max(0.0, double(r.pairs) * (sum - 1));
    r.pValue = chiSquareUpperTail(r.statistic, r.degrees);
    return r;
}

} // namespace vq
