#include "storage/gamedetails.h"

namespace vq {

namespace {

// The first `length` characters, never half of a surrogate pair.
QString cut(const QString& text, int length) {
    if (text.size() <= length)
        return text;
    return text.left(text.at(length - 1).isHighSurrogate() ? length - 1 : length);
}

QString oneLine(QString text) {
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return cut(text.trimmed(), GameDetails::MaxName).trimmed();
}

} // namespace

GameDetails GameDetails::tidied() const {
    return {oneLine(casino), oneLine(table), oneLine(wheel), cut(notes, MaxNotes)};
}

} // namespace vq
