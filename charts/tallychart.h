#pragma once
// One tally chart of the diagram panel: a chart of horizontal bars, bar 0 on
// top, each bar a category's tally, with a percentage mark on every bar and a
// legend of the tallies. The tallies live in vq::Game; the chart reads them
// when it is built and again for a bar whenever that bar is raised, so a chart
// made at any time shows the whole game.

#include "charts/chartitems.h"
#include "tracking/views/chartplugin.h"
#include "tracking/game.h"

#include <QChartView>
#include <QColor>

#include <vector>

class QBarCategoryAxis;
class QBarSet;
class QGraphicsSimpleTextItem;
class QHorizontalStackedBarSeries;
class QValueAxis;

namespace vq {

class TallyLegend;
class TallyMark;

class TallyChart : public QChartView, public TallyChartView, public ChartItems {
    Q_OBJECT
public:
    TallyChart(const Game& game, ChartId id, const QString& title, const QColor& backgroundEnd,
               std::vector<BarSpec> bars, QWidget* parent = nullptr);
    ~TallyChart() override;

    ChartId id() const { return m_id; }
    int barCount() const { return static_cast<int>(m_bars.size()); }
    const QString& title() const { return m_title; }

    // Shows the game's tally of one bar: its length, its legend line and every
    // mark (the chart's total has changed). Costs the same at any point of a
    // game. A hidden chart shows it when it shows again (or is read).
    void showTally(int bar) override;
    QWidget* widget() override { return this; }
    // Shows every bar as the game holds it.
    void showAll();

    // The end of the value axis for the longest bar's tally.
    static double roundedAxisMax(std::int64_t longest);

    // What the chart shows now, bar by bar.
    double barValue(int bar) const;
    QString markText(int bar) const;
    QString legendText(int bar) const; // "<tally> <label>", the tally grouped as the locale does
    QString barLabel(int bar) const { return m_bars[static_cast<std::size_t>(bar)].label; }
    QColor barColour(int bar) const { return m_bars[static_cast<std::size_t>(bar)].colour; }
    QPointF markPosition(int bar) const; // where the mark's arrow meets the bar's end
    QRectF plotRect() const { return m_plot; }

    // Each bar as a screen reader reads it: "(Red) 1 50 %", its label, tally
    // and mark as the chart shows them, over the bar's row.
    int itemCount() const override { return barCount(); }
    QString itemText(int bar) const override;
    QRect itemRect(int bar) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int categoryOf(int bar) const { return barCount() - 1 - bar; } // bar 0 is the top category
    void applyTally(int bar);
    void catchUp() const; // a hidden chart takes the tallies it has not shown
    void showMarks();
    void placeMarks();
    void layoutChart();

    const Game& m_game;
    ChartId m_id;
    QString m_title;
    std::vector<BarSpec> m_bars;
    QHorizontalStackedBarSeries* m_series = nullptr;
    std::vector<QBarSet*> m_sets; // one per bar, so each bar has its own colour
    std::vector<TallyMark*> m_marks;
    std::vector<QGraphicsSimpleTextItem*> m_barLabels;
    TallyLegend* m_legend = nullptr;
    QBarCategoryAxis* m_axisY = nullptr;
    QValueAxis* m_axisX = nullptr;
    QGraphicsSimpleTextItem* m_titleItem = nullptr;
    double m_axisMax = 1;
    bool m_tallyStale = false; // tallies raised while hidden, not yet shown
    bool m_rangeStale = false; // m_axisMax not yet given to the hidden axis
    bool m_marksStale = false; // marks not yet placed for the current tallies
    QRectF m_plot;
};

} // namespace vq
