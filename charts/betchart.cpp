/*
 * Draws hits per wheel pocket as a stacked bar series of three colour sets: each pocket's count
 * sits in the set of its colour and is 0 in the other two, with a numbered Mark above each bar.
 * While the view is hidden or the chart is inactive, showHits() only sets the pocket's bit in
 * m_behind. catchUp() applies those bits on the view's Show event, on setActive(true) and before
 * any bar height is read. applyHits() rescales the y axis to the highest count and moves the
 * marks. itemCount(), itemText() and itemRect() describe each bar for accessibility.
 */
#include "charts/betchart.h"

#include "skin/fonts.h"
#include "text/figuretext.h"
#include "tracking/classification.h"
#include "tracking/game.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

// A bar's mark: a small box with the bar's number, above the bar, joined to
// its top by a short black line. The item's origin is the middle of the bar's top.
class BetChart::Mark : public QGraphicsItem {
public:
    Mark(const QString& text, QGraphicsItem* parent)
        : QGraphicsItem(parent), m_text(text), m_font(vq::tahoma(9)) {
        // Draws above sibling items that have a lower z value.
        setZValue(20);
        // The box is the text's width plus 2 px on each side and 12 px tall. Its bottom edge sits
        // Arrow px above the origin, so the line fills the gap down to the bar.
        const qreal w = QFontMetricsF(m_font).horizontalAdvance(m_text) + 4;
        m_box = QRectF(-w / 2, -(Arrow + 12), w, 12);
    }
    const QString& text() const { return m_text; }
    QRectF boundingRect() const override {
        // The box joined with the 2 px wide line, grown by 1 px for the pen.
        return m_box.united(QRectF(-1, -Arrow, 2, Arrow)).adjusted(-1, -1, 1, 1);
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        p->setPen(QPen(Qt::black, 1));
        p->drawLine(QPointF(0, 0), QPointF(0, -Arrow));
        p->setBrush(Qt::white);
        p->drawRect(m_box);
        p->setFont(m_font);
        p->drawText(m_box, Qt::AlignCenter, m_text);
    }

private:
    static constexpr qreal Arrow = 5;
    QString m_text;
    QFont m_font;
    QRectF m_box;
};

BetChart::BetChart(const vq::Game& game, QChart* chart, QWidget* view)
    : QObject(view), m_game(game), m_pockets(game.wheel().pocketCount()), m_chart(chart),
      m_view(view) {
    // Show events of the view reach catchUp() through eventFilter().
    m_view->installEventFilter(this);
    m_series = new QStackedBarSeries;
    m_series->setObjectName(u"Series3"_s);
    m_series->setName(u"Bet"_s);
    m_series->setBarWidth(0.7);
    // Three sets, one per colour: each number's bar lives in the set of its
    // colour and stands at 0 in the other two.
    QStringList numbers;
    for (int n = 0; n < m_pockets; ++n)
        numbers << m_game.wheel().name(n);
    auto makeSet = [this](const QString& name, const QColor& colour) {
        auto* set = new QBarSet(name);
        set->append(QList<qreal>(m_pockets, 0.0));
        // In bounding mode the gradient runs from white at a bar's top to the set's colour at its
        // bottom.
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, colour);
        set->setBrush(g);
        set->setPen(QPen(QColor(0x81, 0x81, 0x81), 1));
        m_series->append(set);
        return set;
    };
    // On a roulette wheel 1 is red and 2 is black, so these take the two colours. 0 falls to the
    // grey fallback.
    m_red = makeSet(u"Red"_s, colourOf(1));
    m_black = makeSet(u"Black"_s, colourOf(2));
    m_zero = makeSet(u"Zero"_s, colourOf(0));
    m_chart->addSeries(m_series);

    m_axisX = new QBarCategoryAxis;
    m_axisX->append(numbers);
    m_axisX->setLabelsVisible(false); // the marks read the numbers
    m_axisX->setGridLineVisible(false);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_series->attachAxis(m_axisX);
    m_axisY = new QValueAxis;
    m_axisY->setLabelFormat(u"%.0f"_s);
    m_axisY->setLabelsFont(vq::tahoma(9));
    m_axisY->setTickType(QValueAxis::TicksDynamic);
    m_axisY->setTickAnchor(0);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);
    m_series->attachAxis(m_axisY);

    for (int n = 0; n < m_pockets; ++n)
        m_marks[static_cast<std::size_t>(n)] = new Mark(m_game.wheel().name(n), m_chart);

    // Keeps the marks on their bars when the plot is resized or moved.
    QObject::connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeMarks(); });
    vq::addAccessibleItems(m_view, this);
    // If the view is not yet visible, this loop only marks every pocket as behind.
    for (int n = 0; n < m_pockets; ++n)
        showHits(n);
}

