#include "wheel/views/wheeltext.h"

#include <QLocale>


using namespace Qt::StringLiterals;

namespace vq {

QString shareText(std::int64_t part, std::int64_t whole, const QLocale& locale) {
    const double percent = whole > 0 ? 100.0 * double(part) / double(whole) : 0.0;
    return locale.toString(percent, 'f', 2) + u" %"_s;
}

QString statisticText(double statistic, const QLocale& locale) {
    return locale.toString(statistic, 'f', 2);
}

QString pValueText(double p, const QLocale& locale) {
    // Three significant digits, trailing zeros kept: 0.500, 1.00, 0.00227.
    // Below 0.001 the digits would only look precise: the chi-square
    // distribution describes the statistic's far tail least well.
    if (p < PValueFloor)
        return u"< "_s + locale.toString(PValueFloor, 'f', 3);
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::IncludeTrailingZeroesAfterDot);
    return l.toString(p, 'g', 3);
}

QString verdictText(const Fairness& fairness, const QLocale& locale) {
    switch (fairness.verdict) {
    case Verdict::TooFewSpins:
        return u"The test needs at least %1 spins (five expected per number); %2 so far."_s.arg(
            countText(fairness.minSpins, locale), countText(fairness.spins, locale));
    case Verdict::NoSignOfBias:
        return u"No sign of bias"_s;
    case Verdict::Unlikely:
        return u"Unlikely on a fair wheel (p < %1)"_s.arg(locale.toString(FairnessLevel, 'f', 2));
    }
    return {};
}

} // namespace vq
