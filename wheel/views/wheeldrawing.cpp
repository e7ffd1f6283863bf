#include "wheel/views/wheeldrawing.h"

#include "text/figuretext.h"
#include "wheel/wheelstats.h"

#include <QAccessibleWidget>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

constexpr int LegendHeight = 42;
// The shading's steps each side of "as expected": a deviation of less than
// half a step (1.25 % of the expected count) looks as expected.
constexpr int ShadeSteps = 40;
// Above this many pockets changing shade, the shading is painted whole.
constexpr int CellsPaintedAlone = 6;

const QColor Green(0x1E, 0x8A, 0x3C);
const QColor Red(0xC0, 0x00, 0x00);
const QColor Black(0x11, 0x11, 0x11);
const QColor Gold(0xD4, 0xAF, 0x37);
const QColor Mark(0xFF, 0xD2, 0x00);
// As expected, fewer, more: a blue and an orange that no common colour
// blindness confuses, either side of a pale neutral.
const QColor Pale(0xF6, 0xF1, 0xE2);
const QColor Fewer(0x1F, 0x5F, 0xA8);
const QColor More(0xC8, 0x5A, 0x0C);
const QColor Wood(0x5A, 0x3A, 0x1A);
const QColor TrackColour(0xE9, 0xDC, 0xC0);
const QColor CellLine(0xBB, 0xB4, 0xA0);

QColor pocketColour(Wheel wheel, int n) {
    switch (wheel.colour(n)) {
    case PocketColour::Red:
        return Red;
    case PocketColour::Black:
        return Black;
    case PocketColour::Green:
        break;
    }
    return Green;
}

// The shade of `hits` against the `expected` count of a fair wheel (the
// spins over the pockets): pale as expected, the full blue at none, the full orange at
// twice as many or more, in ShadeSteps steps each side. So the shading
// measures how far each pocket is from a fair share, not how the pockets
// rank: at 1,000,000 spins counts of 26,616 to 27,277 (±2.5 %) are all
// near pale.
QRgb shadeOf(std::int64_t hits, double expected) {
    double t = expected > 0 ? (double(hits) - expected) / expected : 0.0;
    t = std::round(std::clamp(t, -1.0, 1.0) * ShadeSteps) / ShadeSteps;
    const QColor& to = t < 0 ? Fewer : More;
    const double a = std::abs(t);
    auto mix = [a](int from, int to) { return int(from + (to - from) * a + 0.5); };
    return qRgb(mix(Pale.red(), to.red()), mix(Pale.green(), to.green()),
                mix(Pale.blue(), to.blue()));
}

// The expected count as the legend writes it: with a decimal while small.
QString expectedText(std::int64_t spins, int pockets, const QLocale& locale) {
    const double expected = double(spins) / pockets;
    return decimalText(expected, expected < 100 ? 1 : 0, locale);
}

// Clockwise from the top, as on screen (y down): the middle of pocket i is at
// 90 - i * step degrees in Qt's counter-clockwise angles.
double startAngle(int position, double step) {
    return 90.0 - (position - 0.5) * step;
}

