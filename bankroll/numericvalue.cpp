/*
 * Turns field texts into bounded doubles and back. readNumeric filters a field's text and
 * parseBalanceAnswer checks an answer strictly, both through convertUnsigned, which settles the
 * size from digit count and exponent before converting, so huge or tiny inputs never overflow.
 * formatNumeric gives the parenthesised display form, integerValue rounds, and acceptsKey judges
 * keystrokes.
 */
#include "bankroll/numericvalue.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vq {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isExponentMark(QChar c) { return c == u'e' || c == u'E'; }

// A decimal magnitude beyond any value we keep: 10^16 > MaxMagnitude.
constexpr std::int64_t TooLarge = 16;
// Below 10^-400 a double holds nothing but 0.
constexpr std::int64_t TooSmall = -400;
// More significant digits than a double can tell apart; the rest is cut.
constexpr std::size_t KeptDigits = 800;

// NaN reads as 0; infinities and any value past the limit become plus or minus MaxMagnitude.
double clampMagnitude(double v) {
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -MaxMagnitude, MaxMagnitude);
}

// digits [decimal digits] [(e|E) [+|-] digits], at least one mantissa digit,
// and nothing else. The value has no sign; callers add it.
std::optional<double> convertUnsigned(QStringView s, QChar decimal) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    std::string intDigits, fracDigits;
    while (i < n && isDigit(s[i]))
        intDigits += char(s[i++].unicode());
    if (i < n && s[i] == decimal) {
        ++i;
        while (i < n && isDigit(s[i]))
            fracDigits += char(s[i++].unicode());
    }
    if (intDigits.empty() && fracDigits.empty())
        return std::nullopt;

    std::int64_t exponent = 0;
    if (i < n && isExponentMark(s[i])) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            negativeExponent = s[i++] == u'-';
        const qsizetype first = i;
        while (i < n && isDigit(s[i])) {
            // Saturate: any exponent this size already decides the outcome.
            if (exponent < 1'000'000)
                exponent = exponent * 10 + (s[i].unicode() - u'0');
            ++i;
        }
        if (i == first)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, such as a second decimal separator, rejects the whole text.
    if (i != n)
        return std::nullopt;

    // Decimal magnitude m of the value: 10^(m-1) <= value < 10^m.
    const auto intStart = intDigits.find_first_not_of('0');
    // Leading zeros do not count: "0012.5e3" has magnitude 2 + 3 = 5 (12500 lies in 10^4 to 10^5),
    // and "0.005" has magnitude -2 from its two zeros after the separator.
    std::int64_t magnitude;
    if (intStart != std::string::npos) {
        magnitude = std::int64_t(intDigits.size() - intStart) + exponent;
    } else {
        const auto fracStart = fracDigits.find_first_not_of('0');
        if (fracStart == std::string::npos)
            return 0.0;
        magnitude = -std::int64_t(fracStart) + exponent;
    }
    if (magnitude > TooLarge)
        return MaxMagnitude;
    if (magnitude < TooSmall)
        return 0.0;

    // The magnitude is small, so is the exponent here: |exponent| < 1'000'000.
    std::string text = intDigits.empty() ? std::string("0") : intDigits;
    if (!fracDigits.empty())
        text += '.' + fracDigits.substr(0, KeptDigits);
    text += 'e' + std::to_string(exponent);
    double v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v,
                                              std::chars_format::general);
    // An overflowing or underflowing conversion still yields the limit or 0, chosen by the side of
    // its magnitude.
    if (error == std::errc::result_out_of_range)
        return magnitude > 0 ? MaxMagnitude : 0.0;
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return clampMagnitude(v);
}

} // namespace

