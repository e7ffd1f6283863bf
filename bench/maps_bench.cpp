// The cost of one spin with the maps window on screen, after a history of N
// spins recorded while the windows were hidden. The grids keep no rows of
// their own and paint only the rows in view, so the cost should not grow with N.
//
//   build/bench/bench_maps --benchmark_filter=BM_MapsSpin

#include "bench/program.h"
#include "maps/views/historygrid.h"

#include <array>

namespace {

void BM_MapsSpin(benchmark::State& state) {
    vq::bench::Program p;
    p.grow(std::size_t(state.range(0)));

    TForm3& form3 = *p.form3;
    form3.show();
    QCoreApplication::processEvents();
    form3.repaint();
    const std::array<vq::HistoryGrid*, 5> grids{form3.ColGrid, form3.DGrid, form3.BRGrid,
                                                form3.EOGrid, form3.BSGrid};
    for (auto _ : state) {
        p.spin();
        // Paint what the spin changed before the clock stops.
        for (vq::HistoryGrid* g : grids)
            g->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rows"] = static_cast<double>(form3.BRGrid->rowCount());
    form3.hide();
}
BENCHMARK(BM_MapsSpin)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    vq::bench::takeSmoke(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
