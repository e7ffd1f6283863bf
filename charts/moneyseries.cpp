#include "charts/moneyseries.h"

#include "bankroll/numericvalue.h"
#include "skin/fonts.h"
#include "tracking/game.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vq {

// A point's value mark: a rounded box with the balance over its shadow, joined
// by an arrow to the circle marker on the point. The item's origin is the
// point; the box stands above it, or below where the plot's top leaves no room,
// and slides sideways to stay inside the chart.
class MoneyMark : public QGraphicsItem {
public:
    static constexpr qreal Arrow = 9;  // from the point to the box
    static constexpr qreal Pad = 3;    // around the text
    static constexpr qreal Radius = 3.5;

    explicit MoneyMark(QGraphicsItem* parent) : QGraphicsItem(parent), m_font(tahoma(9)) {
        setZValue(30);
    }

    static qreal boxWidth(const QFont& font, const QString& text) {
        return QFontMetricsF(font).horizontalAdvance(text) + 2 * Pad;
    }
    qreal boxHeight() const { return QFontMetricsF(m_font).height() + 2; }
    const QFont& font() const { return m_font; }
    const QString& text() const { return m_text; }

    // The box's centre dx from the point; below the point when `below`.
    void set(const QString& text, qreal dx, bool below) {
        if (text == m_text && dx == m_dx && below == m_below)
            return;
        prepareGeometryChange();
        m_text = text;
        m_dx = dx;
        m_below = below;
    }

    QRectF boxRect() const {
        const qreal w = boxWidth(m_font, m_text), h = boxHeight();
        return QRectF(m_dx - w / 2, m_below ? Arrow : -Arrow - h, w, h);
    }
    QRectF boundingRect() const override {
        const QRectF marker(-Radius - 1, -Radius - 1, 2 * Radius + 2, 2 * Radius + 2);
        return boxRect().adjusted(-1, -1, 3, 3).united(marker);
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF box = boxRect();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(Qt::black, 1));
        const qreal ax = std::clamp<qreal>(0, box.left() + 4, box.right() - 4);
        p->drawLine(QPointF(0, 0), QPointF(ax, m_below ? box.top() : box.bottom()));
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0x81, 0x81, 0x81));
        p->drawRoundedRect(box.translated(2, 2), 3, 3);
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(Qt::white);
        p->drawRoundedRect(box, 3, 3);
        p->setFont(m_font);
        p->drawText(box, Qt::AlignCenter, m_text);
        p->setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p->setBrush(QColor(0xC0, 0xC0, 0xC0));
        p->drawEllipse(QPointF(0, 0), Radius, Radius);
    }

private:
    QString m_text;
    QFont m_font;
    qreal m_dx = 0;
    bool m_below = false;
};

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

    m_axisX->setObjectName(u"MoneyAxisX"_s);
    m_axisY->setObjectName(u"MoneyAxisY"_s);
    m_axisX->setLabelFormat(u"%.0f"_s);
    m_axisX->setTickType(QValueAxis::TicksDynamic);
    m_axisX->setTickAnchor(0);

    QChart* chart = view->chart();
    chart->setLocalizeNumbers(true); // the axes group and separate as the locale does
    chart->addSeries(m_series);
    chart->addAxis(m_axisX, Qt::AlignBottom);
    chart->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisX);
    m_series->attachAxis(m_axisY);
    // The series is not listed in a legend.
    for (auto* marker : chart->legend()->markers(m_series))
        marker->setVisible(false);

    connect(chart, &QChart::plotAreaChanged, this, &MoneySeries::updateMarks);
    connect(m_series, &QXYSeries::hovered, this, &MoneySeries::showPointText);
    view->installEventFilter(this);
    addAccessibleItems(view, this);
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
    const bool merged = addToSummary(x, y);

    if (!drawing()) {
        m_stale = true;
        return;
    }
    if (m_stale || merged || !exact()) {
        // Columns change in place: one replace redraws once.
        redrawAll();
        return;
    }
    m_series->append(x, y);
    updateRanges();
    updateMarks();
}

