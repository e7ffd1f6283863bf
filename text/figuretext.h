#pragma once
// Every figure a player reads, written one way for the whole program, in the
// locale it is given (a window passes QLocale(), a core the locale it was
// handed). A room keeps its own words (the names of its tests, endings and
// verdicts); the numbers inside them come from here.
//
// Counts: the locale's group separator ("1,500,000 spins imported",
//   "1.500.000"; the C locale has none), with their unit singular for one
//   ("1 spin", "2 spins").
//   Written as plain digits instead, fixed by the program's design: the turn
//   label ("Current Turn: 1234"), the turns the undo items name ("Undo turn
//   1234 (12)", a turn as the turn label names it), the win/loss counters
//   (Label4, Label5), the per-number counts on the table's buttons, the
//   differences and their extremes ("Diff: 1234", Min, Max), and numbers
//   that name a thing rather than count it (a pocket, a seed, a file format,
//   a spin or a line of a file). Fixed formats of their own, where they
//   live: the numeric fields' ",0.00;(,0.00)" (bankroll/numericvalue.h, also
//   the money line's marks), the game timer (shell/), and the tally charts'
//   marks "##0.## %" (tallyMarkText below).
// Decimals (a statistic, an expected count, money): a fixed number of
//   decimals with the group separator; a value that rounds to zero is written
//   without a sign, never "-0.00". Money has two decimals ("1,234.50",
//   "-18.89").
// Percentages: a share (0.203) with a number of decimals ("20.3 %"); signed
//   on request ("+20.3 %", "-2.7 %", the locale's signs); a value that
//   rounds to zero never has a sign ("0.0 %").
// Chances (how often an outcome comes: a fair wheel's chance of at least
//   this, a system's chance of its goal): a percentage with two decimals
//   ("61.59 %", "1.23 %"), "0 %" only when exactly none, "< 0.01 %" when some
//   but fewer than two decimals show, "> 99.99 %" when short of certainty but
//   rounding to 100.00. A bound reads "at most 1.23 %" (or "< 0.01 %"). A
//   threshold of chances is a percentage with the decimals it needs ("1 %").
// p-values (the tests of the wheel window and the dossier): three
//   significant digits with their trailing zeros ("0.500", "1.00", "0.0123",
//   "0.00227"), "< 0.001" below 0.001, where more digits would only look
//   precise; never an exponent. A bound reads "at most 0.0123" or "< 0.001".
// A figure that does not exist yet: NoFigure, "–", the en dash (a figure
//   that is not 0: a share of no spins, a delay before the bet came).
// Dates and times: the locale's short format with four-digit years
//   ("12/14/2026 4:57 AM", "14.12.2026 04:57").
//
// A value that is not a number (NaN) has no figure: "–".

#include <QString>

#include <cstdint>

class QDateTime;
class QLocale;

namespace vq {

// A figure that does not exist yet, and what screen readers say for it.
inline const QString NoFigure = QStringLiteral("–");
inline const QString NoFigureSaid = QStringLiteral("none yet");

QString countText(std::int64_t count, const QLocale& locale);
// "1 spin", "1,500,000 spins".
QString quantityText(std::int64_t count, const QString& one, const QString& many,
                     const QLocale& locale);
// The program's usual unit: quantityText with "spin", "spins".
QString spinCountText(std::int64_t count, const QLocale& locale);

// `decimals` decimals: "6,660.00", "0.20"; never "-0.00".
QString decimalText(double value, int decimals, const QLocale& locale);
// "1,234.50", "-18.89"; never "-0.00".
QString moneyText(double money, const QLocale& locale);
// A figure and the half-width of its interval: "153.4 ± 0.3".
QString marginText(double value, double half, int decimals, const QLocale& locale);
// "-18.85 ± 0.30"
QString moneyMarginText(double money, double half, const QLocale& locale);

enum class Sign : bool {
    Minus,    // only a negative value shows its sign: "-2.7 %", "20.3 %"
    PlusMinus // "+20.3 %" too
};
// A share as a percentage: 0.203 with 1 decimal is "20.3 %".
QString percentText(double share, int decimals, const QLocale& locale, Sign sign = Sign::Minus);
// part / whole with two decimals, "2.70 %"; NoFigure while whole is 0.
QString shareText(std::int64_t part, std::int64_t whole, const QLocale& locale);
// A tally chart's mark, "##0.## %": at most two decimals, rounded half away
// from zero, trailing zeros and a bare separator dropped, no group
// separator ("33.33 %", "12.5 %", "0 %"); 100 % on every bar of an empty
// chart (total 0).
QString tallyMarkText(std::int64_t tally, std::int64_t total, const QLocale& locale);

// "61.59 %", "0 %", "< 0.01 %", "> 99.99 %", "100.00 %".
QString chanceText(double chance, const QLocale& locale);
// "at most 1.23 %", "< 0.01 %", "0 %".
QString chanceBoundText(double bound, const QLocale& locale);
// A simulation's interval of a chance: "61.47 to 61.66 %".
QString chanceRangeText(double low, double high, const QLocale& locale);

// Below this a p-value reads "< 0.001".
inline constexpr double PValueFloor = 0.001;
// "0.500", "1.00", "0.0123", "0.00227", "< 0.001".
QString pValueText(double p, const QLocale& locale);
// "at most 0.0123", "< 0.001".
QString pBoundText(double bound, const QLocale& locale);
// A simulation's interval of a p-value: "0.0110 to 0.0142"; "at most
// 0.00150" when its low end is below the floor, "< 0.001" when all of it is.
QString pRangeText(double low, double high, const QLocale& locale);

// Local date and time, "12/14/2026 4:57 AM"; NoFigure for an invalid one.
QString dateTimeText(const QDateTime& time, const QLocale& locale);

} // namespace vq
