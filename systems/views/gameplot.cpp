/*
 * Draws the game's balance, the system's balance and the band the house edge expects, all from
 * SystemReplay's buckets, and describes where they end for screen readers. The system's line and
 * the band sit on the game's first balance, moneyAt(0), so all three start together, and results
 * in units become money through m_unit. The description is built only in refresh, so refresh must
 * run whenever the replay or the unit changes; paintEvent reads the replay afresh each time. Each
 * bucket adds at most three points to a line.
 */
#include "systems/views/gameplot.h"

#include "systems/systemreplay.h"
#include "text/figuretext.h"
#include "tracking/game.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// Screen readers meet the plot as a picture, with its name and description.
QAccessibleInterface* accessiblePlot(const QString& className, QObject* object) {
    // The same factory as the distribution plot's, matched on this class's name instead.
    if (className == u"vq::GamePlot"_s && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}
const QColor MoneyColour(0x80, 0x80, 0x80);
const QColor SystemColour(0x1F, 0x4E, 0x9A);
const QColor BandColour(0x1F, 0x4E, 0x9A, 40);
} // namespace

GamePlot::GamePlot(const Game& game, const SystemReplay& replay, QWidget* parent)
    : QWidget(parent), m_game(game), m_replay(replay) {
    // Installed once, on the first construction.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(accessiblePlot);
        return true;
    }();
    setObjectName(u"GamePlot"_s);
    setAccessibleName(u"This game with the system"_s);
    refresh();
}

void GamePlot::setUnit(double unit) {
    // The money in the description and the drawing depends on the unit, so both are redone.
    m_unit = unit;
    refresh();
}

void GamePlot::refresh() {
    const QLocale locale;
    // With no spins there is no balance to read, so a fixed text stands instead.
    if (m_replay.spins() == 0) {
        setAccessibleDescription(u"No spins yet."_s);
    } else {
        const double anchor = m_game.moneyAt(0);
        const SystemReplay::Totals& t = m_replay.now().totals;
        const double expected = m_replay.expectedResult(t);
        setAccessibleDescription(
            u"After %1: the game's balance %2; the system's %3; the house edge expects "
            "%4, within %5 to %6 (two standard deviations)."_s.arg(
                spinCountText(m_replay.spins(), locale),
                moneyText(m_game.moneyAt(m_game.moneyCount() - 1), locale),
                moneyText(anchor + double(t.result) * m_unit, locale),
                moneyText(anchor + expected * m_unit, locale),
                moneyText(anchor + (expected - m_replay.band(t)) * m_unit, locale),
                moneyText(anchor + (expected + m_replay.band(t)) * m_unit, locale)));
    }
    update();
}

void GamePlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const auto& buckets = m_replay.buckets();
    if (buckets.empty()) {
        p.setPen(palette().text().color());
        p.drawText(rect(), Qt::AlignCenter, u"No spins yet"_s);
        return;
    }
    const double anchor = m_game.moneyAt(0);
    const auto system = [&](double result) { return anchor + result * m_unit; };
    const auto mean = [&](const SystemReplay::Totals& t) {
        return anchor + m_replay.expectedResult(t) * m_unit;
    };
    // The range starts at the anchor so the start always shows, then widens to every bucket's
    // extremes and both edges of its band.
    double low = anchor, high = anchor;
    for (const SystemReplay::Bucket& b : buckets) {
        const double band = m_replay.band(b.end) * m_unit;
        low = std::min({low, b.moneyLow, system(double(b.resultLow)), mean(b.end) - band});
        high = std::max({high, b.moneyHigh, system(double(b.resultHigh)), mean(b.end) + band});
    }
    // Flat data would give a zero range and a division by zero in at(); the range is widened to
    // one unit of money instead.
    if (high - low < 1e-9)
        high = low + 1;
    const QFontMetrics fm(font());
    const QRectF area = QRectF(rect()).adjusted(6, fm.height() + 6, -6, -fm.height() - 6);
    const double spins = double(m_replay.spins());
    const auto at = [&](double spin, double money) {
        // Spin 0 sits at the left edge and the last spin at the right; with a single spin there is
        // no span, so it is centred.
        return QPointF(area.left() + (spins > 1 ? spin / (spins - 1) : 0.5) * area.width(),
                       area.bottom() - (money - low) / (high - low) * area.height());
    };

    // The band, from the first spin to each bucket's last.
    QPolygonF upper, lower;
    // The band starts as a single point at the anchor, where nothing has yet been staked.
    upper << at(0, anchor);
    lower << at(0, anchor);
    for (const SystemReplay::Bucket& b : buckets) {
        // Each bucket adds points at its last spin, from the totals after that spin.
        const double x = double(b.first + b.count - 1), band = m_replay.band(b.end) * m_unit;
        upper << at(x, mean(b.end) + band);
        lower << at(x, mean(b.end) - band);
    }
    QPolygonF band = upper;
    // Walking the lower edge backwards closes the outline: upper left to right, then lower right
    // to left.
    for (auto it = lower.rbegin(); it != lower.rend(); ++it)
        band << *it;
    p.setPen(Qt::NoPen);
    p.setBrush(BandColour);
    p.drawPolygon(band);
    QPolygonF middle;
    // The dashed line through the band's middle is the expected balance alone.
    middle << at(0, anchor);
    for (const SystemReplay::Bucket& b : buckets)
        middle << at(double(b.first + b.count - 1), mean(b.end));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(SystemColour, 1, Qt::DashLine));
    p.drawPolyline(middle);

    // The lines through each bucket's low and high in the order they came.
    const auto line = [&](auto lowOf, auto lowAt, auto highOf, auto highAt, auto endOf) {
        // Per bucket, the low and the high are added in the order they fell, then the end at the
        // bucket's last spin; a high at spin 12 and a low at spin 40 draw high, then low, then
        // end.
        QPolygonF l;
        for (const SystemReplay::Bucket& b : buckets) {
            // When the low and high fell on the same spin, the low comes first.
            const bool lowFirst = lowAt(b) <= highAt(b);
            l << at(double(lowFirst ? lowAt(b) : highAt(b)), lowFirst ? lowOf(b) : highOf(b));
            l << at(double(lowFirst ? highAt(b) : lowAt(b)), lowFirst ? highOf(b) : lowOf(b));
            l << at(double(b.first + b.count - 1), endOf(b));
        }
        return l;
    };
    p.setPen(QPen(MoneyColour, 1.5));
    p.drawPolyline(
        line([](const auto& b) { return b.moneyLow; }, [](const auto& b) { return b.moneyLowAt; },
             [](const auto& b) { return b.moneyHigh; }, [](const auto& b) { return b.moneyHighAt; },
             [](const auto& b) { return b.moneyEnd; }));
    p.setPen(QPen(SystemColour, 1.5));
    p.drawPolyline(line([&](const auto& b) { return system(double(b.resultLow)); },
                        [](const auto& b) { return b.resultLowAt; },
                        [&](const auto& b) { return system(double(b.resultHigh)); },
                        [](const auto& b) { return b.resultHighAt; },
                        [&](const auto& b) { return system(double(b.end.result)); }));

    const QLocale locale;
    p.setPen(palette().text().color());
    // The top and bottom of the vertical range, labelled in money.
    p.drawText(QRectF(6, 2, width() - 12, fm.height()), Qt::AlignLeft, moneyText(high, locale));
    p.drawText(QRectF(6, height() - fm.height() - 2, width() - 12, fm.height()), Qt::AlignLeft,
               moneyText(low, locale));
}

} // namespace vq
