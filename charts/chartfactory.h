#pragma once
// The program's charts, made on Qt Charts: what the chart plugin hands out.
// Tests and benchmarks link this in and hand it to the window themselves.

#include "tracking/views/chartplugin.h"

namespace vq {

class ChartFactory : public ChartPlugin {
public:
    TallyChartView* tallyChart(const Game& game, ChartId id, const QString& title,
                               const QColor& backgroundEnd, std::vector<BarSpec> bars,
                               QWidget* parent) override;
    OverlayChartView* overlayChart(QWidget* parent) override;
    BetBarsView* betBars(const Game& game, OverlayChartView* chart) override;
    MoneyLineView* moneyLine(const Game& game, OverlayChartView* chart) override;
};

} // namespace vq
