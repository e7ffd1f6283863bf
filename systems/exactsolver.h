#pragma once
// The exact figures of a system: the session as a Markov chain over
// (progression state, result) solved spin by spin to its absorbing endings.
//
// The solver carries forward the chance of every live (state, result) pair
// after each spin, the way dynamic programming over the spins does; what a
// spin ends (goal, ruin, table maximum) leaves the chain and is added to the
// distribution of final results, by ending. After the last spin what is left
// ended by spending its spins. Along the way it adds up the expected amount
// staked and spins played. Nothing is pruned: a chance too small for a
// double (below 2.2e-308) is taken as 0, which changes no figure by more
// than 10^-290.
//
// The states are the progression's states met so far (a hash map from the
// state to its row); each row keeps the results it is live at as one run of
// cells, so a spin costs one pass over the live cells per outcome, a shifted
// multiply-add. Before each spin the solver projects its work: the work done
// so far plus that of the live cells and rows times the spins left (fewer
// when the chance in play falls fast enough to leave the chain before the
// last spin). When the projection passes four times the limit, or the work
// done passes the limit (about a second's work), or the live cells or
// states pass theirs, it stops and says so; the caller then simulates
// instead. A chain that grows as it goes (Labouchère's lines, Oscar's
// series) is caught by its projection within its first hundred spins; one
// near the limit is given the whole second, since its projection may be
// too high.
//
// The zero rules (systems/system.h) take a third pass where they apply:
// under la partage a zero's pass goes to the loss's row shifted by half the
// stake, the results counted in half units; en prison it goes to a row of
// its own, the same progression state with its stake held, whose next spin
// goes back to the state (the win's chance, no shift) or to the loss's row.
// Held rows left when the spins are spent take their one more spin, to the
// spins-spent ending.

#include "systems/figures.h"
#include "systems/system.h"

#include <cstdint>

namespace vq {

struct ExactLimits {
    // The solver's work in units of one live pair carried through a spin
    // (a cell); a row carried through a spin costs RowCost of them and a
    // state met StateCost. Measured in CPU time on the 2-core machine of
    // the benchmarks (bench/systems_bench.cpp): about 0.5 ns a cell, 60 to
    // 140 ns a row (more the more rows there are), about 2 µs a state, some
    // 10 ns a cell of fresh storage (zeroed, its pages faulted in): 0.5 to
    // 1 ns a unit. The work limit is about a second on one of its cores
    // (0.7 to 1.5 s, by the chain's shape). In units rather than
    // seconds, so that a system is solved or simulated alike on any machine
    // and under any load.
    static constexpr std::int64_t RowCost = 128;
    static constexpr std::int64_t StateCost = 2500;
    static constexpr std::int64_t StorageCost = 16;
    std::int64_t work = 1'500'000'000;
    // Live pairs at once; the storage of all runs stays within three times
    // this (about 100 MB).
    std::int64_t cells = 4'000'000;
    std::int64_t states = 500'000; // progression states met
};

class ExactSolver {
public:
    using Limits = ExactLimits;
    enum class Status : std::uint8_t { Solved, TooLarge, Cancelled };
    struct Outcome {
        Status status = Status::Solved;
        Figures figures;              // when solved
        std::int64_t work = 0;        // work done, in cells (see ExactLimits)
        std::int64_t cellSteps = 0;   // live pairs carried through a spin
        std::int64_t rowSteps = 0;    // rows carried through a spin
        std::int64_t projected = 0;   // the work the whole solve needed, when too large (at least)
        std::int64_t states = 0;      // progression states met
        std::int64_t peakCells = 0;   // live pairs at most
        std::int64_t spinsSolved = 0; // spins carried through
    };

    // `system` must be playable (systemProblem() empty).
    static Outcome solve(const System& system, const ExactLimits& limits = ExactLimits(),
                         const Progress& progress = Progress());
};

} // namespace vq
