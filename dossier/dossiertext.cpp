#include "dossier/dossiertext.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace vq {

QString dossierP(double p, const QLocale& locale) {
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::IncludeTrailingZeroesAfterDot);
    // Past the range of a double the tail is only known to be smaller still.
    constexpr double smallest = std::numeric_limits<double>::min();
    if (p < smallest)
        return u"< "_s + l.toString(smallest, 'g', 3);
    return l.toString(p, 'g', 3);
}

QString dossierFixed(double x, int decimals, const QLocale& locale) {
    return locale.toString(x, 'f', decimals);
}

QString dossierPercent(double share, int decimals, const QLocale& locale, bool sign) {
    const double percent = 100 * share;
    // A value that rounds to zero is shown without a sign.
    const bool zero = std::abs(percent) < 0.5 * std::pow(10.0, -decimals);
    QString text = locale.toString(std::abs(percent), 'f', decimals);
    if (sign && !zero)
        text.prepend(percent > 0 ? locale.positiveSign() : locale.negativeSign());
    else if (percent < 0 && !zero)
        text.prepend(locale.negativeSign());
    return text + u" %"_s;
}

} // namespace vq
