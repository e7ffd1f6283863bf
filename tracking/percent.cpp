/*
 * Turns a bar's tally and its chart's total into a percentage mark, rounding in whole hundredths
 * first and then writing the whole part and up to two decimals.
 */
#include "tracking/percent.h"

#include <QLocale>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace vq {

std::int64_t shareHundredths(std::int64_t tally, std::int64_t total) {
    total = std::llabs(total);
    if (total == 0)
        return 10000;
    // 10000 * |t| / total, plus one half, rounded down: (20000 |t| + total) / 2 total.
    return (20000 * std::llabs(tally) + total) / (2 * total);
}

QString percentText(std::int64_t tally, std::int64_t total, const QLocale& locale) {
    const std::int64_t h = shareHundredths(tally, total);
    QString text = QString::number(h / 100);
    const std::int64_t cents = h % 100;
    if (cents != 0) {
        text += locale.decimalPoint();
        // One decimal is written when the second is zero: 1 of 8 gives (20000 + 8) / 16 = 1250
        // hundredths, cents 50, so "12.5 %"; 1 of 3 gives 3333 and "33.33 %".
        if (cents % 10 == 0)
            text += QString::number(cents / 10);
        else
            text += QString::number(cents).rightJustified(2, u'0');
    }
    return text + u" %"_s;
}

} // namespace vq
