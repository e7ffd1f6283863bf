#include "charts/tallychart.h"

#include "skin/fonts.h"
#include "text/figuretext.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

constexpr qreal AxisLabelWidth = 62; // room left of the bars for "(column 1)"
constexpr qreal LegendWidth = 88;    // legend column at the right edge
constexpr qreal TitleHeight = 22;
constexpr qreal MarkGap = 5; // length of a mark's arrow

} // namespace

// A bar's percentage mark: a box with a square of the bar's colour and the
// percentage in bold, joined to the end of the bar by a short arrow line. The
// item's origin is the end of the bar, halfway up the bar.
class TallyMark : public QGraphicsItem {
public:
    TallyMark(const QColor& colour, const QColor& shadow, QGraphicsItem* parent)
        : QGraphicsItem(parent), m_colour(colour), m_shadow(shadow), m_font(tahoma(9, true)) {
        setZValue(20);
    }

    const QString& text() const { return m_text; }
    void setText(const QString& text) {
        if (text == m_text)
            return;
        prepareGeometryChange();
        m_text = text;
    }
    qreal boxWidth() const {
        return QFontMetricsF(m_font).horizontalAdvance(m_text) + SquareSize + 3 * Pad;
    }
    // The box starts dx right of the bar's end (left of it when dx < 0, where
    // the bar reaches the end of the plot).
    void setBoxOffset(qreal dx) {
        if (dx == m_dx)
            return;
        prepareGeometryChange();
        m_dx = dx;
    }

    QRectF boundingRect() const override {
        const QRectF box = boxRect();
        return box.united(QRectF(0, -1, 1, 2)).adjusted(-1, -1, 3, 3);
    }

    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QRectF box = boxRect();
        if (m_dx > 0) {
            p->setPen(QPen(Qt::black, 1));
            p->drawLine(QPointF(0, 0), QPointF(m_dx, 0));
        }
        p->fillRect(box.translated(2, 2), m_shadow);
        p->setPen(QPen(Qt::black, 1));
        p->setBrush(QColor(0xFF, 0xFF, 0xFF));
        p->drawRect(box);
        const QRectF square(box.left() + Pad, -SquareSize / 2, SquareSize, SquareSize);
        p->setBrush(m_colour);
        p->drawRect(square);
        p->setFont(m_font);
        p->drawText(QRectF(square.right() + Pad, box.top(), box.right() - square.right() - Pad,
                           box.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    static constexpr qreal SquareSize = 6;
    static constexpr qreal Pad = 3;
    static constexpr qreal BoxHeight = 13;

    QRectF boxRect() const { return QRectF(m_dx, -BoxHeight / 2, boxWidth(), BoxHeight); }

    QString m_text;
    QColor m_colour;
    QColor m_shadow;
    QFont m_font;
    qreal m_dx = MarkGap;
};

// The legend: one line per bar, top to bottom, a square of the bar's colour
// and the text "<tally> <label>".
class TallyLegend : public QGraphicsItem {
public:
    TallyLegend(const std::vector<BarSpec>& bars, QGraphicsItem* parent)
        : QGraphicsItem(parent), m_font(tahoma(9)) {
        setZValue(10);
        for (const BarSpec& b : bars)
            m_lines.push_back({b.colour, QString()});
    }
    const QString& text(int line) const { return m_lines[static_cast<std::size_t>(line)].text; }
    void setText(int line, const QString& text) {
        m_lines[static_cast<std::size_t>(line)].text = text;
        update();
    }
    void setWidth(qreal width) {
        prepareGeometryChange();
        m_width = width;
    }
    QRectF boundingRect() const override {
        return QRectF(0, 0, m_width, LineHeight * static_cast<qreal>(m_lines.size()));
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setFont(m_font);
        qreal y = 0;
        for (const Line& l : m_lines) {
            const QRectF square(1, y + (LineHeight - 8) / 2, 8, 8);
            p->fillRect(square, l.colour);
            p->setPen(Qt::black);
            p->drawRect(square);
            p->drawText(QRectF(13, y, m_width - 13, LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                        l.text);
            y += LineHeight;
        }
    }

private:
    static constexpr qreal LineHeight = 15;
    struct Line {
        QColor colour;
        QString text;
    };
    std::vector<Line> m_lines;
    QFont m_font;
    qreal m_width = 0;
};

TallyChart::TallyChart(const Game& game, ChartId id, const QString& title,
                       const QColor& backgroundEnd, std::vector<BarSpec> bars, QWidget* parent)
    : QChartView(parent), m_game(game), m_id(id), m_title(title), m_bars(std::move(bars)) {
    addAccessibleItems(this, this);
    auto* c = new QChart;
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, backgroundEnd);
    c->setBackgroundBrush(g);
    c->setBackgroundPen(Qt::NoPen);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins());
    c->layout()->setContentsMargins(0, 0, 0, 0);

    // The title stands at a fixed point, not centred; the chart's own title
    // stays empty so that it takes no room.
    m_titleItem = new QGraphicsSimpleTextItem(title, c);
    m_titleItem->setFont(tahoma(11, true));
    m_titleItem->setBrush(Qt::black);
    m_titleItem->setZValue(10);

    const int n = barCount();
    QStringList categories; // bottom first: the last bar is the lowest
    for (int b = n - 1; b >= 0; --b)
        categories << m_bars[static_cast<std::size_t>(b)].label;

    m_series = new QHorizontalStackedBarSeries;
    m_series->setBarWidth(0.6);
    const QColor shadow =
        (id == ChartId::BlackRed || id == ChartId::Columns || id == ChartId::Dozens)
            ? QColor(0x83, 0x83, 0x83)
            : QColor(0x82, 0x82, 0x82);
    for (int b = 0; b < n; ++b) {
        const BarSpec& bar = m_bars[static_cast<std::size_t>(b)];
        auto* set = new QBarSet(bar.label);
        set->append(QList<qreal>(n, 0.0));
        set->setColor(bar.colour);
        set->setBorderColor(bar.colour.darker(140));
        m_series->append(set);
        m_sets.push_back(set);
    }
    c->addSeries(m_series);

    m_axisY = new QBarCategoryAxis;
    m_axisY->append(categories);
    m_axisY->setLabelsVisible(false);
    m_axisY->setGridLineVisible(false);
    c->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisY);
    m_axisX = new QValueAxis;
    m_axisX->setLabelsVisible(false);
    m_axisX->setTickCount(5);
    m_axisX->setGridLineColor(QColor(0xC0, 0xC0, 0xC0));
    m_axisX->setRange(0, m_axisMax);
    c->addAxis(m_axisX, Qt::AlignBottom);
    m_series->attachAxis(m_axisX);

