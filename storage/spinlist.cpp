#include "storage/spinlist.h"

#include "bankroll/numericvalue.h"
#include "tracking/classification.h"

#include <QIODevice>
#include <QStringDecoder>

#include <charconv>
#include <array>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

constexpr qsizetype ChunkBytes = 1 << 16;
// How much of a bad value a message quotes.
constexpr qsizetype QuotedChars = 24;

void append(QByteArray& out, qint64 v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

void append(QByteArray& out, double v) {
    // The shortest text that reads back as the same double, in the C
    // locale's form whatever the program's locale.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

QByteArrayView trimmed(QByteArrayView v) {
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t'))
        v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r'))
        v.chop(1);
    return v;
}

bool sameWord(QByteArrayView v, QByteArrayView word) {
    return v.compare(word, Qt::CaseInsensitive) == 0;
}

// A value as a message quotes it: the start of it, control characters shown as "?".
QString quoted(QByteArrayView v) {
    QString s = QString::fromUtf8(v.first(std::min(v.size(), QuotedChars * 4)));
    if (s.size() > QuotedChars)
        s = s.first(QuotedChars) + u"…"_s;
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    return u"“"_s + s + u"”"_s;
}

// A plain decimal number: sign, digits with at most one decimal separator,
// an exponent; within the fields' limit.
std::optional<double> balanceValue(QByteArrayView v, char decimal) {
    if (v.isEmpty())
        return 0.0;
    QByteArray plain;
    plain.reserve(v.size());
    qsizetype i = 0;
    if (v[0] == '+' || v[0] == '-') {
        if (v[0] == '-')
            plain += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < v.size(); ++i) {
        const char c = v[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain += c;
        } else if ((c == '.' || c == decimal) && !point) {
            point = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < v.size() && (v[i] == '+' || v[i] == '-'))
            plain += v[i++];
        bool expDigits = false;
        for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
            expDigits = true;
            plain += v[i];
        }
        if (!expDigits)
            return std::nullopt;
    }
    if (i != v.size())
        return std::nullopt;
    double d = 0;
    const auto r = std::from_chars(plain.constData(), plain.constData() + plain.size(), d);
    // Too small to hold (1e-400) reads as 0, as the fields read it; too
    // large is no balance.
    if (r.ec == std::errc::result_out_of_range) {
        const qsizetype e = plain.indexOf('e');
        if (e >= 0 && e + 1 < plain.size() && plain[e + 1] == '-')
            return 0.0;
        return std::nullopt;
    }
    if (r.ec != std::errc() || r.ptr != plain.constData() + plain.size() || !std::isfinite(d) ||
        std::abs(d) > MaxMagnitude)
        return std::nullopt;
    return d;
}

std::optional<PendingResult> resultValue(QByteArrayView v) {
    if (v.isEmpty())
        return PendingResult::None;
    if (sameWord(v, "won"))
        return PendingResult::Won;
    if (sameWord(v, "lost"))
        return PendingResult::Lost;
    return std::nullopt;
}

SpinListReading failed(qsizetype line, const QString& what) {
    SpinListReading r;
    r.line = line;
    r.problem = what;
    return r;
}

bool isDoubleZero(QByteArrayView v) {
    return v.size() == 2 && v[0] == '0' && v[1] == '0';
}

// The pocket a field names. "00" is the double zero, never 0 with a
// leading zero: a list of a double-zero table imported into a single-zero
// game is refused, not read with its 00s made 0s.
std::optional<int> pocketOf(QByteArrayView v, Wheel wheel) {
    if (isDoubleZero(v) && !wheel.isPocket(Wheel::DoubleZero))
        return std::nullopt;
    return wheel.pocketNamed(v);
}

QString notANumber(QByteArrayView v, Wheel wheel) {
    if (isDoubleZero(v) && !wheel.isPocket(Wheel::DoubleZero))
        return u"“00” is the double zero, which the game's single-zero wheel does not have"_s;
    QString s = quoted(v) + u" is not a whole number from 0 to %1"_s.arg(Wheel::HighestNumber);
    if (wheel.isPocket(Wheel::DoubleZero))
        s += u" or "_s + wheel.name(Wheel::DoubleZero);
    return s;
}

// A plain list: numbers between separators.
// Spins read between two looks at the progress.
constexpr std::size_t ProgressEvery = 65536;

// Tells how far the reading got; false once it is to stop.
bool goOn(const Progress& progress, qsizetype at, qsizetype size, SpinListReading& r) {
    progress.report(at, size);
    if (!progress.stopped())
        return true;
    r.spins.clear();
    r.stopped = true;
    r.problem = u"the reading was cancelled"_s;
    return false;
}

SpinListReading readList(QByteArrayView text, qsizetype line, Wheel wheel,
                         const Progress& progress) {
    SpinListReading r;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (c == ',' || c == ';' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && text[end] != ',' && text[end] != ';' && text[end] != ' ' &&
               text[end] != '\t' && text[end] != '\n')
            ++end;
        const QByteArrayView token = text.sliced(i, end - i);
        const auto number = pocketOf(token, wheel);
        if (!number)
            return failed(line, notANumber(token, wheel));
        RecordedSpin s;
        s.number = *number;
        r.spins.push_back(s);
        i = end;
        if (r.spins.size() % ProgressEvery == 0 && !goOn(progress, i, n, r))
            return r;
    }
    return r;
}

