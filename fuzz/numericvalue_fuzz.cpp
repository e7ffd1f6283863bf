// libFuzzer target: reading a numeric field's text, the display formats read
// back, and the whole value. Any text, either locale's separators.
//   - the value is finite and within +-MaxMagnitude;
//   - a text without a digit reads as 0, and only a blank text is blank;
//   - the sign: negative only for a text starting with "-", or with "(" and
//     ending with ")"; such a text never reads as a positive value;
//   - both display formats read back as a number, within their rounding, with
//     the sign they show;
//   - the whole value is the nearest whole number, a half going to the even one;
//   - the key filter takes any key at any place without trouble.

#include "bankroll/numericvalue.h"
#include "fuzz/fuzzinput.h"

#include <cmath>

using vq::fuzz::broken;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vq::fuzz::Input in;
    if (!vq::fuzz::decode(data, size, in))
        return 0;
    const QString& text = in.text;
    const vq::NumericReading r = vq::readNumeric(text, in.decimal);

    if (!std::isfinite(r.value) || std::fabs(r.value) > vq::MaxMagnitude)
        broken("value not finite or beyond the limit", text);
    if (!vq::fuzz::hasDigit(text) && (r.value != 0 || r.isNumber))
        broken("a text without digits reads as a number", text);
    const QString t = text.trimmed();
    if (r.blank != t.isEmpty())
        broken("blank although the text holds more than blanks", text);
    const bool negative = t.startsWith(u'-') || (t.startsWith(u'(') && t.endsWith(u')'));
    if ((r.value < 0 && !negative) || (r.value > 0 && negative))
        broken("wrong sign", text);

    for (int decimals : {0, 2}) {
        const QString shown = vq::formatNumeric(r.value, decimals, in.decimal, in.group);
        const vq::NumericReading back = vq::readNumeric(shown, in.decimal);
        const double step = decimals == 2 ? 0.005 : 0.5;
        if (!back.isNumber || std::fabs(back.value - r.value) > step + 1e-9 * std::fabs(r.value))
            broken("the display format does not read back", text);
        if ((back.value < 0) != shown.startsWith(u'('))
            broken("the display format shows another sign", text);
    }

    const qint64 whole = vq::integerValue(r.value);
    const double off = double(whole) - r.value;
    if (std::fabs(off) > 0.5 || (std::fabs(off) == 0.5 && whole % 2 != 0))
        broken("the whole value is not the nearest (half to even)", text);

    const auto key = text.isEmpty() ? QChar(u'0') : text.back();
    (void)vq::acceptsKey(true, text, qsizetype(size % 7), qsizetype(size % 3), key, in.decimal);
    (void)vq::acceptsKey(false, text, -qsizetype(size), qsizetype(size) * 2, key, in.decimal);
    return 0;
}
