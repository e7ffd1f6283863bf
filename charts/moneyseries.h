#pragma once
// The money history line "money" (Series2) of the overlay chart, with value
// axes of its own that are attached to it alone, shown and hidden with it.
//
// The points themselves live in the game (vq::Game::moneyAt); the line keeps
// none of them. What it draws comes from a summary of the whole history: one
// bucket per run of consecutive points, holding the lowest and the highest
// balance of the run and the turns where they fell. While the game has no
// more points than BucketBudget, a bucket is one point. When the buckets pass
// the budget, neighbours are merged pairwise and each bucket covers twice as
// many turns. Up to 2 * LineColumns points the line is exact; past that it is
// drawn in LineColumns columns of equal width, each through the low and the
// high of its buckets in turn order, so no peak or trough of the game is lost
// and the line has the same number of points, at the same cost per spin, at
// any length of the game.
//
// Qt Charts redoes the geometry of the whole line on every change, so the
// chart is only touched while it is on screen and the series active: a hidden
// line only updates its summary, and catches up in one replace when shown.
// The circle markers are shown while the points are few enough for the plot's
// width to tell them apart. Value marks show the balance as the balance fields
// show it, placed from the newest point back wherever a box fits beside the
// ones already placed: the newest point always carries its mark and marker.
// Hovering the line tells the turn and balance under the mouse.

#include "charts/chartitems.h"
#include "tracking/views/chartplugin.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <vector>

class QChartView;
class QLineSeries;
class QValueAxis;

namespace vq {

class Game;
class MoneyMark;

class MoneySeries : public QObject, public MoneyLineView, public ChartItems {
    Q_OBJECT
public:
    // Buckets at most; between half and all of them are in use once merged.
    static constexpr int BucketBudget = 512;
    // Columns of a long game's line, each about 3.7 pixels of the plot (about
    // 600 wide). Qt Charts strokes the whole line again at every change, some
    // 4 µs a point here, so this holds a spin's repaint of the line near 1.4 ms.
    static constexpr int LineColumns = 160;

    // Adds the series and its axes to the view's chart; active, with no points.
    MoneySeries(QChartView* view, const Game& game);

    // The game's newest point (x = its turn, y = its balance) goes into the line.
    void append(double x, double y) override;
    // The game's newest point was taken back: the line is as if it never came.
    void removeLast() override;
    // The line anew from the game's whole history.
    void showAll() override;
    void clear();

    void setActive(bool active) override;
    bool isActive() const { return m_active; }

    qsizetype count() const { return m_count; } // every point of the history
    QPointF at(qsizetype i) const;              // point i as the game holds it
    qsizetype turnsPerBucket() const { return m_width; }
    bool markersShown() const;

    // "Turn 12: 1,234.50", the turn and balance of point `turn` (1-based).
    QString pointText(qsizetype turn) const;

    // The value marks on screen, newest first: each one's point (turn, balance),
    // its text and its box in the chart's coordinates.
    int markCount() const { return int(m_marked.size()); }
    QPointF markedPoint(int i) const { return m_marked[std::size_t(i)]; }
    QString markText(int i) const;
    QRectF markBox(int i) const;

    // The marked points, newest first, as a screen reader reads them.
    int itemCount() const override { return m_active ? markCount() : 0; }
    QString itemText(int i) const override;
    QRect itemRect(int i) const override;

    QLineSeries* series() const { return m_series; }
    QValueAxis* axisX() const { return m_axisX; }
    QValueAxis* axisY() const { return m_axisY; }

    // Horizontal room a circle marker needs to stay apart from the next; marks
    // keep this gap between their boxes.
    static constexpr int MarkerSpacing = 8;
    // A value range more than this many times as wide as the balances is fitted anew.
    static constexpr double RefitWidth = 3;
    static constexpr int MarkGap = 4;
    static constexpr int MaxMarks = 32;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bucket {
        double low, high;     // lowest and highest balance of the run
        double xLow, xHigh;   // the turns where they fell (the first such)
        // Takes in a later run: strictly lower or higher values only, so the
        // first turn of an extreme is kept.
        void absorb(const Bucket& later) {
            if (later.low < low) {
                low = later.low;
                xLow = later.xLow;
            }
            if (later.high > high) {
                high = later.high;
                xHigh = later.xHigh;
            }
        }
    };

    bool drawing() const;
    void redrawAll();
    // A range that holds every balance, fitted anew after one of the extremes went.
    void updateRanges();
    void updateMarks();
    void placeMarks();
    void showPointText(const QPointF& at, bool hovering);
    bool addToSummary(double x, double y);
    void mergePairs();
    void rebuildSummary(); // the buckets anew from the game
    void rescan();         // lowest and highest balance, first and newest point
    bool exact() const { return m_width == 1 && m_buckets.size() <= std::size_t(2 * LineColumns); }
    QList<QPointF> summaryPoints() const;

    QChartView* m_view;
    const Game& m_game;
    QLineSeries* m_series;
    QValueAxis* m_axisX;
    QValueAxis* m_axisY;
    std::vector<Bucket> m_buckets;
    qsizetype m_width = 1; // turns per bucket
    qsizetype m_fill = 0;  // turns in the last bucket
    qsizetype m_count = 0;
    double m_minY = 0;
    double m_maxY = 0;
    double m_maxX = 0;
    QPointF m_first; // the first point and the newest
    QPointF m_last;
    bool m_active = true;
    bool m_stale = false; // the chart does not show the summary yet
    bool m_refit = false; // the value range is to fit the balances anew
    std::vector<MoneyMark*> m_markItems; // a pool, shown from the first on
    std::vector<QPointF> m_marked;       // the points marked now, newest first
};

} // namespace vq
