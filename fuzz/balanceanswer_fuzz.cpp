// libFuzzer target: converting the answer to the balance question.
//   - an answer converts only when it is blanks, an optional sign, digits with
//     the decimal separator and an optional exponent, and nothing else (no
//     thousands separators, no letters but E and e);
//   - a converted answer holds a digit, is finite and within +-MaxMagnitude,
//     and is negative only after a "-";
//   - its value is the C library's reading of the same text, within rounding,
//     pulled into the limit.

#include "bankroll/numericvalue.h"
#include "fuzz/fuzzinput.h"

#include <cmath>
#include <cstdlib>
#include <string>

using vq::fuzz::broken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vq::fuzz::Input in;
    if (!vq::fuzz::decode(data, size, in))
        return 0;
    const QString& text = in.text;
    const auto v = vq::parseBalanceAnswer(text, in.decimal);
    if (!v)
        return 0;

    const QString t = text.trimmed();
    std::string plain; // the text for strtod, with a period as the separator
    for (QChar c : t) {
        const bool allowed = (c >= u'0' && c <= u'9') || c == in.decimal || c == u'e'
                             || c == u'E' || c == u'+' || c == u'-';
        if (!allowed)
            broken("an answer with other characters converts", text);
        plain += c == in.decimal ? '.' : char(c.unicode());
    }
    if (!vq::fuzz::hasDigit(t))
        broken("an answer without digits converts", text);
    if (!std::isfinite(*v) || std::fabs(*v) > vq::MaxMagnitude)
        broken("value not finite or beyond the limit", text);
    if ((*v < 0 && !t.startsWith(u'-')) || (*v > 0 && t.startsWith(u'-')))
        broken("wrong sign", text);

    if (plain.size() < 300) {
        char* end = nullptr;
        double expected = std::strtod(plain.c_str(), &end);
        if (end != plain.c_str() + plain.size())
            broken("converts where the C library does not", text);
        if (!std::isfinite(expected) || std::fabs(expected) > vq::MaxMagnitude)
            expected = std::copysign(vq::MaxMagnitude, expected);
        if (std::fabs(*v - expected) > 1e-12 * std::fabs(expected) + 1e-300)
            broken("another value than the C library's", text);
    }
    return 0;
}