NumericReading readNumeric(QStringView text, QChar decimal) {
    const QStringView t = text.trimmed();
    NumericReading r;
    if (t.isEmpty())
        return r;
    r.blank = false;
    // The sign is decided on the trimmed text before filtering, because the filter drops
    // parentheses and every "-" not after an exponent mark; with '.' as separator, "(1,234.50)"
    // keeps "1234.50" and reads -1234.5.
    const bool negative = t.startsWith(u'-') || (t.startsWith(u'(') && t.endsWith(u')'));
    QString kept;
    kept.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c) || c == decimal || isExponentMark(c)
            || (c == u'-' && i > 0 && isExponentMark(t[i - 1])))
            kept += c;
    }
    // A failed conversion leaves isNumber false and value 0, so the text reads as 0 but is not
    // blank.
    if (const auto v = convertUnsigned(kept, decimal)) {
        r.isNumber = true;
        r.value = negative ? -*v : *v;
    }
    return r;
}

QString formatNumeric(double v, int decimals, QChar decimal, QChar group) {
    v = clampMagnitude(v);
    const QString digits = QString::number(std::fabs(v), 'f', decimals);
    const qsizetype point = digits.indexOf(u'.');
    // QString::number always writes '.', so the point is found by it and only then replaced by the
    // given separator.
    const QStringView whole = QStringView(digits).left(point < 0 ? digits.size() : point);

    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 2);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // 1234567 gets one before positions 1 and 4, giving 1,234,567.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += group;
        out += whole[i];
    }
    if (point >= 0) {
        out += decimal;
        out += QStringView(digits).mid(point + 1);
    }
    // The sign follows what is shown: a value that rounds to zero is no negative.
    const bool shownNegative =
        v < 0 && std::any_of(digits.begin(), digits.end(),
                             [](QChar c) { return c >= u'1' && c <= u'9'; });
    return shownNegative ? u'(' + out + u')' : out;
}

QChar decimalSeparator(const QLocale& locale) {
    const QString s = locale.decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.front();
}

QChar groupSeparator(const QLocale& locale) {
    const QString s = locale.groupSeparator();
    return s.isEmpty() ? QChar(u',') : s.front();
}

QString formatBalance(double v, const QLocale& locale) {
    return formatNumeric(v, 2, decimalSeparator(locale), groupSeparator(locale));
}

qint64 integerValue(double v) {
    v = clampMagnitude(v);
    double whole = std::floor(v);
    const double rest = v - whole;
    // Half to even: 2.5 stays 2, 3.5 becomes 4, and -2.5 floors to -3 with rest 0.5; -3 is odd, so
    // it becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        whole += 1;
    return static_cast<qint64>(whole);
}

std::optional<double> parseBalanceAnswer(QStringView text, QChar decimal) {
    QStringView t = text.trimmed();
    bool negative = false;
    // Only one leading sign is taken off; what follows must convert exactly, so parentheses, group
    // separators and a second sign are refused.
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-')) {
        negative = t[0] == u'-';
        t = t.mid(1);
    }
    const auto v = convertUnsigned(t, decimal);
    if (!v)
        return std::nullopt;
    return negative ? -*v : *v;
}

bool acceptsKey(bool decimals, QStringView text, qsizetype selStart, qsizetype selLength,
                QChar key, QChar decimal) {
    if (key == u'\r' || key == u'\n')
        return false;
    if (key.unicode() < 0x20 || key.unicode() == 0x7f)
        return true;

    selStart = std::clamp<qsizetype>(selStart, 0, text.size());
    selLength = std::clamp<qsizetype>(selLength, 0, text.size() - selStart);
    // The checks look at the text with the selection removed: with "12.5" and ".5" selected, '.'
    // passes, as the rest "12" has no separator.
    QString rest = text.left(selStart).toString();
    rest += text.mid(selStart + selLength);
    const bool sign = key == u'+' || key == u'-';

    if (!decimals) {
        // One sign, first; nothing goes in front of it.
        if (selStart == 0 && (rest.startsWith(u'+') || rest.startsWith(u'-')))
            return false;
        if (sign)
            return selStart == 0;
        return isDigit(key) || key == u'(' || key == u')';
    }
    if (key == decimal)
        return !rest.contains(decimal);
    // Decimal fields take signs, exponent marks and parentheses anywhere; readNumeric sorts out
    // what they mean.
    return isDigit(key) || key == u'(' || key == u')' || sign || isExponentMark(key);
}

} // namespace vq
