/*
 * Turns delays, expected hits, chances and bounds into text in the given locale; a chance or bound
 * under SmallestChanceShown is written against that threshold instead of by its own digits.
 */
#include "bets/views/betstext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// 0.001 as the locale writes it.
QString smallest(const QLocale& locale) {
    return locale.toString(SmallestChanceShown, 'f', 3);
}

QString threeDigits(double chance, const QLocale& locale) {
    QLocale l = locale;
    // With 'g', trailing zeros are dropped, so without this option 0.5 would read "0.5", not
    // "0.500".
    l.setNumberOptions(l.numberOptions() | QLocale::IncludeTrailingZeroesAfterDot);
    return l.toString(chance, 'g', 3);
}

} // namespace

QString delayText(std::int64_t delay, const QLocale& locale) {
    return delay < 0 ? NoFigure : countText(delay, locale);
}

QString expectedText(double expected, const QLocale& locale) {
    return locale.toString(expected, 'f', 1);
}

QString chanceText(std::optional<double> chance, const QLocale& locale) {
    if (!chance)
        return NoFigure;
    if (*chance < SmallestChanceShown)
        return u"< "_s + smallest(locale);
    return threeDigits(*chance, locale);
}

QString atMostText(double bound, const QLocale& locale) {
    // Unlike chanceText, a tiny bound takes no "<": "at most 0.001" already bounds it.
    return u"at most "_s +
           (bound < SmallestChanceShown ? smallest(locale) : threeDigits(bound, locale));
}

} // namespace vq