QPointF onCircle(QPointF centre, double radius, double qtDegrees) {
    const double a = qDegreesToRadians(qtDegrees);
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

QRectF circle(QPointF centre, double radius) {
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

QRect around(const QRectF& r, int margin) {
    return r.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

// Screen readers meet the drawing as a picture, with its name and description.
QAccessibleInterface* accessibleDrawing(const QString& className, QObject* object) {
    if (className == u"vq::WheelDrawing"_s && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

WheelDrawing::WheelDrawing(const WheelStats& stats, QWidget* parent)
    : QWidget(parent), m_stats(stats), m_wheel(stats.wheel()) {
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(accessibleDrawing);
        return true;
    }();
    setObjectName(u"WheelDrawing"_s);
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh();
}

WheelDrawing::Rings WheelDrawing::rings() const {
    const double size = std::min(width(), height() - LegendHeight);
    Rings r;
    r.centre = QPointF(width() / 2.0, size / 2.0);
    r.rim = size / 2.0 - 2;
    r.track = r.rim - 0.07 * size;
    r.pockets = r.track - 0.095 * size;
    r.heat = r.pockets - 0.08 * size;
    r.hub = r.heat - 3;
    r.disc = r.hub * 0.55;
    r.ball = (r.rim - r.track) * 0.32;
    return r;
}

double WheelDrawing::step() const {
    return 360.0 / m_stats.wheel().pocketCount();
}

QRect WheelDrawing::legendRect() const {
    return QRect(8, height() - LegendHeight + 2, width() - 16, LegendHeight - 4);
}

QPainterPath WheelDrawing::band(double outer, double inner, int first, int last) const {
    const Rings r = rings();
    const int pockets = m_stats.wheel().pocketCount();
    const int count = (last - first + pockets) % pockets + 1;
    const double start = startAngle(first, step());
    const double sweep = -count * step();
    QPainterPath path;
    path.moveTo(onCircle(r.centre, outer, start));
    path.arcTo(circle(r.centre, outer), start, sweep);
    path.arcTo(circle(r.centre, inner), start + sweep, -sweep);
    path.closeSubpath();
    return path;
}

QRectF WheelDrawing::ballRect(int position) const {
    const Rings r = rings();
    return circle(onCircle(r.centre, r.track + r.ball + 1, 90.0 - position * step()), r.ball);
}

// The outlines are filled rather than stroked at every paint: stroking arcs
// costs more than filling what the stroke leaves.
const QPainterPath& WheelDrawing::markOutline(int position) {
    QPainterPath& outline = m_markOutlines[std::size_t(position)];
    if (outline.isEmpty()) {
        const Rings r = rings();
        const int pockets = m_stats.wheel().pocketCount();
        QPainterPathStroker stroker;
        stroker.setWidth(3.0);
        stroker.setJoinStyle(Qt::RoundJoin);
        stroker.setCapStyle(Qt::RoundCap);
        outline =
            stroker.createStroke(band(r.track, r.heat, (position + pockets - 2) % pockets,
                                      (position + 2) % pockets));
    }
    return outline;
}

const QPainterPath& WheelDrawing::lastOutline(int position) {
    QPainterPath& outline = m_lastOutlines[std::size_t(position)];
    if (outline.isEmpty()) {
        const Rings r = rings();
        QPainterPathStroker stroker;
        stroker.setWidth(2.0);
        outline = stroker.createStroke(band(r.track, r.heat, position, position));
    }
    return outline;
}

QRect WheelDrawing::marksRect(int position) {
    return around(markOutline(position).boundingRect().united(ballRect(position)), 2);
}

void WheelDrawing::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void WheelDrawing::layOut() {
    m_wheel = m_stats.wheel();
    const Rings r = rings();
    for (int i = 0; i < m_stats.wheel().pocketCount(); ++i) {
        m_cells[std::size_t(i)] = band(r.pockets, r.heat, i, i);
        m_cellRects[std::size_t(i)] = around(m_cells[std::size_t(i)].boundingRect(), 1);
    }
    m_markOutlines.fill(QPainterPath());
    m_lastOutlines.fill(QPainterPath());
    m_hubNumbers.fill(QStaticText());
    m_face = QPixmap();
    m_layer = QPixmap();
}

// Everything that no spin changes: rim, ball track, pockets, numbers, hub.
void WheelDrawing::paintFace() {
    const qreal dpr = devicePixelRatioF();
    m_face = QPixmap(size() * dpr);
    m_face.setDevicePixelRatio(dpr);
    m_face.fill(palette().color(QPalette::Window));
    QPainter p(&m_face);
    p.setRenderHint(QPainter::Antialiasing);
    const Rings r = rings();

    QRadialGradient wood(r.centre, r.rim);
    wood.setColorAt(0.85, QColor(0x8A, 0x5A, 0x2B));
    wood.setColorAt(1.0, QColor(0x4A, 0x2C, 0x12));
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawEllipse(r.centre, r.rim, r.rim);
    const double trackEdge = r.rim - 0.2 * (r.rim - r.track); // a wooden lip outside it
    p.setBrush(TrackColour);
    p.drawEllipse(r.centre, trackEdge, trackEdge);

    QFont numbers = font();
    numbers.setPixelSize(std::max(8, int((r.track - r.pockets) * 0.45)));
    numbers.setBold(true);
    p.setFont(numbers);
    const double textRadius = (r.track + r.pockets) / 2;
    const Wheel wheel = m_stats.wheel();
    for (int i = 0; i < wheel.pocketCount(); ++i) {
        const int n = wheel.pocketAt(i);
        p.setPen(QPen(Gold, 1));
        p.setBrush(pocketColour(wheel, n));
        p.drawPath(band(r.track, r.pockets, i, i));
        p.setPen(Qt::white);
        const QPointF at = onCircle(r.centre, textRadius, 90.0 - i * step());
        p.drawText(QRectF(at.x() - 12, at.y() - 8, 24, 16), Qt::AlignCenter, wheel.name(n));
    }

    p.setPen(QPen(Gold, 1.5));
    p.setBrush(Wood);
    p.drawEllipse(r.centre, r.hub, r.hub);
    QFont small = font();
    small.setPixelSize(std::max(9, int(r.disc * 0.22)));
    p.setFont(small);
    p.setPen(TrackColour);
    const double gap = (r.hub - r.disc) / 2;
    p.drawText(QRectF(r.centre.x() - r.disc, r.centre.y() - r.disc - gap - 8, 2 * r.disc, 16),
               Qt::AlignCenter, u"last number"_s);
}

void WheelDrawing::paintCells(QPainter& p, const QRect& area) {
    p.setPen(QPen(CellLine, 0.6));
    for (int i = 0; i < m_stats.wheel().pocketCount(); ++i)
        if (m_cellRects[std::size_t(i)].intersects(area)) {
            p.setBrush(QColor(m_shades[std::size_t(i)]));
            p.drawPath(m_cells[std::size_t(i)]);
        }
}

// The face with the shading and the legend.
void WheelDrawing::paintLayer() {
    if (m_face.isNull())
        paintFace();
    m_layer = m_face.copy();
    QPainter p(&m_layer);
    p.setRenderHint(QPainter::Antialiasing);
    paintCells(p, rect());
    paintLegend(p);
}

// Exactly what paintLayer() paints there: the face first, then whatever
// reaches into the area, so that painting over a part leaves no trace of
// what it showed before.
void WheelDrawing::paintLayerArea(const QRect& area, bool legend) {
    QPainter p(&m_layer);
    p.setClipRect(area);
    p.drawPixmap(0, 0, m_face);
    p.setRenderHint(QPainter::Antialiasing);
    paintCells(p, area);
    if (legend)
        paintLegend(p);
}

// "Hits against the expected 27,027 a pocket", and under it the scale:
// none (blue), as expected (pale, the mark in the middle), twice (orange).
void WheelDrawing::paintLegend(QPainter& p) {
    const QRectF area = legendRect();
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF fm(font());
    const double line = fm.height();
    p.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignCenter,
               u"Hits against the expected %1 a pocket"_s.arg(m_expected));
    const QRectF scale(area.left(), area.top() + line + 2, area.width(),
                       area.height() - line - 2);
    const QString none = u"none"_s, twice = u"twice"_s;
    const double left = fm.horizontalAdvance(none) + 6;
    const double right = fm.horizontalAdvance(twice) + 6;
    p.drawText(scale, Qt::AlignLeft | Qt::AlignVCenter, none);
    p.drawText(scale, Qt::AlignRight | Qt::AlignVCenter, twice);
    const QRectF bar(scale.left() + left, scale.center().y() - 5, scale.width() - left - right,
                     10);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, Fewer);
    g.setColorAt(0.5, Pale);
    g.setColorAt(1, More);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 0.8));
    p.setBrush(g);
    p.drawRect(bar);
    p.drawLine(QPointF(bar.center().x(), bar.top() - 2), QPointF(bar.center().x(), bar.bottom() + 2));
}

