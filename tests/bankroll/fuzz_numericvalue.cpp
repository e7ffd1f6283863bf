// libFuzzer target for the numeric-field rules: any text, any separators.
// Reading must stay finite and within the limit, formatting must read back,
// and nothing may trip the sanitizers.

#include "bankroll/numericvalue.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    // An odd first byte fuzzes comma decimals with period grouping, an even one the reverse.
    const QChar decimal(char16_t(data[0] % 2 ? u',' : u'.'));
    const QChar group(char16_t(decimal == u'.' ? u',' : u'.'));
    // Bytes 1 and 2 make one UTF-16 unit, used as the typed key and, reduced, as selection bounds.
    const auto keyAt = char16_t(data[1] | (data[2] << 8));
    data += 3;
    size -= 3;
    // The rest becomes raw UTF-16 units, lone surrogates included; an odd last byte is dropped by
    // the halving.
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, std::size_t(text.size()) * 2);

    const vq::NumericReading r = vq::readNumeric(text, decimal);
    if (!std::isfinite(r.value) || std::fabs(r.value) > vq::MaxMagnitude)
        std::abort();
    if (const auto v = vq::parseBalanceAnswer(text, decimal))
        if (!std::isfinite(*v) || std::fabs(*v) > vq::MaxMagnitude)
            std::abort();
    (void)vq::integerValue(r.value);
    for (int decimals : {0, 2}) {
        const QString shown = vq::formatNumeric(r.value, decimals, decimal, group);
        const vq::NumericReading back = vq::readNumeric(shown, decimal);
        // Two decimals must read back within half a hundredth plus a slack growing with the
        // magnitude; whole output only has to read as a number.
        if (!back.isNumber || (decimals == 2 && std::fabs(back.value - r.value) > 0.005 + 1e-9 * std::fabs(r.value)))
            std::abort();
    }
    (void)vq::acceptsKey(true, text, keyAt % (text.size() + 2), 3, QChar(keyAt), decimal);
    (void)vq::acceptsKey(false, text, 0, keyAt, QChar(keyAt), decimal);
    return 0;
}
