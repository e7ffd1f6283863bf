// libvelquard_charts: the charts of the program and its kit, the one way in.

#include "bankroll/moneyseries.h"
#include "shell/chartkit.h"
#include "shell/overlaychart.h"
#include "tracking/betchart.h"
#include "tracking/tallychart.h"

namespace vq {
namespace {

// Each override only forwards to a constructor or method of the concrete chart type, so the window
// sees nothing but ChartKit's virtual calls.
class Kit final : public ChartKit {
public:
    TallyChart* tallyChart(const Game& game, ChartId id, const QString& title,
                           const QColor& backgroundEnd, std::vector<BarSpec> bars,
                           QWidget* parent) const override {
        // The bar list is moved on rather than copied a second time.
        return new TallyChart(game, id, title, backgroundEnd, std::move(bars), parent);
    }
    void showTally(TallyChart* chart, int bar) const override { chart->showTally(bar); }

    OverlayChart* overlayChart(QWidget* parent) const override { return new OverlayChart(parent); }
    TForm2::BetChart* betChart(const Game& game, OverlayChart* chart) const override {
        // The bars are built on the overlay's inner chart() and take the overlay itself as their
        // last argument.
        return new TForm2::BetChart(game, chart->chart(), chart);
    }
    void showHits(TForm2::BetChart* bars, int number) const override { bars->showHits(number); }
    void setBetActive(TForm2::BetChart* bars, bool active) const override {
        bars->setActive(active);
    }
    MoneySeries* moneySeries(OverlayChart* chart, const Game& game) const override {
        return new MoneySeries(chart, game);
    }
    void clearMoney(MoneySeries* line) const override { line->clear(); }
    void appendMoney(MoneySeries* line, double turn, double balance) const override {
        line->append(turn, balance);
    }
    void setMoneyActive(MoneySeries* line, bool active) const override { line->setActive(active); }
};

} // namespace
} // namespace vq

// extern "C" keeps the name unmangled, so dlsym and QLibrary::resolve find it by
// VelquardChartKitSymbol.
extern "C" Q_DECL_EXPORT const vq::ChartKit* velquard_chart_kit() {
    // Constructed on the first call, and every call returns this same address.
    static const vq::Kit kit;
    return &kit;
}
