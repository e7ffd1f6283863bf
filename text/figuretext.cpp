#include "text/figuretext.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// Whether `value` with `decimals` decimals shows no digit but 0, so that a
// sign before it would stand before nothing.
bool roundsToZero(double value, int decimals) {
    const QString digits = QString::number(std::abs(value), 'f', decimals);
    return std::none_of(digits.begin(), digits.end(),
                        [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// `value` with `decimals` decimals as shown: no sign when it shows as 0.
QString fixed(double value, int decimals, const QLocale& locale) {
    return locale.toString(roundsToZero(value, decimals) ? 0.0 : value, 'f', decimals);
}

QString percentSign() {
    return u" %"_s;
}

// A chance's percent figure with two decimals, 0 ≤ percent ≤ 100.
QString twoDecimals(double percent, const QLocale& locale) {
    return locale.toString(percent, 'f', 2);
}

// A share in hundredths of a per cent, in whole numbers so that halves
// round away from zero exactly: 10000 |t| / total plus one half, rounded
// down. While the total is 0 every bar stands at 100 %.
std::int64_t shareHundredths(std::int64_t tally, std::int64_t total) {
    total = std::llabs(total);
    if (total == 0)
        return 10000;
    return (20000 * std::llabs(tally) + total) / (2 * total);
}

// A locale's date and time format with every two-digit year made four.
// Quoted text ('...', '' for a quote) is left as it is.
QString fourDigitYears(const QString& format) {
    QString out;
    out.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const QStringView part = QStringView(format).mid(i, run);
        if (!quoted && c == u'y' && run == 2)
            out += u"yyyy"_s;
        else
            out += part;
        i += run;
    }
    return out;
}

} // namespace

QString countText(std::int64_t count, const QLocale& locale) {
    return locale.toString(qlonglong(count));
}

QString quantityText(std::int64_t count, const QString& one, const QString& many,
                     const QLocale& locale) {
    return countText(count, locale) + u' ' + (count == 1 ? one : many);
}

QString spinCountText(std::int64_t count, const QLocale& locale) {
    return quantityText(count, u"spin"_s, u"spins"_s, locale);
}

QString decimalText(double value, int decimals, const QLocale& locale) {
    if (std::isnan(value))
        return NoFigure;
    return fixed(value, decimals, locale);
}

QString moneyText(double money, const QLocale& locale) {
    return decimalText(money, 2, locale);
}

QString marginText(double value, double half, int decimals, const QLocale& locale) {
    return decimalText(value, decimals, locale) + u" ± "_s + decimalText(half, decimals, locale);
}

QString moneyMarginText(double money, double half, const QLocale& locale) {
    return marginText(money, half, 2, locale);
}

QString percentText(double share, int decimals, const QLocale& locale, Sign sign) {
    if (std::isnan(share))
        return NoFigure;
    const double percent = 100 * share;
    QString text = fixed(percent, decimals, locale);
    if (sign == Sign::PlusMinus && percent > 0 && !roundsToZero(percent, decimals))
        text.prepend(locale.positiveSign());
    return text + percentSign();
}

QString shareText(std::int64_t part, std::int64_t whole, const QLocale& locale) {
    if (whole <= 0)
        return NoFigure;
    return percentText(double(part) / double(whole), 2, locale);
}

QString tallyMarkText(std::int64_t tally, std::int64_t total, const QLocale& locale) {
    const std::int64_t h = shareHundredths(tally, total);
    QString text = QString::number(h / 100);
    const std::int64_t cents = h % 100;
    if (cents != 0) {
        text += locale.decimalPoint();
        if (cents % 10 == 0)
            text += QString::number(cents / 10);
        else
            text += QString::number(cents).rightJustified(2, u'0');
    }
    return text + percentSign();
}

QString chanceText(double chance, const QLocale& locale) {
    if (std::isnan(chance))
        return NoFigure;
    if (chance <= 0)
        return u"0"_s + percentSign();
    const double percent = 100 * std::min(chance, 1.0);
    if (roundsToZero(percent, 2))
        return u"< "_s + twoDecimals(0.01, locale) + percentSign();
    if (chance < 1 && QString::number(percent, 'f', 2) == u"100.00")
        return u"> "_s + twoDecimals(99.99, locale) + percentSign();
    return twoDecimals(percent, locale) + percentSign();
}

QString chanceBoundText(double bound, const QLocale& locale) {
    if (std::isnan(bound))
        return NoFigure;
    // A bound below what two decimals show bounds the chance below it too.
    if (bound <= 0 || roundsToZero(100 * bound, 2))
        return chanceText(bound, locale);
    return u"at most "_s + twoDecimals(100 * std::min(bound, 1.0), locale) + percentSign();
}

QString chanceRangeText(double low, double high, const QLocale& locale) {
    const auto end = [&locale](double chance) {
        return std::isnan(chance) ? NoFigure : fixed(100 * std::clamp(chance, 0.0, 1.0), 2, locale);
    };
    return end(low) + u" to "_s + end(high) + percentSign();
}

QString pValueText(double p, const QLocale& locale) {
    if (std::isnan(p))
        return NoFigure;
    if (p < PValueFloor)
        return u"< "_s + locale.toString(PValueFloor, 'f', 3);
    p = std::min(p, 1.0);
    // Three significant digits: as many decimals as the exponent of p, once
    // rounded to three digits, leaves (0.000995 is 0.00100, five decimals).
    const QString rounded = QString::number(p, 'e', 2);
    const int exponent = rounded.mid(rounded.indexOf(u'e') + 1).toInt();
    return locale.toString(p, 'f', 2 - exponent);
}

QString pBoundText(double bound, const QLocale& locale) {
    if (std::isnan(bound) || bound < PValueFloor)
        return pValueText(bound, locale);
    return u"at most "_s + pValueText(bound, locale);
}

QString pRangeText(double low, double high, const QLocale& locale) {
    if (std::isnan(low) || std::isnan(high))
        return NoFigure;
    if (high < PValueFloor)
        return pValueText(high, locale);
    if (low < PValueFloor)
        return pBoundText(high, locale);
    return pValueText(low, locale) + u" to "_s + pValueText(high, locale);
}

QString dateTimeText(const QDateTime& time, const QLocale& locale) {
    if (!time.isValid())
        return NoFigure;
    return locale.toString(time.toLocalTime(),
                           fourDigitYears(locale.dateTimeFormat(QLocale::ShortFormat)));
}

} // namespace vq