BetChart::~BetChart() = default;

// The pockets 0..36 are alike on every wheel: only the bars past them come or go.
void BetChart::showWheel() {
    const vq::Wheel wheel = m_game.wheel();
    const int pockets = wheel.pocketCount();
    if (pockets != m_pockets) {
        for (QBarSet* set : {m_red, m_black, m_zero}) {
            // The sets grow or shrink at the tail, so the pockets shared by both wheels keep their
            // values.
            if (pockets > m_pockets)
                set->append(QList<qreal>(pockets - m_pockets, 0.0));
            else
                set->remove(pockets, m_pockets - pockets);
        }
        for (int n = pockets; n < m_pockets; ++n) {
            delete m_marks[static_cast<std::size_t>(n)];
            m_marks[static_cast<std::size_t>(n)] = nullptr;
        }
        for (int n = m_pockets; n < pockets; ++n) {
            auto* mark = new Mark(wheel.name(n), m_chart);
            mark->setVisible(isActive());
            m_marks[static_cast<std::size_t>(n)] = mark;
        }
        QStringList numbers;
        for (int n = 0; n < pockets; ++n)
            numbers << wheel.name(n);
        m_axisX->clear();
        m_axisX->append(numbers);
        m_pockets = pockets;
        // Bits past the new count would be stale. The loop below sets again any pocket that is
        // still behind.
        m_behind.reset();
        m_axisMax = 0; // the marks stand anew on the narrower or wider bars
    }
    for (int n = 0; n < m_pockets; ++n)
        showHits(n);
}

QColor BetChart::colourOf(int number) {
    // Numbers in neither list, such as 0, are grey. This matches setOf(), which puts them in the
    // zero set.
    if (vq::RedNumbers.contains(number))
        return QColor(0xFF, 0x00, 0x00);
    if (vq::BlackNumbers.contains(number))
        return QColor(0x00, 0x00, 0x00);
    return QColor(0x80, 0x80, 0x80);
}

QBarSet* BetChart::setOf(int number) const {
    return vq::RedNumbers.contains(number)     ? m_red
           : vq::BlackNumbers.contains(number) ? m_black
                                               : m_zero;
}

void BetChart::showHits(int number) {
    // Qt Charts lays out the bars again at every value, drawn or not: bars
    // not on screen only note the numbers they are behind on.
    if (!m_view->isVisible() || !isActive()) {
        m_behind.set(static_cast<std::size_t>(number));
        return;
    }
    applyHits(number);
}

void BetChart::catchUp() const {
    if (m_behind.none())
        return;
    // barHeight() is const, so the update goes through const_cast.
    auto* self = const_cast<BetChart*>(this);
    // The bits are copied and cleared first. applyHits() reaches barHeight(), which calls
    // catchUp() again, and that inner call then finds nothing to do.
    const auto behind = m_behind;
    self->m_behind.reset();
    for (int n = 0; n < m_pockets; ++n)
        if (behind.test(static_cast<std::size_t>(n)))
            self->applyHits(n);
}

bool BetChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::Show)
        catchUp();
    // The event is never consumed: the base filter lets it through.
    return QObject::eventFilter(watched, event);
}

