#include "systems/views/systemstext.h"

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
        return u"1 to 18"_s;
    case BetTarget::High:
        return u"19 to 36"_s;
    case BetTarget::Dozen1:
        return u"Dozen 1 to 12"_s;
    case BetTarget::Dozen2:
        return u"Dozen 13 to 24"_s;
    case BetTarget::Dozen3:
        return u"Dozen 25 to 36"_s;
    case BetTarget::Column1:
        return u"Column 1, 4, …, 34"_s;
    case BetTarget::Column2:
        return u"Column 2, 5, …, 35"_s;
    case BetTarget::Column3:
        return u"Column 3, 6, …, 36"_s;
    case BetTarget::Number:
        return u"A number"_s;
    }
    return {};
}

QString houseEdgeText(const Figures& f, double unit, const QLocale& locale) {
    const QString staked = moneyText(f.meanStaked * unit, locale);
    const QString edge = u"the house edge, whatever the progression."_s;
    const QString share = locale.negativeSign() + u"1/37"_s;
    if (f.method == Figures::Method::Exact)
        return u"Expected result %1 = %2 × %3 staked: %4"_s.arg(
            moneyText(f.meanResult * unit, locale), share, staked, edge);
    const Interval i = f.meanResultInterval();
    return u"Expected result %1, and %2 × %3 staked = %4: %5"_s.arg(
        moneyMarginText(f.meanResult * unit, (i.high - i.low) / 2 * unit, locale), share, staked,
        moneyText(f.houseEdgeResult() * unit, locale), edge);
}

} // namespace vq
