#pragma once
// The figures of a system as the window shows them first: exact where the
// solver finishes within its limits, else a seeded simulation, marked as
// such, with the solver's reason kept for the window to give.

#include "systems/exactsolver.h"
#include "systems/figures.h"
#include "systems/simulator.h"

#include <functional>

namespace vq {

struct AnalysisOptions {
    ExactSolver::Limits limits;
    std::int64_t games = 1'000'000; // played when the chain is too large
    std::uint64_t seed = 1;
    int threads = 2;
    std::function<void()> simulating; // told when the simulation takes over
};

struct Analysis {
    Figures figures;            // Method::Exact, or Method::Simulated
    ExactSolver::Outcome exact; // what the solver did; its status says why it gave up
    bool cancelled = false;
};

Analysis analyse(const System& system, const AnalysisOptions& options,
                 const Progress& progress = Progress());

} // namespace vq
