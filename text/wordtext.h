#pragma once
// The words several windows share about figures of the past, so that each
// says them one way: the line that the figures describe the spins recorded,
// and how a number or bet that stays away is named. Nothing here says or
// suggests that anything is due: a stretch without a number says how long
// it has been away, never that it comes next.

#include <QString>

#include <cstdint>

class QLocale;

namespace vq {

// "These figures describe the spins recorded; on a fair wheel every spin is
// independent, so none of them makes a bet more or less likely next."
QString pastFiguresText();

// A number or bet that has not come in the whole game (or pool): "not come
// in 62 spins".
QString notComeInText(std::int64_t spins, const QLocale& locale);
// One that came, then stayed away: "not come for 37 spins".
QString notComeForText(std::int64_t spins, const QLocale& locale);

// The zero rule that figures of outside bets (colours, even and odd, halves,
// dozens, columns) are worked out by: a zero loses every outside bet's
// whole stake (no la partage, no en prison).
QString zeroLosesText();
// The same on a wheel with 0 and 00.
QString zerosLoseText();
// The zero rules for even chances at a single-zero table, as the figures
// take them: half the stake back (la partage); the stake held for one spin
// and what a progression makes of it (en prison).
QString laPartageText();
QString enPrisonText();

} // namespace vq
