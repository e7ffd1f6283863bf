// libFuzzer target: what Enter in the number field records for any text in it.
//   - nothing, or a spin of the table, 0 to its highest number;
//   - a spin only from a text with a digit whose value lies above -1 and below
//     one past the highest, and then the spin is that value's whole number;
//   - such a value always records its spin;
//   - a plain whole number of the table (leading zeros and blanks allowed)
//     records exactly that number;
//   - at a single-zero table every text records what it records above; at a
//     double-zero table "00" (blanks around allowed) records 00 and every
//     other text what it records above.

#include "bankroll/rules.h"
#include "fuzz/fuzzinput.h"

#include <cmath>

using vq::fuzz::broken;

namespace {
constexpr int Highest = vq::Wheel::HighestNumber;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vq::fuzz::Input in;
    if (!vq::fuzz::decode(data, size, in))
        return 0;
    const QString& text = in.text;
    const vq::NumericReading r = vq::readNumeric(text, in.decimal);
    const std::optional<int> spin = vq::typedSpin(r);

    const bool inRange = r.isNumber && r.value > -1 && r.value < Highest + 1;
    const qint64 whole = vq::integerValue(r.value);
    if (spin) {
        if (*spin < 0 || *spin > Highest)
            broken("a typed spin outside the table's numbers", text);
        if (!vq::fuzz::hasDigit(text))
            broken("a spin from a text without digits", text);
        if (!inRange || *spin != whole)
            broken("a spin that is not the whole value of the text", text);
    } else if (inRange && whole >= 0 && whole <= Highest) {
        broken("a number of the table records no spin", text);
    }

    const QString t = text.trimmed();
    bool ok = false;
    const int plain = t.toInt(&ok);
    bool onlyDigits = !t.isEmpty() && t.size() < 10;
    for (QChar c : t)
        onlyDigits = onlyDigits && c >= u'0' && c <= u'9';
    if (onlyDigits && ok && plain <= Highest && spin != plain)
        broken("a plain number of the table does not record itself", text);

    if (vq::typedSpin(r, text, vq::Wheel()) != spin)
        broken("a single-zero table records another spin", text);
    const std::optional<int> atDoubleZero =
        vq::typedSpin(r, text, vq::Wheel(vq::WheelKind::DoubleZero));
    if (t == u"00") {
        if (atDoubleZero != vq::Wheel::DoubleZero)
            broken("00 at a double-zero table does not record 00", text);
    } else if (atDoubleZero != spin) {
        broken("a double-zero table records another spin", text);
    }
    return 0;
}
