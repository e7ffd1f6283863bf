/*
 * Puts the wheel window's results into words: a region is named by its sector or, when the regions
 * are arcs, by its first and last pockets, and each fairness verdict gets one sentence with
 * figures written by figuretext.
 */
#include "wheel/views/wheeltext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

QString regionName(Wheel wheel, const WheelRegions& regions, int i) {
    const auto at = std::size_t(i);
    if (!regions.arcs)
        return Wheel::sectorName(wheel.sectorAt(i));
    return u"Arc %1 to %2"_s.arg(wheel.name(regions.first[at]), wheel.name(regions.last[at]));
}

QString verdictText(const Fairness& fairness, const QLocale& locale) {
    switch (fairness.verdict) {
    case Verdict::TooFewSpins:
        return u"The test needs at least %1 spins (five expected per number); %2 so far."_s.arg(
            countText(fairness.minSpins, locale), countText(fairness.spins, locale));
    case Verdict::NoSignOfBias:
        return u"No sign of bias"_s;
    case Verdict::Unlikely:
        return u"Unlikely on a fair wheel (p < %1)"_s.arg(decimalText(FairnessLevel, 2, locale));
    }
    // Reached only for a verdict outside the three cases, which then gets an empty text.
    return {};
}

} // namespace vq
