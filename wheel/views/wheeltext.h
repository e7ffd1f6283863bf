#pragma once
// How the wheel window writes its figures, in the locale's format: counts
// with its group separator, shares as "2.70 %" (two decimals), the
// chi-square statistic with two decimals, the p-value with three significant
// digits, and the test's verdict as one plain sentence.

#include "tracking/figuretext.h"
#include "wheel/fairness.h"

#include <QString>

#include <cstdint>

class QLocale;

namespace vq {

// "Spins since" of a number or sector that has not come in the game (0
// would say it came on the last spin), and what screen readers say for it.
inline const QString NeverCame = QStringLiteral("–");
inline const QString NeverCameSaid = QStringLiteral("never came");

// part / whole as a percentage; "0.00 %" while whole is 0.
QString shareText(std::int64_t part, std::int64_t whole, const QLocale& locale);
QString statisticText(double statistic, const QLocale& locale);
// Below this the p-value reads "< 0.001".
inline constexpr double PValueFloor = 0.001;
QString pValueText(double p, const QLocale& locale);
// "No sign of bias", "Unlikely on a fair wheel (p < 0.01)", or, below 185
// spins, what the test still needs.
QString verdictText(const Fairness& fairness, const QLocale& locale);

} // namespace vq
