#pragma once
// The charts of the diagram panel and of its overlay come from a plugin,
// libvelquard_charts, which alone brings Qt Charts with it. The program loads
// it when the diagram is first built, after its window is on screen, so that
// starting the program does not load and relocate Qt Charts. The windows
// drive the charts only through these interfaces; nothing here names a type
// of Qt Charts.
//
// Each chart reads what it shows from the game: after a spin, or a spin taken
// back, the windows say what changed and the chart shows the game's value.

#include "tracking/game.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <vector>

class QWidget;

namespace vq {

struct BarSpec {
    QString label;
    QColor colour;
};

// A tally chart of the diagram panel.
class TallyChartView {
public:
    virtual ~TallyChartView() = default;
    virtual QWidget* widget() = 0;
    // Shows the game's tally of one bar, and with it every mark (the chart's
    // total has changed) and the legend.
    virtual void showTally(int bar) = 0;
};

// Chart1, the overlay's chart: the "Bet" bars and the money line share it.
class OverlayChartView {
public:
    virtual ~OverlayChartView() = default;
    virtual QWidget* widget() = 0;
};

// The "Bet" bars, one per number, as high as its hit count.
class BetBarsView {
public:
    virtual ~BetBarsView() = default;
    virtual void showHits(int number) = 0;
    // The game's wheel afresh (a game replaced may be on another wheel): a
    // bar for each of its pockets, each showing its count.
    virtual void showWheel() = 0;
    virtual void setActive(bool active) = 0;
};

// The money history line, "money".
class MoneyLineView {
public:
    virtual ~MoneyLineView() = default;
    // The game's newest sample went in, at its turn.
    virtual void append(double turn, double balance) = 0;
    // The game's newest sample was taken back.
    virtual void removeLast() = 0;
    // The whole history anew, as the game holds it.
    virtual void showAll() = 0;
    virtual void setActive(bool active) = 0;
};

class ChartPlugin {
public:
    virtual ~ChartPlugin() = default;
    // One tally chart, showing the game's tallies so far.
    virtual TallyChartView* tallyChart(const Game& game, ChartId id, const QString& title,
                                       const QColor& backgroundEnd, std::vector<BarSpec> bars,
                                       QWidget* parent) = 0;
    virtual OverlayChartView* overlayChart(QWidget* parent) = 0;
    // The bars and the line live on the chart and go with it.
    virtual BetBarsView* betBars(const Game& game, OverlayChartView* chart) = 0;
    virtual MoneyLineView* moneyLine(const Game& game, OverlayChartView* chart) = 0;
};

} // namespace vq

#define VelquardChartPlugin_iid "org.velquard.ChartPlugin/1.0"
Q_DECLARE_INTERFACE(vq::ChartPlugin, VelquardChartPlugin_iid)
