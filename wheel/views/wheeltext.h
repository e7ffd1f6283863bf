#pragma once
// The wheel window's own words: the test's verdict as one plain sentence, the
// names of its sectors and arcs, and what screen readers say for the "–" of a
// number or sector not come yet.
// Its figures are written by text/figuretext.h.

#include "text/figuretext.h"
#include "wheel/fairness.h"
#include "wheel/wheelregions.h"

#include <QString>

class QLocale;

namespace vq {

// "Spins since" of a number or sector that has not come in the game is
// NoFigure (0 would say it came on the last spin); screen readers say this.
inline const QString NeverCameSaid = QStringLiteral("never came");

// A region's name: the sector's ("Voisins du zéro"), or an arc's by its
// first and last pocket clockwise ("Arc 00 to 31").
QString regionName(Wheel wheel, const WheelRegions& regions, int i);

// "No sign of bias", "Unlikely on a fair wheel (p < 0.01)", or, below 185
// spins, what the test still needs.
QString verdictText(const Fairness& fairness, const QLocale& locale);

} // namespace vq
