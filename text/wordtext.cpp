#include "text/wordtext.h"

#include "text/figuretext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

QString pastFiguresText() {
    return u"These figures describe the spins recorded; on a fair wheel every spin is "
           u"independent, so none of them makes a bet more or less likely next."_s;
}

QString notComeInText(std::int64_t spins, const QLocale& locale) {
    return u"not come in "_s + spinCountText(spins, locale);
}

QString notComeForText(std::int64_t spins, const QLocale& locale) {
    return u"not come for "_s + spinCountText(spins, locale);
}

QString zeroLosesText() {
    return u"A zero loses every outside bet its whole stake: the rule these figures are "
           u"worked out by."_s;
}

} // namespace vq
