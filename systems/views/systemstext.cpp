/*
 * Turns the systems model's values into the window's English: fixed names from switches, bet names
 * built from the pockets a bet wins, the zero rule's sentence, and the expected result set beside
 * the house edge. Numbers, money and the zero sentences come from the text module's helpers.
 */
#include "systems/views/systemstext.h"

#include "text/wordtext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

QString endingName(Ending ending) {
    switch (ending) {
    case Ending::Goal:
        return u"Goal reached"_s;
    case Ending::Ruin:
        return u"Ruin or stop-loss"_s;
    case Ending::TableMaximum:
        return u"Stopped at the table maximum"_s;
    case Ending::SpinsSpent:
        return u"Neither, spins spent"_s;
    }
    // Reached only for a value outside the enum's cases, which gives an empty string; the other
    // name functions end the same way.
    return {};
}

QString progressionName(ProgressionKind kind) {
    switch (kind) {
    case ProgressionKind::Flat:
        return u"Flat"_s;
    case ProgressionKind::Martingale:
        return u"Martingale"_s;
    case ProgressionKind::DAlembert:
        return u"D'Alembert"_s;
    case ProgressionKind::Fibonacci:
        return u"Fibonacci"_s;
    case ProgressionKind::Labouchere:
        return u"Labouchère"_s;
    case ProgressionKind::OscarsGrind:
        return u"Oscar's Grind"_s;
    }
    return {};
}

namespace {

// "1 to 18": the numbers of a run from the lowest to the highest.
QString rangeText(PocketSet s) {
    // Only the two ends are written: a run whose lowest pocket is 1 and highest 18 reads "1 to
    // 18".
    return u"%1 to %2"_s.arg(s.first()).arg(s.last());
}

} // namespace

QString betName(BetTarget target) {
    switch (target) {
    case BetTarget::Red:
        return u"Red"_s;
    case BetTarget::Black:
        return u"Black"_s;
    case BetTarget::Even:
        return u"Even"_s;
    case BetTarget::Odd:
        return u"Odd"_s;
    case BetTarget::Low:
    case BetTarget::High:
        return rangeText(PocketSet(winningMask(target, 0)));
    case BetTarget::Dozen1:
    case BetTarget::Dozen2:
    case BetTarget::Dozen3:
        // As the table captions it: "1st 12 (1 to 12)".
        return Wheel::dozenName(int(target) - int(BetTarget::Dozen1)) + u" ("_s +
               rangeText(PocketSet(winningMask(target, 0))) + u')';
    case BetTarget::Column1:
    case BetTarget::Column2:
    case BetTarget::Column3: {
        // As the table captions it, with the first two numbers and the last:
        // column 1 is its top row.
        const PocketSet s(winningMask(target, 0));
        const int first = s.first();
        // The offset from Column1 picks the column's name; the second number is first + 3, so a
        // column whose lowest is 3 and highest 36 reads "(3, 6, …, 36)".
        return Wheel::columnName(int(target) - int(BetTarget::Column1)) +
               u" (%1, %2, …, %3)"_s.arg(first).arg(first + 3).arg(s.last());
    }
    case BetTarget::Number:
        return u"A number"_s;
    case BetTarget::FiveNumber:
        return u"0, 00, 1, 2 and 3"_s;
    }
    return {};
}

QString zeroRuleText(Wheel wheel) {
    switch (wheel.zeroRule()) {
    case ZeroRule::LaPartage:
        return laPartageText();
    case ZeroRule::EnPrison:
        return enPrisonText();
    case ZeroRule::ZeroLoses:
        // A zero that simply loses leaves the switch and gets the sentence for one zero or for
        // several, by the wheel's zero count.
        break;
    }
    return wheel.zeroCount() > 1 ? zerosLoseText() : zeroLosesText();
}

QString houseEdgeText(const Figures& f, double unit, const QLocale& locale) {
    const QString staked = moneyText(f.meanStaked * unit, locale);
    const QString edge = u"the house edge, whatever the progression."_s;
    // The edge as the wheel gives it, behind the locale's minus sign.
    const QString share = locale.negativeSign() + f.houseEdge.text();
    if (f.method == Figures::Method::Exact)
        return u"Expected result %1 = %2 × %3 staked: %4"_s.arg(
            moneyText(f.meanResult * unit, locale), share, staked, edge);
    // A simulated mean carries the half-width of its interval: from -20 to -16 units at a unit of
    // 0.5 that is a margin of 1.00. The last amount is the house edge applied to the simulation's
    // own stake.
    const Interval i = f.meanResultInterval();
    return u"Expected result %1, and %2 × %3 staked = %4: %5"_s.arg(
        moneyMarginText(f.meanResult * unit, (i.high - i.low) / 2 * unit, locale), share, staked,
        moneyText(f.houseEdgeResult() * unit, locale), edge);
}

} // namespace vq
