#pragma once
// The systems window's own words: the names of the endings, progressions and
// bets, and the one sentence of the house edge that every system meets. Its
// figures (chances, money, intervals) are written by text/figuretext.h.

#include "systems/figures.h"
#include "systems/system.h"
#include "systems/systemsettings.h"

#include "text/figuretext.h"

#include <QString>

class QLocale;

namespace vq {

// "Goal reached", "Ruin or stop-loss", ...
QString endingName(Ending ending);
QString progressionName(ProgressionKind kind);
// "Red", "1 to 18", "1st 12 (1 to 12)", "column 1 (3, 6, …, 36)": the
// table's names; "0, 00, 1, 2 and 3", the five-number bet.
QString betName(BetTarget target);

// What a zero does to the bets, as the figures take it: the text module's
// sentence for the wheel's zeros and zero rule.
QString zeroRuleText(Wheel wheel);

// "Expected result -18.89 = -1/37 × 699.01 staked: the house edge, whatever
// the progression." (the edge as the wheel gives it). Amounts in money (units
// times `unit`). A simulation's result carries its interval and the house
// edge's figure of its own stake.
QString houseEdgeText(const Figures& figures, double unit, const QLocale& locale);

} // namespace vq
