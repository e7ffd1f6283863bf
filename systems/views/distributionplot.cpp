/*
 * Draws the figures' distribution of final bankrolls as at most MaxBars stacked bars, and gives
 * screen readers the same as text. showFigures groups the results into bars of equal width, sums
 * each ending's chance per bar and writes the accessible description. paintEvent draws only from
 * the bars and the scale that showFigures or clear left behind. Results stay in 1/resultScale
 * units and become money only for text, as bankroll + result × unit.
 */
#include "systems/views/distributionplot.h"

#include "text/figuretext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// Screen readers meet the plot as a picture, with its name and description.
QAccessibleInterface* accessiblePlot(const QString& className, QObject* object) {
    // Qt asks every installed factory by class name, namespace included; returning nullptr leaves
    // every other class to the other factories and the default.
    if (className == u"vq::DistributionPlot"_s && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}
// The endings' colours, in Ending's order: goal, ruin, maximum, spins spent.
const QColor EndingColours[EndingCount] = {QColor(0x2E, 0x8B, 0x57), QColor(0xB2, 0x22, 0x22),
                                           QColor(0xE0, 0x8A, 0x00), QColor(0x70, 0x70, 0x70)};
// The legend's words, in the same order as the colours.
const char16_t* const EndingWords[EndingCount] = {u"goal", u"ruin or stop-loss", u"maximum",
                                                  u"spins spent"};
} // namespace

DistributionPlot::DistributionPlot(QWidget* parent) : QWidget(parent) {
    // A static initialised by a lambda runs once in the program, so the factory is installed once
    // however many plots are made.
    [[maybe_unused]] static const bool accessible = [] {
        QAccessible::installFactory(accessiblePlot);
        return true;
    }();
    setObjectName(u"DistributionPlot"_s);
    setAccessibleName(u"Distribution of the final bankroll"_s);
    // Starts with no bars and the "not worked out" description.
    clear();
}

void DistributionPlot::clear() {
    m_bars.clear();
    setAccessibleDescription(u"Not worked out yet."_s);
    update();
}

void DistributionPlot::showFigures(const Figures& f, double bankroll, double unit) {
    m_bars.clear();
    m_bankroll = bankroll;
    // The bars count results as the figures do, in 1/resultScale units.
    m_unit = unit / double(f.resultScale);
    // Kept in the same 1/resultScale units as the bars, so paintEvent can place it with xOf.
    m_mean = f.meanResult * double(f.resultScale);
    m_simulated = f.method == Figures::Method::Simulated;
    if (f.distribution.empty()) {
        // The scale fields set above stay, but nothing reads them while there are no bars.
        clear();
        return;
    }
    // Takes the first and last entries as the lowest and highest results.
    const std::int64_t lo = f.distribution.front().result, hi = f.distribution.back().result;
    // The width keeps the bar count at MaxBars or fewer: lo = −100 and hi = 150 give width 250 /
    // 60 + 1 = 5 and 250 / 5 + 1 = 51 bars; equal lo and hi give one bar.
    const std::int64_t width = (hi - lo) / MaxBars + 1;
    m_bars.resize(std::size_t((hi - lo) / width + 1));
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        m_bars[i].first = lo + std::int64_t(i) * width;
        m_bars[i].last = m_bars[i].first + width - 1;
    }
    double below = 0;
    for (const ResultChance& rc : f.distribution) {
        Bar& b = m_bars[std::size_t((rc.result - lo) / width)];
        // lowest is the first result that lands while the bar still has no chance; each later
        // result overwrites highest.
        if (b.total() == 0)
            b.lowest = rc.result;
        b.highest = rc.result;
        for (std::size_t e = 0; e < rc.chance.size(); ++e)
            b.chance[e] += rc.chance[e];
        // Only results under zero, that is ending below the start, are counted; a result of
        // exactly zero is not.
        if (rc.result < 0)
            below += rc.total();
    }
    // On a tie max_element keeps the first, so the leftmost of equally tall bars is the likeliest.
    const auto likeliest =
        std::max_element(m_bars.begin(), m_bars.end(),
                         [](const Bar& a, const Bar& b) { return a.total() < b.total(); });
    const QLocale locale;
    const auto money = [&](std::int64_t r) {
        return moneyText(bankroll + double(r) * m_unit, locale);
    };
    const QString range = likeliest->lowest == likeliest->highest
                              ? money(likeliest->lowest)
                              : money(likeliest->lowest) + u" to "_s + money(likeliest->highest);
    setAccessibleDescription(
        u"%1final bankroll from %2 to %3. Likeliest: %4, %5. Below the start (%6): %7. "
        "Expected: %8."_s.arg(m_simulated ? u"Simulated: "_s : QString(), money(lo), money(hi),
                              range, chanceText(likeliest->total(), locale),
                              moneyText(bankroll, locale), chanceText(below, locale),
                              moneyText(bankroll + f.meanResult * unit, locale)));
    update();
}

void DistributionPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QLocale locale;
    if (m_bars.empty()) {
        p.setPen(palette().text().color());
        p.drawText(rect(), Qt::AlignCenter, u"Not worked out yet"_s);
        return;
    }
    const QFontMetrics fm(font());
    // Leaves a text line of room above for the legend and below for the range labels.
    const QRect area = rect().adjusted(10, fm.height() + 8, -10, -(fm.height() + 10));
    double top = 0;
    for (const Bar& b : m_bars)
        top = std::max(top, b.total());
    const std::int64_t lo = m_bars.front().first, hi = m_bars.back().last;
    const double span = double(hi - lo + 1);
    const auto xOf = [&](double result) {
        // Result lo maps to the left edge and hi + 1 to the right, so each result gets an equal
        // slice of the width.
        return area.left() + (result - double(lo)) / span * area.width();
    };
    for (const Bar& b : m_bars) {
        // Each bar is at least one pixel wide and ends one pixel before the next bar begins.
        const double x0 = xOf(double(b.first)), x1 = std::max(x0 + 1, xOf(double(b.last + 1)) - 1);
        double y = area.bottom();
        // The endings stack from the bottom up in Ending's order; an ending with no chance draws
        // nothing.
        for (int e = 0; e < EndingCount; ++e) {
            const double h = b.chance[std::size_t(e)] / top * area.height();
            if (h <= 0)
                continue;
            p.fillRect(QRectF(x0, y - h, x1 - x0, h), EndingColours[e]);
            y -= h;
        }
    }
    // The start and the expected final bankroll.
    p.setPen(QPen(palette().text().color(), 1));
    // Result 0 is the starting bankroll; + 0.5 centres the line in its slice, and the clamp keeps
    // a start outside the range at the area's edge.
    const double start = std::clamp(xOf(0.5), double(area.left()), double(area.right()));
    p.drawLine(QPointF(start, area.top()), QPointF(start, area.bottom()));
    p.setPen(QPen(palette().text().color(), 1, Qt::DashLine));
    const double mean = std::clamp(xOf(m_mean + 0.5), double(area.left()), double(area.right()));
    p.drawLine(QPointF(mean, area.top()), QPointF(mean, area.bottom()));

    p.setPen(palette().text().color());
    const int textY = area.bottom() + 4;
    const auto money = [&](std::int64_t r) {
        return moneyText(m_bankroll + double(r) * m_unit, locale);
    };
    // The first bar's lowest and the last bar's highest are the extreme results with a chance.
    p.drawText(QRect(area.left(), textY, area.width() / 2, fm.height()), Qt::AlignLeft,
               money(m_bars.front().lowest));
    p.drawText(QRect(area.left() + area.width() / 2, textY, area.width() / 2, fm.height()),
               Qt::AlignRight, money(m_bars.back().highest));
    p.drawText(QRect(area.left(), textY, area.width(), fm.height()), Qt::AlignHCenter,
               u"start ─, expected ┄"_s);
    // The legend runs left to right; each swatch is followed by its word, with the step measured
    // from the word's width.
    int x = area.left();
    for (int e = 0; e < EndingCount; ++e) {
        const QString word = QString::fromUtf16(EndingWords[e]);
        p.fillRect(QRect(x, 5, 10, 10), EndingColours[e]);
        p.drawText(QPoint(x + 14, 4 + fm.ascent()), word);
        x += 14 + fm.horizontalAdvance(word) + 12;
    }
}

} // namespace vq
