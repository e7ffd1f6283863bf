/*
 * Tries the exact solver first: solved, its figures are kept; cancelled, the analysis ends marked
 * cancelled; only when too large is the callback told and a seeded simulation run.
 */
#include "systems/analysis.h"

namespace vq {

Analysis analyse(const System& system, const AnalysisOptions& options, const Progress& progress) {
    Analysis a;
    a.exact = ExactSolver::solve(system, options.limits, progress);
    switch (a.exact.status) {
    case ExactSolver::Status::Solved:
        a.figures = a.exact.figures;
        return a;
    case ExactSolver::Status::Cancelled:
        a.cancelled = true;
        return a;
    case ExactSolver::Status::TooLarge:
        break;
    }
    // The callback is optional; an empty one is skipped.
    if (options.simulating)
        options.simulating();
    const Simulator::Outcome sim =
        Simulator::simulate(system, options.games, options.seed, options.threads, progress);
    a.cancelled = sim.cancelled;
    a.figures = sim.figures;
    return a;
}

} // namespace vq
