#pragma once
// The rules of the numeric fields and of the balance answer, without widgets:
// reading a value from a text (never fails), the display formats, and which
// typed characters a field takes. The locale's separators come in as
// arguments so every rule can be tried on any locale.
//
// Every value read here lies within +-MaxMagnitude and is finite: a text whose
// number is larger (1e400, or a thousand digits) reads as the limit with its
// sign, one too small to hold (1e-400) reads as 0. A balance that large has no
// meaning at a roulette table, and the limit keeps whole values within qint64
// and the money chart's axes finite.

#include <QString>
#include <QStringView>

class QLocale;

#include <optional>

namespace vq {

inline constexpr double MaxMagnitude = 1e15;

struct NumericReading {
    double value = 0;      // 0 when the text holds no number
    bool blank = true;     // nothing but blanks (the field then shows 0)
    bool isNumber = false; // what remained of the text converted to a number
};

// The value of a field's text: blanks around it are ignored; negative when it
// starts with "-", or starts with "(" and ends with ")"; only digits, the
// decimal separator, E, e, and a "-" right after E or e are kept; what remains
// converts or the text reads as 0.
NumericReading readNumeric(QStringView text, QChar decimal);

// ",0.00;(,0.00)" (decimals 2) and ",0;(,0)" (decimals 0): thousands grouped
// by three, negatives in parentheses without a sign. The sign is taken after
// rounding, so -0.004 shows as 0.00.
QString formatNumeric(double v, int decimals, QChar decimal, QChar group);

// The separators of a locale as the fields use them: '.' and ',' where the
// locale names none.
QChar decimalSeparator(const QLocale& locale);
QChar groupSeparator(const QLocale& locale);

// A balance as the balance fields show it, in the given locale: "1,234.50",
// "(234.50)".
QString formatBalance(double v, const QLocale& locale);

// The value rounded to the nearest whole number, a half going to the even one.
qint64 integerValue(double v);

// A typed balance answer: optional blanks around, an optional sign, digits with
// the decimal separator, an optional exponent, nothing else. No thousands
// separators. Empty or anything else: nullopt.
std::optional<double> parseBalanceAnswer(QStringView text, QChar decimal);

// Whether a field takes the typed character `key` at the cursor, the selection
// [selStart, selStart + selLength) being replaced. Control characters pass,
// except Enter, which no field takes.
bool acceptsKey(bool decimals, QStringView text, qsizetype selStart, qsizetype selLength,
                QChar key, QChar decimal);

} // namespace vq
