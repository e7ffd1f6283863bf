#pragma once
// The input of every fuzz target: one leading byte chooses the locale's
// decimal separator and how the rest is read, the rest is the text.
//   ','  decimal comma, the rest as UTF-8
//   'w'  decimal period, the rest as UTF-16 (odd byte dropped)
//   'W'  decimal comma, the rest as UTF-16
//   any other byte: decimal period, the rest as UTF-8
// So corpus files stay readable: ".12.5" is the text "12.5" on a period locale.

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq::fuzz {

struct Input {
    QString text;
    QChar decimal;
    QChar group;
};

inline bool decode(const std::uint8_t* data, std::size_t size, Input& in) {
    if (size < 1)
        return false;
    const char mode = char(data[0]);
    ++data;
    --size;
    const bool comma = mode == ',' || mode == 'W';
    in.decimal = QChar(comma ? u',' : u'.');
    in.group = QChar(comma ? u'.' : u',');
    if (mode == 'w' || mode == 'W') {
        in.text = QString(qsizetype(size / 2), Qt::Uninitialized);
        std::memcpy(in.text.data(), data, std::size_t(in.text.size()) * 2);
    } else {
        in.text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    return true;
}

inline bool hasDigit(const QString& s) {
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

// A broken rule: say which, with the text, and stop the run as a crash does.
[[noreturn]] inline void broken(const char* rule, const QString& text) {
    std::fprintf(stderr, "broken rule: %s\ntext: \"%s\"\n", rule, text.toUtf8().constData());
    std::abort();
}

} // namespace vq::fuzz