    // Legend, bar labels and marks are drawn by the chart itself, at fixed places.
    c->legend()->hide();
    m_legend = new TallyLegend(m_bars, c);
    for (const BarSpec& b : m_bars) {
        auto* label = new QGraphicsSimpleTextItem(b.label, c);
        label->setFont(tahoma(9));
        label->setZValue(10);
        m_barLabels.push_back(label);
    }
    for (int b = 0; b < n; ++b)
        m_marks.push_back(new TallyMark(m_bars[static_cast<std::size_t>(b)].colour, shadow, c));

    setChart(c);
    // A chart is only looked at: a click on it leaves the focus where the
    // player types, and Tab passes it by.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAccessibleName(title);
    showAll();
    layoutChart();
}

TallyChart::~TallyChart() = default;

void TallyChart::showAll() {
    for (int b = 0; b < barCount(); ++b)
        showTally(b);
}

void TallyChart::showTally(int bar) {
    // Qt Charts lays out a bar set again at every value, shown or not: a
    // hidden chart only notes that it is behind, and catches up with the
    // whole game when it shows or is read.
    if (!isVisible()) {
        m_tallyStale = true;
        return;
    }
    applyTally(bar);
}

void TallyChart::catchUp() const {
    if (!m_tallyStale)
        return;
    auto* self = const_cast<TallyChart*>(this);
    self->m_tallyStale = false;
    for (int b = 0; b < barCount(); ++b)
        self->applyTally(b);
}