void WheelDrawing::paintEvent(QPaintEvent*) {
    if (m_layer.isNull() || m_layer.deviceIndependentSize() != QSizeF(size()))
        paintLayer();
    QPainter p(this);
    p.drawPixmap(0, 0, m_layer);
    p.setRenderHint(QPainter::Antialiasing);
    const Rings r = rings();
    if (m_last < 0) {
        QFont f = font();
        f.setPixelSize(int(r.disc * 0.45));
        p.setFont(f);
        p.setPen(TrackColour);
        p.drawText(circle(r.centre, r.disc * 1.6), Qt::AlignCenter, u"No spin yet"_s);
        return;
    }
    // The last number in its pocket's colour.
    p.setPen(QPen(Gold, 1));
    p.setBrush(pocketColour(m_stats.wheel(), m_last));
    p.drawEllipse(r.centre, r.disc, r.disc);
    QFont big = font();
    big.setPixelSize(int(r.disc * 0.95));
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    QStaticText& number = m_hubNumbers[std::size_t(m_last)];
    if (number.text().isEmpty()) {
        number.setText(m_stats.wheel().name(m_last));
        number.prepare(QTransform(), big);
    }
    p.drawStaticText(r.centre - QPointF(number.size().width(), number.size().height()) / 2, number);

    // The last number and two neighbours each side, and the ball.
    const int at = m_stats.wheel().position(m_last);
    p.setPen(Qt::NoPen);
    p.setBrush(Mark);
    p.drawPath(markOutline(at));
    p.setBrush(Qt::white);
    p.drawPath(lastOutline(at));
    const QRectF ball = ballRect(at);
    QRadialGradient shine(ball.center() - QPointF(r.ball / 3, r.ball / 3), r.ball * 1.4);
    shine.setColorAt(0, Qt::white);
    shine.setColorAt(1, QColor(0xB0, 0xB0, 0xB0));
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.8));
    p.setBrush(shine);
    p.drawEllipse(ball);
}

