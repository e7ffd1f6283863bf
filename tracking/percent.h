#pragma once
// The percentage marks of the tally charts, in the format "##0.## %": at most
// two decimals, rounded half away from zero, trailing zeros and a bare
// separator dropped, no thousands separator.

#include <QString>

#include <cstdint>

class QLocale;

namespace vq {

// A bar's share of its chart in hundredths of a per cent, computed in whole
// numbers so that halves round away from zero exactly. While the chart's total
// is 0 every bar stands at 100 % (10000).
std::int64_t shareHundredths(std::int64_t tally, std::int64_t total);

// "33.33 %", "12.5 %", "0 %", "100 %", with the locale's decimal separator.
QString percentText(std::int64_t tally, std::int64_t total, const QLocale& locale);

} // namespace vq