// CSV records, one at a time, with the line each starts on. Line ends are
// line feeds (the text is read with every line end made one).
class CsvReader {
public:
    CsvReader(QByteArrayView text, char separator, qsizetype line)
        : m_text(text), m_separator(separator), m_line(line) {}
    // Where reading has got to in the text.
    qsizetype at() const { return m_pos; }

    // The next record: visit(index, value, transient) for each of its
    // fields, in order; false at the end of the text. The value is a view
    // into the text, or for a quoted field (transient) into the reader,
    // valid only while it is visited. Nothing is kept of a field the
    // visitor does not keep, so a record costs the same memory however many
    // fields it has.
    template <typename Visit> bool next(Visit&& visit, qsizetype& line) {
        // Blank lines between records are skipped, and counted.
        while (m_pos < m_text.size() && m_text[m_pos] == '\n') {
            ++m_line;
            ++m_pos;
        }
        if (m_pos >= m_text.size())
            return false;
        line = m_line;
        for (qsizetype index = 0;; ++index) {
            // Blanks before a quote belong to no field.
            qsizetype start = m_pos;
            while (start < m_text.size() && (m_text[start] == ' ' || m_text[start] == '\t') &&
                   m_separator != '\t')
                ++start;
            if (start < m_text.size() && m_text[start] == '"') {
                QByteArray value;
                qsizetype i = start + 1;
                for (;;) {
                    if (i >= m_text.size())
                        break; // an open quote runs to the end
                    const char c = m_text[i];
                    if (c == '"') {
                        if (i + 1 < m_text.size() && m_text[i + 1] == '"') {
                            value += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    m_line += c == '\n';
                    value += c;
                    ++i;
                }
                // Anything after the closing quote, up to the separator, is kept.
                qsizetype end = i;
                while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n')
                    ++end;
                value += m_text.sliced(i, end - i);
                m_unquoted = std::move(value);
                visit(index, QByteArrayView(m_unquoted), true);
                m_pos = end;
            } else {
                qsizetype end = m_pos;
                while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n')
                    ++end;
                visit(index, m_text.sliced(m_pos, end - m_pos), false);
                m_pos = end;
            }
            if (m_pos >= m_text.size())
                return true;
            if (m_text[m_pos] == '\n') {
                ++m_line;
                ++m_pos;
                return true;
            }
            ++m_pos; // the separator
        }
    }

private:
    QByteArrayView m_text;
    char m_separator;
    qsizetype m_line;
    qsizetype m_pos = 0;
    QByteArray m_unquoted; // the quoted field being visited
};

// The separator a header line uses: a comma, a semicolon or a tab.
char separatorOf(QByteArrayView headerLine) {
    return headerLine.contains(',')    ? ','
           : headerLine.contains(';')  ? ';'
           : headerLine.contains('\t') ? '\t'
                                       : ',';
}

bool hasLetter(QByteArrayView v) {
    for (char c : v)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

// Where the columns a spin is read from stand; -1 where there is none.
struct Columns {
    qsizetype number = -1, balance = -1, result = -1;
    bool words = true; // every field of the line holds a letter (or nothing)
};

Columns columnsOf(QByteArrayView firstLine) {
    CsvReader reader(firstLine, separatorOf(firstLine), 1);
    Columns c;
    qsizetype line = 0;
    reader.next(
        [&c](qsizetype i, QByteArrayView field, bool) {
            const QByteArrayView name = trimmed(field);
            c.words = c.words && (name.isEmpty() || hasLetter(name));
            if (sameWord(name, "number") && c.number < 0)
                c.number = i;
            else if (sameWord(name, "balance") && c.balance < 0)
                c.balance = i;
            else if (sameWord(name, "result") && c.result < 0)
                c.result = i;
        },
        line);
    return c;
}

SpinListReading readCsv(QByteArrayView text, const Columns& columns, qsizetype first, Wheel wheel,
                        const Progress& progress) {
    const qsizetype headerEnd = text.indexOf('\n');
    const char separator = separatorOf(text.first(headerEnd < 0 ? text.size() : headerEnd));
    CsvReader reader(text, separator, first);
    qsizetype header = first;
    reader.next([](qsizetype, QByteArrayView, bool) {}, header);

    const char decimal = separator == ',' ? '.' : ',';
    SpinListReading r;
    // The number, balance and result of a record; a quoted one is copied.
    const std::array<qsizetype, 3> at{columns.number, columns.balance, columns.result};
    std::array<QByteArrayView, 3> values;
    std::array<QByteArray, 3> copies;
    bool empty = true;
    auto keep = [&](qsizetype i, QByteArrayView field, bool transient) {
        field = trimmed(field);
        empty = empty && field.isEmpty();
        for (std::size_t k = 0; k < at.size(); ++k) {
            if (i != at[k])
                continue;
            if (transient) {
                copies[k] = field.toByteArray();
                field = copies[k];
            }
            values[k] = field;
        }
    };
    qsizetype line = first;
    for (;;) {
        values = {};
        empty = true;
        if (!reader.next(keep, line))
            break;
        // A line of nothing but separators, as spreadsheets leave at the end.
        if (empty)
            continue;
        const auto [number, balance, result] = values;
        RecordedSpin s;
        const auto n = pocketOf(number, wheel);
        if (!n)
            return failed(line, notANumber(number, wheel));
        s.number = *n;
        const auto b = balanceValue(balance, decimal);
        if (!b)
            return failed(line, quoted(balance) + u" is not a balance"_s);
        s.balance = *b;
        const auto w = resultValue(result);
        if (!w)
            return failed(line, quoted(result) + u" is not a result (won, lost or empty)"_s);
        s.result = *w;
        r.spins.push_back(s);
        if (r.spins.size() % ProgressEvery == 0 && !goOn(progress, reader.at(), text.size(), r))
            return r;
    }
    return r;
}

} // namespace

QByteArray SpinList::header() {
    return "turn,number,colour,parity,half,column,dozen,balance,result\n"_ba;
}

void SpinList::appendLine(QByteArray& out, qint64 turn, const RecordedSpin& s) {
    const int n = s.number;
    append(out, turn);
    out += ',';
    if (n == Wheel::DoubleZero)
        out += "00"; // 37 is the pocket's id, not its name
    else
        append(out, qint64(n));
    out += RedNumbers.contains(n) ? ",red," : BlackNumbers.contains(n) ? ",black," : ",zero,";
    out += OddNumbers.contains(n) ? "odd," : EvenNumbers.contains(n) ? "even," : ",";
    out += LowNumbers.contains(n) ? "low," : HighNumbers.contains(n) ? "high," : ",";
    for (Family f : {Family::Columns, Family::Dozens}) {
        const int category = categoryOf(f, n);
        if (category >= 0)
            append(out, qint64(category + 1));
        out += ',';
    }
    append(out, s.balance);
    out += s.result == PendingResult::Won ? ",won\n" : s.result == PendingResult::Lost ? ",lost\n" : ",\n";
}

bool SpinList::write(const Game& game, QIODevice& out) {
    QByteArray chunk = header();
    bool ok = true;
    qint64 turn = 0;
    game.forEachSpin(0, [&](const RecordedSpin& s) {
        appendLine(chunk, ++turn, s);
        if (chunk.size() >= ChunkBytes) {
            ok = ok && out.write(chunk) == chunk.size();
            chunk.clear();
        }
    });
    return ok && out.write(chunk) == chunk.size();
}

SpinListReading SpinList::read(QByteArrayView text, Wheel wheel, const Progress& progress) {
    QByteArray converted;
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        QStringDecoder decode(text.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE);
        converted = QString(decode(text.sliced(2))).toUtf8();
        text = converted;
    } else if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    // CR (older Macs' spreadsheets), LF and CRLF all end a line, mixed too:
    // from here on a line ends in a line feed.
    if (text.contains('\r')) {
        QByteArray lines;
        lines.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] != '\r')
                lines += text[i];
            else if (i + 1 >= text.size() || text[i + 1] != '\n')
                lines += '\n';
        }
        converted = std::move(lines);
        text = converted;
    }
    // The first line that is not blank is a CSV header when it reads as
    // one: words, one of them "number". Any other text is a list.
    qsizetype line = 1, start = 0;
    for (;;) {
        const qsizetype end = text.indexOf('\n', start);
        const QByteArrayView l = trimmed(text.sliced(start, (end < 0 ? text.size() : end) - start));
        if (!l.isEmpty() || end < 0)
            break;
        start = end + 1;
        ++line;
    }
    const qsizetype end = text.indexOf('\n', start);
    const Columns columns = columnsOf(text.sliced(start, (end < 0 ? text.size() : end) - start));
    SpinListReading r = columns.words && columns.number >= 0
                            ? readCsv(text.sliced(start), columns, line, wheel, progress)
                            : readList(text.sliced(start), line, wheel, progress);
    if (!r.problem.isEmpty() || r.stopped) {
        r.spins.clear();
    } else if (r.spins.empty()) {
        r.line = 0;
        r.problem = u"it holds no spins"_s;
    }
    return r;
}

} // namespace vq
