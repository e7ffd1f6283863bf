#pragma once
// Spins as text, for spreadsheets and for lists kept elsewhere.
//
// Export writes CSV (RFC 4180, with nothing that needs quotes, each line
// ending in a line feed) with a header row and one line per spin:
//
//   turn,number,colour,parity,half,column,dozen,balance,result
//   1,17,black,odd,low,2,2,480,won
//   2,0,zero,,,,,455.5,
//
//   number  0 to 36, and 00 on a double-zero wheel
//   colour  red, black, or zero for 0 and 00
//   parity  odd, even, or empty for a zero
//   half    low (1 to 18), high (19 to 36), or empty for a zero ("1-18" would be
//           read as a date by spreadsheets)
//   column  1, 2, 3 as the table names them (column 1 is 3, 6, ..., 36), or empty
//   dozen   1 (1 to 12), 2 (13 to 24), 3 (25 to 36), or empty
//   balance the spin's money sample, with a period as the decimal separator
//           whatever the locale, in the shortest form that reads back exactly
//   result  won, lost, or empty when the spin recorded neither
//
// Import reads either such a CSV file or a plain list of numbers. CR, LF
// and CRLF end a line, mixed too.
// - CSV: the first line that is not blank names the columns when it reads
//   as a header: every field a word (or empty), one of them "number".
//   Columns are found by name, in any order and case; "balance" and
//   "result" are read when there (an empty balance is 0, an empty result
//   neither won nor lost); every other column (turn,
//   colour, ...) is ignored, since it follows from the number or from the
//   order of the lines. Fields may be quoted as spreadsheets quote them; the
//   separator is the header's: a comma, a semicolon or a tab (with a
//   semicolon or a tab, a balance may have a decimal comma).
// - A list (any other text): numbers separated by commas, semicolons,
//   spaces, tabs or new lines; separators in a row count as one.
// Reading costs memory for the spins read, not for separators or fields
// that are not read.
// A number must name a pocket of the wheel as Wheel::pocketNamed reads it:
// a whole number from 0 to the highest in digits (leading zeros allowed),
// or 00 for the double zero (refused on a single-zero wheel, never read as 0),
// a balance a plain decimal number (sign, digits, decimal separator,
// exponent; no thousands separators) within +-1e15, a result won or lost.
// Anything else stops the reading with the line it is on, and nothing is
// read: all or nothing. UTF-8 (with or without a byte order mark) and UTF-16
// with a byte order mark are read.

#include "jobs/progress.h"
#include "tracking/game.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class QIODevice;

namespace vq {

struct SpinListReading {
    std::vector<RecordedSpin> spins; // empty when there is a problem
    qsizetype line = 0;              // the line of the problem, from 1; 0: the whole text
    bool stopped = false;            // the reading was stopped before its end
    QString problem;                 // "“99” is not a whole number from 0 to ..."
};

class SpinList {
public:
    // The largest file imported: far more than any list of spins needs.
    static constexpr qint64 MaxBytes = 128 * 1024 * 1024;

    static QByteArray header(); // the header row, with its line end
    // One spin's line, with its line end.
    static void appendLine(QByteArray& out, qint64 turn, const RecordedSpin& spin);
    // The whole game as CSV into `out`; false when the device failed.
    static bool write(const Game& game, QIODevice& out);

    // Numbers are read as the wheel names its pockets. `progress` is told
    // the share of the text read now and then; once stopped, the reading
    // ends with no spins (`stopped`).
    static SpinListReading read(QByteArrayView text, Wheel wheel = Wheel(),
                                const Progress& progress = Progress());
};

} // namespace vq
