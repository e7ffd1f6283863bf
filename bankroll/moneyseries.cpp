#include "bankroll/moneyseries.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vq {

MoneySeries::MoneySeries(QChartView* view)
    : QObject(view), m_view(view), m_series(new QLineSeries), m_axisX(new QValueAxis),
      m_axisY(new QValueAxis) {
    setObjectName(u"MoneySeries"_s);
    m_series->setObjectName(u"Series2"_s);
    m_series->setName(u"money"_s);
    const QColor silver(0xC0, 0xC0, 0xC0);
    QPen pen(silver);
    pen.setWidth(4); // the line's depth
    m_series->setPen(pen);
    m_series->setColor(silver);
    m_series->setMarkerSize(7);
    m_series->setPointLabelsFormat(u"@yPoint"_s);
    m_series->setPointLabelsColor(Qt::black);
    m_series->setPointLabelsClipping(false);

    m_axisX->setObjectName(u"MoneyAxisX"_s);
    m_axisY->setObjectName(u"MoneyAxisY"_s);
    m_axisX->setLabelFormat(u"%d"_s);
    m_axisX->setTickType(QValueAxis::TicksDynamic);
    m_axisX->setTickAnchor(0);

    QChart* chart = view->chart();
    chart->addSeries(m_series);
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    // The series is not listed in a legend.
    for (auto* marker : chart->legend()->markers(m_series))
        marker->setVisible(false);

    connect(chart, &QChart::plotAreaChanged, this, &MoneySeries::updateMarks);
    view->installEventFilter(this);
    updateRanges();
    updateMarks();
}

bool MoneySeries::drawing() const { return m_active && m_view->isVisible(); }

void MoneySeries::append(double x, double y) {
    if (m_count == 0) {
        m_minY = m_maxY = y;
    } else {
        m_minY = std::min(m_minY, y);
        m_maxY = std::max(m_maxY, y);
    }
    m_maxX = std::max(m_maxX, x);
    ++m_count;
    if (!drawing()) {
        m_waiting.append(QPointF(x, y));
        return;
    }
    updateMarks();
    m_series->append(x, y);
    updateRanges();
}

void MoneySeries::clear() {
    m_waiting.clear();
    m_series->clear();
    m_count = 0;
    m_minY = m_maxY = m_maxX = 0;
    updateRanges();
    updateMarks();
}

QPointF MoneySeries::at(qsizetype i) const {
    const qsizetype drawn = m_series->count();
    return i < drawn ? m_series->at(int(i)) : m_waiting.at(i - drawn);
}

void MoneySeries::setActive(bool active) {
    m_active = active;
    m_series->setVisible(active);
    m_axisX->setVisible(active);
    m_axisY->setVisible(active);
    if (drawing())
        flush();
}

bool MoneySeries::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Show && drawing())
        flush();
    return QObject::eventFilter(watched, event);
}

void MoneySeries::flush() {
    if (m_waiting.isEmpty())
        return;
    updateMarks();
    // One replace redraws once; append(QList) would redraw for every point.
    QList<QPointF> all = m_series->points();
    all += m_waiting;
    m_waiting.clear();
    m_series->replace(all);
    updateRanges();
}

// Whole turns on the x axis, at most about eight ticks; rounded values on y.
void MoneySeries::updateRanges() {
    const double maxX = std::max(m_maxX, 1.0) + 1;
    double step = 1;
    for (double base = 1; maxX / step > 8; base *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            step = base * m;
            if (maxX / step <= 8)
                break;
        }
    }
    m_axisX->setTickInterval(step);
    m_axisX->setRange(0, maxX);
    const double pad = std::max(1.0, (m_maxY - m_minY) * 0.1);
    m_axisY->setRange(m_minY - pad, m_maxY + pad);
    m_axisY->applyNiceNumbers();
}

// Marks are readable while each point has MarkSpacing pixels of the plot's
// width (the x axis spans the turns plus one).
bool MoneySeries::marksShown() const {
    const qreal width = m_view->chart()->plotArea().width();
    return qreal(m_count + 1) * MarkSpacing <= std::max<qreal>(width, MarkSpacing);
}

bool MoneySeries::markersShown() const {
    const qreal width = m_view->chart()->plotArea().width();
    return qreal(m_count + 1) * MarkerSpacing <= std::max<qreal>(width, MarkSpacing);
}

void MoneySeries::updateMarks() {
    const bool marks = marksShown();
    if (m_series->pointLabelsVisible() != marks)
        m_series->setPointLabelsVisible(marks);
    const bool markers = markersShown();
    if (m_series->pointsVisible() != markers)
        m_series->setPointsVisible(markers);
}

} // namespace vq
