#pragma once
// The charts of the diagram panel and of the overlay live in a library of
// their own (libvelquard_charts), which brings Qt Charts with it. The program
// loads it when the diagram is first built, after its window is on screen,
// so that starting the program does not load and relocate Qt Charts. The
// window reaches the charts only through this kit; the kit's own objects are
// plain widgets and objects to the window (their headers are included for
// their places in the class tree, never for calls).

#include "shell/tform2.h"
#include "tracking/game.h"

#include <QColor>
#include <QString>

#include <vector>

class QWidget;

namespace vq {

class Game;
class MoneySeries;
class OverlayChart;
class TallyChart;

struct BarSpec {
    QString label;
    QColor colour;
};

class ChartKit {
public:
    virtual ~ChartKit() = default;

    // One tally chart of the diagram panel, showing the game's tallies so far.
    virtual TallyChart* tallyChart(const Game& game, ChartId id, const QString& title,
                                   const QColor& backgroundEnd, std::vector<BarSpec> bars,
                                   QWidget* parent) const = 0;
    virtual void showTally(TallyChart* chart, int bar) const = 0;

    // Chart1, the overlay's chart, with its "Bet" bars and its money line.
    virtual OverlayChart* overlayChart(QWidget* parent) const = 0;
    virtual TForm2::BetChart* betChart(const Game& game, OverlayChart* chart) const = 0;
    virtual void showHits(TForm2::BetChart* bars, int number) const = 0;
    virtual void setBetActive(TForm2::BetChart* bars, bool active) const = 0;
    virtual MoneySeries* moneySeries(OverlayChart* chart, const Game& game) const = 0;
    virtual void clearMoney(MoneySeries* line) const = 0;
    virtual void appendMoney(MoneySeries* line, double turn, double balance) const = 0;
    virtual void setMoneyActive(MoneySeries* line, bool active) const = 0;
};

// The kit of the library linked into this process, or else of the one found
// next to the program (the build) or in ../lib/velquard (an installation).
// Null, with the reason in why, when there is none or it cannot be loaded.
const ChartKit* chartKit(QString* why = nullptr);

// The library's kit from one folder alone; what chartKit() tries in turn.
const ChartKit* chartKitIn(const QString& folder, QString* why = nullptr);

} // namespace vq

// The library's entry point, an extern "C" function of this type.
using VelquardChartKitEntry = const vq::ChartKit*();
inline constexpr char VelquardChartKitSymbol[] = "velquard_chart_kit";
