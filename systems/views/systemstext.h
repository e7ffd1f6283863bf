#pragma once
// How the systems window writes its figures, in the locale's format: chances
// as percentages with two decimals ("61.59 %"; "0 %" only when none at all,
// "< 0.01 %" when some but fewer), amounts of money with two decimals, a
// simulation's 95 % intervals as ranges or "± half-width", the ending's name,
// and the one sentence of the house edge that every system meets.

#include "systems/figures.h"
#include "systems/system.h"
#include "systems/systemsettings.h"

#include "tracking/figuretext.h"

#include <QString>

class QLocale;

namespace vq {

QString chanceText(double chance, const QLocale& locale);
QString chanceRangeText(const Interval& interval, const QLocale& locale);
QString moneyText(double money, const QLocale& locale);
// "−18.85 ± 0.30"
QString moneyMarginText(double money, double half, const QLocale& locale);
QString spinsText(double spins, const QLocale& locale);

// "Goal reached", "Ruin or stop-loss", ...
QString endingName(Ending ending);
QString progressionName(ProgressionKind kind);
// "Red", "1 to 18", "1st 12 (1 to 12)", "column 1 (3, 6, …, 36)": the
// table's names.
QString betName(BetTarget target);

// "Expected result −18.89 = −1/37 × 699.01 staked: the house edge, whatever
// the progression." (the edge as the wheel gives it) Amounts in money (units times `unit`). A
// simulation's result carries its interval and the house edge's figure of its own stake.
QString houseEdgeText(const Figures& figures, double unit, const QLocale& locale);

} // namespace vq
