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
    return u"These figures take it that a zero loses every outside bet."_s;
}

} // namespace vq
