#pragma once
// How the bets window writes its figures, in the locale's format: counts
// with the group separator, "–" for a delay before the bet came, expected
// hits with one decimal, and chances with three significant digits ("0.0123",
// "0.500", "1.00"), below 0.001 as "< 0.001"; a family's bound as "at most"
// and its chance, or "at most 0.001" when it is smaller still.

#include "tracking/figuretext.h"

#include <QString>

#include <cstdint>
#include <optional>

class QLocale;

namespace vq {

// The chances a table marks as what a fair wheel shows less than 1 time in 100.
inline constexpr double RareChance = 0.01;
// Chances below this are written "< 0.001".
inline constexpr double SmallestChanceShown = 0.001;

// "–", the en dash.
inline const QString NoFigure = QString(QChar(0x2013));

// -1 (not come yet) as "–".
QString delayText(std::int64_t delay, const QLocale& locale);
QString expectedText(double expected, const QLocale& locale);
// None as "–".
QString chanceText(std::optional<double> chance, const QLocale& locale);
QString atMostText(double bound, const QLocale& locale);

} // namespace vq