// Into the last bucket, or a new one; true when the buckets were merged.
bool MoneySeries::addToSummary(double x, double y) {
    if (!m_buckets.empty() && m_fill < m_width) {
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
        return false;
    }
    bool merged = false;
    if (qsizetype(m_buckets.size()) == BucketBudget) {
        mergePairs();
        merged = true;
    }
    m_buckets.push_back({y, y, x, x});
    m_fill = 1;
    return merged;
}

// The summary of n points depends on n alone for its shape (the bucket width
// is the least power of two with n <= BucketBudget * width), so taking the
// last point off gives what the game without it would have given: the last
// bucket is worked out again from its points, or dropped, and in the rare case
// the width halves, the whole summary is made again.
void MoneySeries::removeLast() {
    if (m_count == 0)
        return;
    if (m_count == 1) {
        clear();
        return;
    }
    const double lowBefore = m_minY, highBefore = m_maxY;
    --m_count;
    qsizetype width = 1;
    while (m_count > BucketBudget * width)
        width *= 2;
    if (width < m_width) {
        rebuildSummary();
    } else if (m_fill == 1) {
        m_buckets.pop_back();
        m_fill = m_width;
    } else {
        --m_fill;
        const qsizetype from = m_count - m_fill;
        const QPointF p = at(from);
        Bucket b{p.y(), p.y(), p.x(), p.x()};
        for (qsizetype i = from + 1; i < m_count; ++i) {
            const QPointF q = at(i);
            b.absorb({q.y(), q.y(), q.x(), q.x()});
        }
        m_buckets.back() = b;
    }
    rescan();
    // The range fits the balances anew when the lowest or highest went.
    m_refit = m_refit || m_minY != lowBefore || m_maxY != highBefore;
    if (!drawing()) {
        m_stale = true;
        return;
    }
    if (m_stale || !exact()) {
        redrawAll();
        return;
    }
    m_series->remove(int(m_series->count() - 1));
    updateRanges();
    updateMarks();
}

void MoneySeries::rebuildSummary() {
    m_buckets.clear();
    m_width = 1;
    m_fill = 0;
    for (qsizetype i = 0; i < m_count; ++i) {
        const QPointF p = at(i);
        addToSummary(p.x(), p.y());
    }
}

void MoneySeries::rescan() {
    m_minY = m_buckets.front().low;
    m_maxY = m_buckets.front().high;
    for (const Bucket& b : m_buckets) {
        m_minY = std::min(m_minY, b.low);
        m_maxY = std::max(m_maxY, b.high);
    }
    m_first = at(0);
    m_last = at(m_count - 1);
    m_maxX = m_last.x();
}

