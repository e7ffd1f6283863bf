#pragma once
// The "Bet" bars of Chart1: one vertical bar per pocket of the game's wheel,
// in number order, as high as that number's hit count; red numbers red, black numbers black, 0
// grey, each filled from white at the top, each with a mark reading its number. The bars have axes
// of their own, attached to them only, so that they share Chart1 with the money line; the axes hide
// and show with the bars.

#include "charts/chartitems.h"
#include "tracking/views/chartplugin.h"

#include <QColor>
#include <QObject>

#include <array>
#include <bitset>

class QBarCategoryAxis;
class QBarSet;
class QChart;
class QStackedBarSeries;
class QValueAxis;

namespace vq {

class BetChart : public QObject, public BetBarsView, public ChartItems {
public:
    // The chart is drawn by view, which also owns the bars.
    BetChart(const Game& game, QChart* chart, QWidget* view);
    ~BetChart() override;

    // Shows the game's count of one number as its bar's height; bars not on
    // screen show it when they are shown again (or read).
    void showHits(int number) override;
    void showWheel() override;
    void setActive(bool active) override;
    bool isActive() const;

    QStackedBarSeries* series() const { return m_series; }
    QBarCategoryAxis* axisX() const { return m_axisX; }
    QValueAxis* axisY() const { return m_axisY; }
    double barHeight(int number) const;
    QColor barColour(int number) const;
    QString markText(int number) const;
    bool markVisible(int number) const;

    static QColor colourOf(int number);

    // While shown, each bar as a screen reader reads it: "17 3", its number
    // and its count, over the bar's place.
    int itemCount() const override;
    QString itemText(int number) const override;
    QRect itemRect(int number) const override;

private:
    class Mark;
    QBarSet* setOf(int number) const;
    void applyHits(int number);
    void catchUp() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeMarks();
    void placeMark(int number);

    const Game& m_game;
    int m_pockets; // the bars: one per pocket of the game's wheel
    QChart* m_chart;
    QStackedBarSeries* m_series = nullptr;
    QBarSet* m_red = nullptr;
    QBarSet* m_black = nullptr;
    QBarSet* m_zero = nullptr;
    QBarCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    std::array<Mark*, Wheel::MaxPockets> m_marks{};
    QWidget* m_view;
    std::bitset<Wheel::MaxPockets> m_behind; // hit counts not yet on the bars
    std::int64_t m_highest = 0;
    double m_axisMax = 0;
};

} // namespace vq
