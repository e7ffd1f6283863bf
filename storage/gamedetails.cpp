/*
 * Tidies and checks the texts of GameDetails: tidied puts the three names on one line, and problem
 * runs textProblem over the four texts in a fixed order, returning the first reason found.
 */
#include "storage/gamedetails.h"

#include "text/figuretext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

QString oneLine(QString text) {
    // Each control character (tabs and line feeds among them) and each line or paragraph separator
    // becomes a space in place; trimmed then drops blanks at the ends, so "Table\t2\n" becomes
    // "Table 2".
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return text.trimmed();
}

} // namespace

GameDetails GameDetails::tidied() const {
    // The notes keep their line breaks.
    return {oneLine(casino), oneLine(table), oneLine(wheel), notes};
}

QString GameDetails::textProblem(const QString& text, const QString& what, int limit) {
    // A trailing s in `what` picks "hold" and "are" over "holds" and "is".
    const bool many = what.endsWith(u's'); // "the notes"
    // A NUL is reported before the length; size counts UTF-16 units.
    if (text.contains(QChar(u'\0')))
        return u"%1 %2 a NUL character"_s.arg(what, many ? u"hold"_s : u"holds"_s);
    if (text.size() > limit)
        return u"%1 %2 longer than %3 characters"_s.arg(what, many ? u"are"_s : u"is"_s,
                                                        countText(limit, QLocale()));
    return {};
}

QString GameDetails::problem() const {
    const std::pair<const QString*, QString> texts[] = {{&casino, u"the casino"_s},
                                                        {&table, u"the table"_s},
                                                        {&wheel, u"the wheel"_s},
                                                        {&notes, u"the notes"_s}};
    for (const auto& [text, what] : texts) {
        // The notes, told apart by address, get MaxNotes; the three names get MaxName.
        const QString p = textProblem(*text, what, text == &notes ? MaxNotes : MaxName);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

} // namespace vq
