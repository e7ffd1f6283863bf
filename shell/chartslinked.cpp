// Linked into the tests and benchmarks: a use of the charts library's entry,
// so that the library is loaded with them and the windows find it there.

#include "shell/chartkit.h"

extern "C" const vq::ChartKit* velquard_chart_kit();

namespace {
[[gnu::used]] VelquardChartKitEntry* const linkedCharts = &velquard_chart_kit;
} // namespace
