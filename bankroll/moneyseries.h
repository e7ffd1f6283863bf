#pragma once
// The money history line "money" (Series2) of the overlay chart, with value
// axes of its own that are attached to it alone, shown and hidden with it.
//
// One point per spin, appended only. The cost of a spin must not grow with the
// game: Qt Charts redoes the geometry of the whole line on every change, even
// while the chart is hidden, so while the chart is not on screen (or the series
// is inactive) the points wait here and go in as one batch when it shows; the
// axes' ranges follow a running minimum and maximum. The value marks and the
// circle markers are shown only while the points are few enough for the
// plot's width to read them. A per-pixel min/max summary of long games, so
// that a visible chart's cost is bounded too, is still to come.

#include <QList>
#include <QObject>
#include <QPointF>

class QChartView;
class QLineSeries;
class QValueAxis;

namespace vq {

class MoneySeries : public QObject {
    Q_OBJECT
public:
    // Adds the series and its axes to the view's chart; active, with no points.
    explicit MoneySeries(QChartView* view);

    void append(double x, double y);
    void clear();

    void setActive(bool active);
    bool isActive() const { return m_active; }

    qsizetype count() const { return m_count; } // every point appended, waiting or drawn
    QPointF at(qsizetype i) const;              // works for waiting points too
    bool marksShown() const;
    bool markersShown() const;

    QLineSeries* series() const { return m_series; }
    QValueAxis* axisX() const { return m_axisX; }
    QValueAxis* axisY() const { return m_axisY; }

    // Horizontal room a value mark and a circle marker need to stay readable.
    static constexpr int MarkSpacing = 40;
    static constexpr int MarkerSpacing = 8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool drawing() const;
    void flush();
    void updateRanges();
    void updateMarks();

    QChartView* m_view;
    QLineSeries* m_series;
    QValueAxis* m_axisX;
    QValueAxis* m_axisY;
    QList<QPointF> m_waiting;
    qsizetype m_count = 0;
    double m_minY = 0;
    double m_maxY = 0;
    double m_maxX = 0;
    bool m_active = true;
};

} // namespace vq
