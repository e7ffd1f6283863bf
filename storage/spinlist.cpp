#include "storage/spinlist.h"

#include "bankroll/numericvalue.h"
#include "tracking/classification.h"

#include <QIODevice>
#include <QStringDecoder>

#include <charconv>
#include <deque>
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

// A whole number 0..36 in digits, leading zeros allowed.
std::optional<int> spinNumber(QByteArrayView v) {
    if (v.isEmpty())
        return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
        if (n > 36)
            return std::nullopt;
    }
    return n;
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

QString notANumber(QByteArrayView v) {
    return quoted(v) + u" is not a whole number from 0 to 36"_s;
}

// A plain list: numbers between separators.
SpinListReading readList(QByteArrayView text, qsizetype line) {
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
        if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && text[end] != ',' && text[end] != ';' && text[end] != ' ' &&
               text[end] != '\t' && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QByteArrayView token = text.sliced(i, end - i);
        const auto number = spinNumber(token);
        if (!number)
            return failed(line, notANumber(token));
        RecordedSpin s;
        s.number = *number;
        r.spins.push_back(s);
        i = end;
    }
    return r;
}

// CSV records, one at a time, with the line each starts on.
class CsvReader {
public:
    CsvReader(QByteArrayView text, char separator, qsizetype line)
        : m_text(text), m_separator(separator), m_line(line) {}

    // The next record's fields into `fields` (views into the text, or into
    // `unquoted` for quoted fields); false at the end of the text.
    bool next(std::vector<QByteArrayView>& fields, std::deque<QByteArray>& unquoted,
              qsizetype& line) {
        fields.clear();
        unquoted.clear();
        // Blank lines between records are skipped.
        while (m_pos < m_text.size() && (m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
            m_line += m_text[m_pos] == '\n';
            ++m_pos;
        }
        if (m_pos >= m_text.size())
            return false;
        line = m_line;
        for (;;) {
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
                unquoted.push_back(value); // a deque: the views of earlier ones stay valid
                fields.push_back(unquoted.back());
                m_pos = end;
            } else {
                qsizetype end = m_pos;
                while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\n')
                    ++end;
                fields.push_back(m_text.sliced(m_pos, end - m_pos));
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
};

SpinListReading readCsv(QByteArrayView text, qsizetype line) {
    const qsizetype headerEnd = text.indexOf('\n');
    const QByteArrayView headerLine = text.first(headerEnd < 0 ? text.size() : headerEnd);
    const char separator = headerLine.contains(',')   ? ','
                           : headerLine.contains(';') ? ';'
                           : headerLine.contains('\t') ? '\t'
                                                       : ',';
    CsvReader reader(text, separator, line);
    std::vector<QByteArrayView> fields;
    std::deque<QByteArray> unquoted;
    qsizetype at = line;
    reader.next(fields, unquoted, at);
    qsizetype number = -1, balance = -1, result = -1;
    for (qsizetype i = 0; i < qsizetype(fields.size()); ++i) {
        const QByteArrayView name = trimmed(fields[std::size_t(i)]);
        if (sameWord(name, "number") && number < 0)
            number = i;
        else if (sameWord(name, "balance") && balance < 0)
            balance = i;
        else if (sameWord(name, "result") && result < 0)
            result = i;
    }
    if (number < 0)
        return failed(at, u"the first line names no “number” column"_s);

    const char decimal = separator == ',' ? '.' : ',';
    SpinListReading r;
    auto field = [&fields](qsizetype i) {
        return i >= 0 && i < qsizetype(fields.size()) ? trimmed(fields[std::size_t(i)])
                                                      : QByteArrayView();
    };
    while (reader.next(fields, unquoted, at)) {
        // A line of nothing but separators, as spreadsheets leave at the end.
        bool empty = true;
        for (QByteArrayView f : fields)
            empty = empty && trimmed(f).isEmpty();
        if (empty)
            continue;
        RecordedSpin s;
        const auto n = spinNumber(field(number));
        if (!n)
            return failed(at, notANumber(field(number)));
        s.number = *n;
        const auto b = balanceValue(field(balance), decimal);
        if (!b)
            return failed(at, quoted(field(balance)) + u" is not a balance"_s);
        s.balance = *b;
        const auto w = resultValue(field(result));
        if (!w)
            return failed(at, quoted(field(result)) + u" is not a result (won, lost or empty)"_s);
        s.result = *w;
        r.spins.push_back(s);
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

SpinListReading SpinList::read(QByteArrayView text) {
    QByteArray converted;
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF")) {
        QStringDecoder decode(text.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                           : QStringConverter::Utf16BE);
        converted = QString(decode(text.sliced(2))).toUtf8();
        text = converted;
    } else if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    // The first line that is not blank tells a CSV file (a header with a
    // letter) from a list.
    qsizetype line = 1, start = 0;
    for (;;) {
        const qsizetype end = text.indexOf('\n', start);
        const QByteArrayView l = trimmed(text.sliced(start, (end < 0 ? text.size() : end) - start));
        if (!l.isEmpty() || end < 0)
            break;
        start = end + 1;
        ++line;
    }
    bool letter = false;
    const qsizetype end = text.indexOf('\n', start);
    for (char c : text.sliced(start, (end < 0 ? text.size() : end) - start))
        letter = letter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    SpinListReading r = letter ? readCsv(text.sliced(start), line) : readList(text.sliced(start), line);
    if (!r.problem.isEmpty()) {
        r.spins.clear();
    } else if (r.spins.empty()) {
        r.line = 0;
        r.problem = u"it holds no spins"_s;
    }
    return r;
}

} // namespace vq