void BetChart::applyHits(int number) {
    const std::int64_t hits = m_game.hits(number);
    setOf(number)->replace(number, static_cast<qreal>(hits));
    // The axis runs in whole steps with room above the highest bar for its
    // mark; it changes only when the highest count does (a spin taken back
    // may lower it).
    std::int64_t highest = 0;
    for (int n = 0; n < m_pockets; ++n)
        highest = std::max(highest, m_game.hits(n));
    // A zero m_axisMax, as showWheel() leaves it, forces a rescale.
    if (highest != m_highest || m_axisMax == 0) {
        m_highest = highest;
        // The step is a fifth of the highest count, rounded up, and at least 1. The maximum is
        // 1.25 times the count, rounded up to a whole step, and at least 5. Highest 12: step 3,
        // maximum 15. Highest 7: step 2, maximum ceil(8.75 / 2) × 2 = 10. Highest 0: step 1,
        // maximum 5.
        const double step = std::max(1.0, std::ceil(static_cast<double>(m_highest) / 5));
        const double axisMax =
            std::max(5.0, std::ceil(static_cast<double>(m_highest) * 1.25 / step) * step);
        if (axisMax != m_axisMax) {
            m_axisMax = axisMax;
            m_axisY->setTickInterval(step);
            m_axisY->setRange(0, m_axisMax);
            // A new range moves every bar's top, so all the marks are placed again, this one
            // included. The return skips placing it twice.
            placeMarks();
            vq::accessibleItemsChanged(m_view);
            return;
        }
    }
    placeMark(number);
    vq::accessibleItemsChanged(m_view);
}

void BetChart::setActive(bool active) {
    // isActive() reads the series' visibility, so hiding the series is what makes the chart
    // inactive.
    m_series->setVisible(active);
    m_axisX->setVisible(active);
    m_axisY->setVisible(active);
    for (int n = 0; n < m_pockets; ++n)
        m_marks[static_cast<std::size_t>(n)]->setVisible(active);
    // Behind bars are applied only while the view shows. Otherwise the Show event applies them
    // later.
    if (active && m_view->isVisible())
        catchUp();
}

bool BetChart::isActive() const {
    return m_series->isVisible();
}

double BetChart::barHeight(int number) const {
    catchUp();
    // Bars that are behind are brought up to date first, so the height read is current.
    return setOf(number)->at(number);
}

QColor BetChart::barColour(int number) const {
    const QGradient* g = setOf(number)->brush().gradient();
    // With a gradient, the last stop holds the set's colour. Otherwise the plain set colour is
    // used.
    return g ? g->stops().constLast().second : setOf(number)->color();
}

QString BetChart::markText(int number) const {
    return m_marks[static_cast<std::size_t>(number)]->text();
}

bool BetChart::markVisible(int number) const {
    return m_marks[static_cast<std::size_t>(number)]->isVisible();
}

int BetChart::itemCount() const {
    return isActive() ? m_pockets : 0;
}

QString BetChart::itemText(int number) const {
    return markText(number) + u' ' + vq::countText(m_game.hits(number), QLocale());
}

QRect BetChart::itemRect(int number) const {
    const QRectF plot = m_chart->plotArea();
    // Each pocket gets an equal slot of the plot's width. The item is that slot at the plot's full
    // height, mapped from chart to scene to view coordinates.
    const qreal slot = plot.width() / m_pockets;
    const QRectF bar(plot.left() + number * slot, plot.top(), slot, plot.height());
    auto* view = static_cast<QGraphicsView*>(m_view);
    return view->mapFromScene(m_chart->mapToScene(bar)).boundingRect();
}

void BetChart::placeMark(int number) {
    const QRectF plot = m_chart->plotArea();
    // With no plot yet or no axis range, there is nowhere to place the mark, and the share below
    // would divide by zero.
    if (plot.isEmpty() || m_axisMax <= 0)
        return;
    const qreal slot = plot.width() / m_pockets;
    // The mark sits at the middle of its slot and the top of its bar: 6 hits on a 0–15 axis in a
    // 300 px plot stand 120 px above the bottom.
    const double share = barHeight(number) / m_axisMax;
    m_marks[static_cast<std::size_t>(number)]->setPos(plot.left() + (number + 0.5) * slot,
                                                      plot.bottom() - share * plot.height());
}

void BetChart::placeMarks() {
    for (int n = 0; n < m_pockets; ++n)
        placeMark(n);
}

} // namespace vq
