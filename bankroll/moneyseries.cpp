#include "bankroll/moneyseries.h"

#include "tracking/game.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

MoneySeries::MoneySeries(QChartView* view, const Game& game)
    : QObject(view), m_view(view), m_game(game), m_series(new QLineSeries),
      m_axisX(new QValueAxis), m_axisY(new QValueAxis) {
    setObjectName(u"MoneySeries"_s);
    m_buckets.reserve(BucketBudget);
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
    if (m_count == 0)
        m_first = QPointF(x, y);
    m_last = QPointF(x, y);
    ++m_count;

    bool merged = false;
    if (m_buckets.empty() || m_fill == m_width) {
        if (qsizetype(m_buckets.size()) == BucketBudget) {
            mergePairs();
            merged = true;
        }
        m_buckets.push_back({y, y, x, x});
        m_fill = 1;
    } else {
        Bucket& b = m_buckets.back();
        if (y < b.low) {
            b.low = y;
            b.xLow = x;
        }
        if (y > b.high) {
            b.high = y;
            b.xHigh = x;
        }
        ++m_fill;
    }

    if (!drawing()) {
        m_stale = true;
        return;
    }
    if (m_stale || merged || !exact()) {
        // Columns change in place: one replace redraws once.
        redrawAll();
        return;
    }
    updateMarks();
    m_series->append(x, y);
    updateRanges();
}

// Buckets 2k and 2k+1 become bucket k; the budget is even and every bucket is
// full when this runs, so the merged ones are full too.
void MoneySeries::mergePairs() {
    const std::size_t half = m_buckets.size() / 2;
    for (std::size_t k = 0; k < half; ++k) {
        Bucket m = m_buckets[2 * k];
        m.absorb(m_buckets[2 * k + 1]);
        m_buckets[k] = m;
    }
    m_buckets.resize(half);
    m_width *= 2;
}

QList<QPointF> MoneySeries::summaryPoints() const {
    QList<QPointF> points;
    if (exact()) {
        points.reserve(qsizetype(m_buckets.size()));
        for (const Bucket& b : m_buckets)
            points.append(QPointF(b.xLow, b.low));
        return points;
    }
    // The line starts at the first turn and ends at the newest, wherever the
    // lows and highs of their columns fell.
    const std::size_t n = m_buckets.size();
    const std::size_t columns = std::min<std::size_t>(n, LineColumns);
    points.reserve(2 * qsizetype(columns) + 2);
    if (m_first.x() < std::min(m_buckets.front().xLow, m_buckets.front().xHigh))
        points.append(m_first);
    for (std::size_t j = 0; j < columns; ++j) {
        const std::size_t from = j * n / columns, to = (j + 1) * n / columns;
        Bucket b = m_buckets[from];
        for (std::size_t k = from + 1; k < to; ++k)
            b.absorb(m_buckets[k]);
        const QPointF low(b.xLow, b.low), high(b.xHigh, b.high);
        if (b.xHigh < b.xLow) {
            points.append(high);
            points.append(low);
        } else {
            points.append(low);
            points.append(high);
        }
    }
    if (m_last.x() > points.back().x())
        points.append(m_last);
    return points;
}

void MoneySeries::redrawAll() {
    updateMarks();
    m_series->replace(summaryPoints());
    updateRanges();
    m_stale = false;
}

void MoneySeries::clear() {
    m_buckets.clear();
    m_width = 1;
    m_fill = 0;
    m_series->clear();
    m_count = 0;
    m_minY = m_maxY = m_maxX = 0;
    m_stale = false;
    updateRanges();
    updateMarks();
}

QPointF MoneySeries::at(qsizetype i) const {
    // The line's points are the game's money history from the first spin on.
    const std::size_t k = m_game.moneyCount() - std::size_t(m_count) + std::size_t(i);
    return QPointF(double(k + 1), m_game.moneyAt(k));
}

void MoneySeries::setActive(bool active) {
    m_active = active;
    m_series->setVisible(active);
    m_axisX->setVisible(active);
    m_axisY->setVisible(active);
    if (drawing() && m_stale)
        redrawAll();
}

bool MoneySeries::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Show && drawing() && m_stale)
        redrawAll();
    return QObject::eventFilter(watched, event);
}

// Whole turns on the x axis, at most about eight ticks; rounded values on y.
// Qt Charts lays out an axis's labels again on every range change, so the
// ranges move in steps: x to the next whole tick past the newest turn, y
// only when a balance leaves the rounded range.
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
    // Up to 20 turns the axis ends one past the newest, as the marks expect.
    const double end = maxX <= 20 ? maxX : std::ceil(maxX / step) * step;
    if (m_axisX->tickInterval() != step)
        m_axisX->setTickInterval(step);
    if (m_axisX->max() != end || m_axisX->min() != 0)
        m_axisX->setRange(0, end);
    if (m_count > 0 && m_minY > m_axisY->min() && m_maxY < m_axisY->max())
        return; // every balance inside the rounded range already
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
