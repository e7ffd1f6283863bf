/*
 * Builds the shared sentences about past spins and zero rules. Most are fixed English text; the
 * two "not come" phrases add a lead-in before spinCountText, so the count gets the locale's group
 * separator and "spin" for exactly one.
 */
#include "text/wordtext.h"

#include "text/figuretext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

QString pastFiguresText() {
    return u"These figures describe the spins recorded; on a fair wheel every spin is "
           u"independent, so none of them makes a bet more or less likely next."_s;
}

// With 1 the result is "not come in 1 spin"; with 1500 in an English locale it is "not come in
// 1,500 spins".
QString notComeInText(std::int64_t spins, const QLocale& locale) {
    return u"not come in "_s + spinCountText(spins, locale);
}

QString notComeForText(std::int64_t spins, const QLocale& locale) {
    return u"not come for "_s + spinCountText(spins, locale);
}

QString zeroLosesText() {
    return u"These figures take it that a zero loses every outside bet."_s;
}

QString zerosLoseText() {
    return u"These figures take it that 0 and 00 both lose every outside bet."_s;
}

QString laPartageText() {
    return u"La partage: these figures take it that a zero loses every outside bet, but half "
           u"of an even-chance stake comes back."_s;
}

// This text ignores the locale and stays the same in every window.
QString enPrisonText() {
    return u"En prison: these figures take it that a zero loses every outside bet, but an "
           u"even-chance stake is held for one spin: back if that spin wins it, lost otherwise "
           u"(a second zero too). The two spins are one bet of the progression, lost or "
           u"pushed, and nothing new is staked on the second."_s;
}

} // namespace vq
