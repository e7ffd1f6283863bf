// The cost of one spin with the maps window on screen, after a history of N
// spins recorded while the windows were hidden. The grids keep no rows of
// their own and paint only the rows in view, so the cost should not grow with N.
//
//   build/bench/bench_maps --benchmark_filter=BM_MapsSpin

#include "maps/views/historygrid.h"
#include "maps/views/tform3.h"
#include "charts/chartfactory.h"
#include "shell/chartloader.h"
#include "shell/interaction.h"
#include "shell/tform2.h"
#include "tracking/game.h"
#include "tracking/views/speedbutton.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The charts linked into the benchmark.
class LinkedCharts final : public vq::ChartSource {
public:
    vq::ChartPlugin* charts(QString*) override { return &m_factory; }

private:
    vq::ChartFactory m_factory;
};

void spin(TForm2& form, int n) {
    form.ButtonBet(n, form.numberButtons[std::size_t(n)]);
}

void BM_MapsSpin(benchmark::State& state) {
    const auto history = static_cast<std::size_t>(state.range(0));
    vq::Game game;
    game.reserve(history + 1'000'000);
    vq::DialogQuestions questions; // never asked: no balance option, no win/loss record
    vq::SystemClock clock;
    LinkedCharts charts;
    TForm2 form2(game, questions, clock, charts);
    TForm3 form3(game, &form2);
    form2.setMapsWindow(&form3);

    std::mt19937 rng(1);
    std::uniform_int_distribution<int> number(0, 36);
    for (std::size_t i = 0; i < history; ++i)
        spin(form2, number(rng));

    form3.show();
    QCoreApplication::processEvents();
    form3.repaint();
    const std::array<vq::HistoryGrid*, 5> grids{form3.ColGrid, form3.DGrid, form3.BRGrid,
                                                form3.EOGrid, form3.BSGrid};
    for (auto _ : state) {
        spin(form2, number(rng));
        // Paint what the spin changed before the clock stops.
        for (vq::HistoryGrid* g : grids)
            g->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["rows"] = static_cast<double>(form3.BRGrid->rowCount());
    form3.hide();
    form2.setMapsWindow(nullptr);
}
BENCHMARK(BM_MapsSpin)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Runs without a display unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
