#pragma once
// One tally chart of the diagram panel: a chart of horizontal bars, bar 0 on
// top, each bar a category's tally, with a percentage mark on every bar and a
// legend of the tallies.

#include <QChartView>
#include <QColor>

#include <vector>

namespace vq {

struct BarSpec {
    QString label;
    QColor colour;
};

class TallyChart : public QChartView {
    Q_OBJECT
public:
    TallyChart(const QString& title, const QColor& backgroundEnd, std::vector<BarSpec> bars,
               QWidget* parent = nullptr);

    int barCount() const { return static_cast<int>(m_bars.size()); }
    const QString& title() const { return m_title; }

private:
    QString m_title;
    std::vector<BarSpec> m_bars;
};

} // namespace vq
