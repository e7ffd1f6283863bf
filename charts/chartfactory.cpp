/*
 * Builds each chart the plugin hands out as a new Qt Charts object and returns it through its
 * abstract view interface; the bet bars and money line attach to an overlay chart made here.
 */
#include "charts/chartfactory.h"

#include "charts/betchart.h"
#include "charts/moneyseries.h"
#include "charts/overlaychart.h"
#include "charts/tallychart.h"

namespace vq {

TallyChartView* ChartFactory::tallyChart(const Game& game, ChartId id, const QString& title,
                                         const QColor& backgroundEnd, std::vector<BarSpec> bars,
                                         QWidget* parent) {
    return new TallyChart(game, id, title, backgroundEnd, std::move(bars), parent);
}

OverlayChartView* ChartFactory::overlayChart(QWidget* parent) { return new OverlayChart(parent); }

// Both live on the overlay chart and go with it.
BetBarsView* ChartFactory::betBars(const Game& game, OverlayChartView* chart) {
    // The cast holds only for views made by overlayChart above, which always returns an
    // OverlayChart.
    auto* view = static_cast<OverlayChart*>(chart);
    return new BetChart(game, view->chart(), view);
}

MoneyLineView* ChartFactory::moneyLine(const Game& game, OverlayChartView* chart) {
    return new MoneySeries(static_cast<OverlayChart*>(chart), game);
}

} // namespace vq