void TallyChart::applyTally(int bar) {
    const auto b = static_cast<std::size_t>(bar);
    const std::int64_t t = m_game.tally(m_id, bar);
    m_sets[b]->replace(categoryOf(bar), static_cast<qreal>(t));
    m_legend->setText(bar, countText(t, QLocale()) + u" "_s + m_bars[b].label);

    std::int64_t longest = 0;
    for (int i = 0; i < barCount(); ++i)
        longest = std::max(longest, m_game.tally(m_id, i));
    // A little room after the longest bar for its mark: a quarter of it,
    // rounded up to two significant digits so that the axis, which Qt Charts
    // lays out again at every range change, moves only now and then.
    const double axisMax = roundedAxisMax(longest);
    if (axisMax != m_axisMax) {
        m_axisMax = axisMax;
        // Qt Charts lays out the axis labels again on every range change,
        // shown or not; a hidden chart takes its range when it shows.
        if (isVisible())
            m_axisX->setRange(0, m_axisMax);
        else
            m_rangeStale = true;
    }
    showMarks();
    accessibleItemsChanged(this);
    // Placing the marks measures their texts; a hidden chart places them when it shows.
    if (isVisible())
        placeMarks();
    else
        m_marksStale = true;
}

QString TallyChart::itemText(int bar) const {
    catchUp();
    return barLabel(bar) + u' ' + countText(m_game.tally(m_id, bar), QLocale()) + u' ' +
           m_marks[static_cast<std::size_t>(bar)]->text();
}

QRect TallyChart::itemRect(int bar) const {
    const qreal rowHeight = m_plot.height() / barCount();
    const QRectF row(0, m_plot.top() + bar * rowHeight, m_plot.right(), rowHeight);
    return mapFromScene(chart()->mapToScene(row)).boundingRect();
}

double TallyChart::roundedAxisMax(std::int64_t longest) {
    const double room = std::max(1.0, static_cast<double>(longest) * 1.25);
    const double unit = std::pow(10.0, std::floor(std::log10(room)) - 1);
    return unit < 1 ? room : std::ceil(room / unit) * unit;
}

double TallyChart::barValue(int bar) const {
    catchUp();
    return m_sets[static_cast<std::size_t>(bar)]->at(categoryOf(bar));
}

QString TallyChart::markText(int bar) const {
    catchUp();
    return m_marks[static_cast<std::size_t>(bar)]->text();
}

QString TallyChart::legendText(int bar) const {
    catchUp();
    return m_legend->text(bar);
}

void TallyChart::showMarks() {
    const std::int64_t total = m_game.chartTotal(m_id);
    const QLocale locale;
    for (int b = 0; b < barCount(); ++b)
        m_marks[static_cast<std::size_t>(b)]->setText(
            tallyMarkText(m_game.tally(m_id, b), total, locale));
}

QPointF TallyChart::markPosition(int bar) const {
    const double share = barValue(bar) / m_axisMax;
    const qreal rowHeight = m_plot.height() / barCount();
    return QPointF(m_plot.left() + share * m_plot.width(), m_plot.top() + (bar + 0.5) * rowHeight);
}

void TallyChart::placeMarks() {
    if (m_plot.isEmpty())
        return;
    for (int b = 0; b < barCount(); ++b) {
        TallyMark* mark = m_marks[static_cast<std::size_t>(b)];
        const QPointF end = markPosition(b);
        mark->setPos(end);
        // Keep the box inside the plot: at the longest bar it slides back over the bar.
        mark->setBoxOffset(std::min(MarkGap, m_plot.right() - mark->boxWidth() - end.x()));
        QGraphicsSimpleTextItem* label = m_barLabels[static_cast<std::size_t>(b)];
        const QRectF r = label->boundingRect();
        label->setPos(m_plot.left() - 4 - r.width(), end.y() - r.height() / 2);
    }
}

void TallyChart::layoutChart() {
    QChart* c = chart();
    const QSizeF size = c->size();
    if (size.width() <= AxisLabelWidth + LegendWidth || size.height() <= TitleHeight)
        return;
    // The title's point is counted from the outer edge of the chart control.
    m_titleItem->setPos(43 - frameWidth(), 6 - frameWidth());
    m_legend->setPos(size.width() - LegendWidth, 4);
    m_legend->setWidth(LegendWidth - 2);
    m_plot = QRectF(AxisLabelWidth, TitleHeight, size.width() - AxisLabelWidth - LegendWidth - 4,
                    size.height() - TitleHeight - 6);
    c->setPlotArea(m_plot);
    placeMarks();
}

void TallyChart::showEvent(QShowEvent* event) {
    catchUp();
    if (m_rangeStale) {
        m_rangeStale = false;
        m_axisX->setRange(0, m_axisMax);
    }
    if (m_marksStale) {
        m_marksStale = false;
        placeMarks();
    }
    QChartView::showEvent(event);
}

void TallyChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    layoutChart();
}

} // namespace vq
