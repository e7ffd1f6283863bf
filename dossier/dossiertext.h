#pragma once
// How the dossier writes its figures, in the locale's format: counts with the
// group separator, p-values with three significant digits, shares and edges
// as percentages. Like the wheel window's texts, but on Qt Core only.

#include "tracking/figuretext.h"

#include <QString>

#include <cstdint>

class QLocale;

namespace vq {

// Three significant digits, trailing zeros kept: 0.500, 0.0100, 3.20e-05.
QString dossierP(double p, const QLocale& locale);
// A figure with `decimals` decimals.
QString dossierFixed(double x, int decimals, const QLocale& locale);
// A share as "48 %" (`decimals` decimals); with `sign`, "+20.3 %" and "−2.7 %".
QString dossierPercent(double share, int decimals, const QLocale& locale, bool sign = false);

} // namespace vq