QRgb WheelDrawing::shade(int number) const {
    return m_shades[std::size_t(m_stats.wheel().position(number))];
}

void WheelDrawing::refresh() {
    const QLocale locale;
    const Wheel wheel = m_stats.wheel();
    if (wheel.kind() != m_wheel.kind()) {
        // Another wheel: its pockets, order and names all over again.
        layOut();
        m_last = -1;
        m_shades.fill(0);
    }
    const int pockets = wheel.pocketCount();
    const int last = m_stats.lastNumber();
    std::int64_t fewest = m_stats.hits(0), most = fewest;
    for (int n = 1; n < pockets; ++n) {
        fewest = std::min(fewest, m_stats.hits(n));
        most = std::max(most, m_stats.hits(n));
    }
    const double expected = double(m_stats.spins()) / pockets;
    std::array<QRgb, Wheel::MaxPockets> shades{};
    for (int i = 0; i < pockets; ++i)
        shades[std::size_t(i)] = shadeOf(m_stats.hits(wheel.pocketAt(i)), expected);
    const QString expectedNow = expectedText(m_stats.spins(), pockets, locale);

    // What changed, painted into the layer at once; then only that is repainted.
    QRegion changed;
    const bool layered = !m_layer.isNull() && m_layer.deviceIndependentSize() == QSizeF(size());
    const bool legend = expectedNow != m_expected;
    int cells = 0;
    for (int i = 0; i < m_stats.wheel().pocketCount(); ++i)
        cells += shades[std::size_t(i)] != m_shades[std::size_t(i)];
    if (layered && (m_last != last || cells > 0 || legend)) {
        // The last number's disc; the whole hub when it says there is none.
        const Rings r = rings();
        changed += around(circle(r.centre, m_last < 0 || last < 0 ? r.hub : r.disc), 2);
        if (m_last >= 0)
            changed += marksRect(wheel.position(m_last));
        if (last >= 0)
            changed += marksRect(wheel.position(last));
    }
    m_last = last;
    m_fewest = fewest;
    m_most = most;
    m_expected = expectedNow;
    if (layered && cells > CellsPaintedAlone) {
        m_shades = shades;
        m_layer = QPixmap(); // the next paint makes it again
        update();
    } else if (layered) {
        for (int i = 0; i < m_stats.wheel().pocketCount(); ++i)
            if (shades[std::size_t(i)] != m_shades[std::size_t(i)]) {
                m_shades[std::size_t(i)] = shades[std::size_t(i)];
                paintLayerArea(m_cellRects[std::size_t(i)], false);
                changed += m_cellRects[std::size_t(i)];
            }
        if (legend) {
            // With room for glyphs that reach past the legend's edges.
            const QRect legendArea = legendRect().adjusted(-6, -3, 6, 3);
            paintLayerArea(legendArea, true);
            changed += legendArea;
        }
        update(changed);
    } else {
        m_shades = shades;
        update();
    }

    const QString legendText =
        m_stats.spins() == 0
            ? u"Inner ring: each pocket's hits against the expected count; no spin yet."_s
            : u"Inner ring: each pocket's hits against the expected %1 (the spins / %2): blue "
              "for fewer, orange for more, the full colour at none and at twice as many. "
              "Fewest hits %3, most %4."_s.arg(m_expected, QString::number(pockets),
                                              countText(m_fewest, locale),
                                              countText(m_most, locale));
    if (m_last < 0) {
        setAccessibleName(u"Wheel, no spin yet"_s);
        setAccessibleDescription(legendText);
    } else {
        auto at = [&wheel, this](int steps) { return wheel.name(wheel.neighbour(m_last, steps)); };
        setAccessibleName(u"Wheel, last number %1, neighbours %2, %3 and %4, %5"_s.arg(
            wheel.name(m_last), at(-2), at(-1), at(1), at(2)));
        setAccessibleDescription(
            u"Last number %1; neighbours on the wheel: %2 and %3 before it, %4 and %5 after it. "_s
                .arg(wheel.name(m_last), at(-2), at(-1), at(1), at(2)) +
            legendText);
    }
}

} // namespace vq