void MoneySeries::showAll() {
    clear();
    m_count = qsizetype(m_game.moneyCount());
    if (m_count == 0)
        return;
    rebuildSummary();
    rescan();
    m_refit = true;
    if (!drawing()) {
        m_stale = true;
        return;
    }
    redrawAll();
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
    m_series->replace(summaryPoints());
    updateRanges();
    m_stale = false;
    updateMarks();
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

QString MoneySeries::pointText(qsizetype turn) const {
    return u"Turn %1: %2"_s.arg(turn).arg(formatBalance(at(turn - 1).y(), QLocale()));
}

// Anywhere on the line: the turn nearest the mouse, with its balance.
void MoneySeries::showPointText(const QPointF& at, bool hovering) {
    if (!hovering || m_count == 0) {
        QToolTip::hideText();
        return;
    }
    const auto turn = std::clamp<qsizetype>(qRound64(at.x()), 1, m_count);
    QToolTip::showText(QCursor::pos(), pointText(turn), m_view);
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
    else
        placeMarks();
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
    if (m_count > 0 && m_minY > m_axisY->min() && m_maxY < m_axisY->max()) {
        // Every balance inside the rounded range already. After the lowest or
        // highest went, the range fits anew only once it is far wider than the
        // balances need: each change lays out the axis's labels again.
        const double span = std::max(1.0, m_maxY - m_minY);
        if (!m_refit || m_axisY->max() - m_axisY->min() <= RefitWidth * span) {
            m_refit = false;
            return;
        }
    }
    m_refit = false;
    const double pad = std::max(1.0, (m_maxY - m_minY) * 0.1);
    m_axisY->setRange(m_minY - pad, m_maxY + pad);
    m_axisY->applyNiceNumbers();
    // Whole amounts once the ticks are whole, grouped as the locale groups them.
    const double tick = (m_axisY->max() - m_axisY->min()) / std::max(1, m_axisY->tickCount() - 1);
    const QString format = tick >= 1 ? u"%.0f"_s : u"%.2f"_s;
    if (m_axisY->labelFormat() != format)
        m_axisY->setLabelFormat(format);
}

// Markers stand apart while each point has MarkerSpacing pixels of the plot's
// width (the x axis spans the turns plus one).
bool MoneySeries::markersShown() const {
    const qreal width = m_view->chart()->plotArea().width();
    return qreal(m_count + 1) * MarkerSpacing <= std::max<qreal>(width, MarkerSpacing);
}

void MoneySeries::updateMarks() {
    const bool markers = markersShown();
    if (m_series->pointsVisible() != markers)
        m_series->setPointsVisible(markers);
    placeMarks();
}

// From the newest point back, a mark on every point whose box keeps MarkGap
// from the box placed last; the drawn points run in turn order, so the boxes
// go leftwards and the newest is always marked.
void MoneySeries::placeMarks() {
    m_marked.clear();
    std::size_t used = 0;
    QChart* chart = m_view->chart();
    if (drawing() && m_series->count() > 0) {
        const QRectF plot = chart->plotArea();
        const qreal chartWidth = chart->size().width();
        const QLocale locale;
        if (m_markItems.empty())
            m_markItems.push_back(new MoneyMark(chart));
        const QFont& font = m_markItems.front()->font();
        const qreal height = m_markItems.front()->boxHeight();
        const qreal narrowest = MoneyMark::boxWidth(font, formatBalance(0, locale));
        qreal limit = std::numeric_limits<qreal>::max(); // left edge of the last box
        for (qsizetype i = m_series->count() - 1; i >= 0 && used < MaxMarks; --i) {
            const QPointF value = m_series->at(i);
            const QPointF pos = chart->mapToPosition(value, m_series);
            if (pos.x() < plot.left() - 1)
                break;
            if (used > 0 && pos.x() - narrowest / 2 + narrowest + MarkGap > limit)
                continue;
            const QString text = formatBalance(value.y(), locale);
            const qreal width = MoneyMark::boxWidth(font, text);
            const qreal left = std::clamp(pos.x() - width / 2, 0.0, chartWidth - width - 3);
            if (used > 0 && left + width + MarkGap > limit)
                continue;
            if (used == m_markItems.size())
                m_markItems.push_back(new MoneyMark(chart));
            MoneyMark* mark = m_markItems[used++];
            const bool below = pos.y() - MoneyMark::Arrow - height < plot.top();
            mark->set(text, left + width / 2 - pos.x(), below);
            mark->setPos(pos);
            mark->show();
            m_marked.push_back(value);
            limit = left;
        }
    }
    for (std::size_t k = used; k < m_markItems.size(); ++k)
        m_markItems[k]->hide();
    accessibleItemsChanged(m_view);
}

QString MoneySeries::markText(int i) const {
    return m_markItems[std::size_t(i)]->text();
}

QRectF MoneySeries::markBox(int i) const {
    const MoneyMark* mark = m_markItems[std::size_t(i)];
    return mark->boxRect().translated(mark->pos());
}

QString MoneySeries::itemText(int i) const {
    const QPointF p = m_marked[std::size_t(i)];
    return u"Turn %1: %2"_s.arg(qRound64(p.x())).arg(markText(i));
}

QRect MoneySeries::itemRect(int i) const {
    const MoneyMark* mark = m_markItems[std::size_t(i)];
    const QRectF r = mark->boxRect().united(QRectF(-MoneyMark::Radius, -MoneyMark::Radius,
                                                  2 * MoneyMark::Radius, 2 * MoneyMark::Radius));
    return m_view->mapFromScene(mark->mapToScene(r)).boundingRect();
}

} // namespace vq
