// Spins as text: the CSV of a known game, word for word, in two locales;
// lists and CSV files read with their numbers, balances and results, with
// line ends of every kind; every value that is not a spin refused with its
// line, and nothing read then; separators cost no memory.

#include "support/allocations.h"
#include "support/coregame.h"
#include "storage/spinlist.h"

#include <QBuffer>
#include <QLocale>
#include <QTest>

#include <clocale>

using namespace Qt::StringLiterals;
using vq::Game;
using vq::PendingResult;
using vq::RecordedSpin;
using vq::SpinList;

// Checks SpinList both ways: writing a game as CSV and reading spins back from lists or CSV text.
// The write tests compare exact bytes, in the C and German locales. Each read test turns the spins
// read into "number balance result" strings, so one QCOMPARE checks the whole result. The refusal
// tests check the reported problem text and line together, and expect that no spins are returned.
// Registering vq::Wheel as a metatype lets readsWhatItWrites take a wheel from its data table.
Q_DECLARE_METATYPE(vq::Wheel)

namespace {

// Each spin as "number balance result".
QStringList described(const std::vector<RecordedSpin>& spins) {
    // Balance is printed with 17 significant digits, so near values such as 455.5 and 455.50000001
    // stay distinct. The result prints as its int, which the data rows show as 0 for empty, 1 for
    // won and 2 for lost.
    QStringList out;
    for (const RecordedSpin& s : spins)
        out << u"%1 %2 %3"_s.arg(s.number).arg(s.balance, 0, 'g', 17).arg(int(s.result));
    return out;
}

// A failed write returns an empty array, which differs from every expected text, so a write
// failure shows up as a mismatch.
QByteArray exported(const Game& g) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!SpinList::write(g, out))
        return {};
    return out.data();
}

} // namespace

class TestSpinList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void exportsKnownGame_data();
    void exportsKnownGame();
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void readsWhatItWrites_data();
    void readsWhatItWrites();
    void readsTheDoubleZero();
    void separatorsCostNoMemory_data();
    void separatorsCostNoMemory();
};

// Runs after every test function. It puts both the Qt default locale and the C library locale back
// to C, so the German row cannot change how later tests read or write numbers.
void TestSpinList::cleanup() {
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

void TestSpinList::exportsKnownGame_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << u"C"_s;
    QTest::newRow("German: a decimal comma") << u"de_DE"_s;
}

// Whatever the locale, a period as the decimal separator and the same words.
void TestSpinList::exportsKnownGame() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // The setlocale result is not checked. Where de_DE.UTF-8 is not installed, this row tests only
    // the QLocale default.
    std::setlocale(LC_ALL, (locale + u".UTF-8"_s).toLatin1().constData()); // where installed
    Game g;
    g.importSpins({{.number = 17, .balance = 480, .result = PendingResult::Won},
                   {.number = 0, .balance = 455.5, .result = {}},
                   {.number = 32, .balance = -12.25, .result = PendingResult::Lost},
                   {.number = 3, .balance = 0, .result = {}},
                   {.number = 36, .balance = 1e15, .result = PendingResult::Won},
                   {.number = 12, .balance = 0.1, .result = {}}});
    // Read each row as turn, number, the five derived columns, balance and result. Zero leaves
    // parity through dozen empty, 1e15 is written as "1e+15", and a spin with no result ends in a
    // bare comma.
    QCOMPARE(exported(g), QByteArray("turn,number,colour,parity,half,column,dozen,balance,result\n"
                                     "1,17,black,odd,low,2,2,480,won\n"
                                     "2,0,zero,,,,,455.5,\n"
                                     "3,32,red,even,high,2,3,-12.25,lost\n"
                                     "4,3,red,odd,low,1,1,0,\n"
                                     "5,36,red,even,high,1,3,1e+15,won\n"
                                     "6,12,red,even,low,1,1,0.1,\n"));
    // A game with no spins writes exactly the header and nothing more.
    QCOMPARE(exported(Game()), SpinList::header());
}

void TestSpinList::reads_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("spins"); // "number balance result"
    // A plain list has no balance or result, so every spin reads with balance 0 and result 0.
    QTest::newRow("commas") << "17,0,32"_ba << QStringList{u"17 0 0"_s, u"0 0 0"_s, u"32 0 0"_s};
    QTest::newRow("spaces and new lines")
        << "17 0\n32\n\n 5"_ba << QStringList{u"17 0 0"_s, u"0 0 0"_s, u"32 0 0"_s, u"5 0 0"_s};
    QTest::newRow("separators in a row")
        << ",,17 ,; 0\t\t32,\r\n5,\r\n"_ba
        << QStringList{u"17 0 0"_s, u"0 0 0"_s, u"32 0 0"_s, u"5 0 0"_s};
    QTest::newRow("leading zeros")
        << "007, 036\n05"_ba << QStringList{u"7 0 0"_s, u"36 0 0"_s, u"5 0 0"_s};
    QTest::newRow("UTF-8 byte order mark") << "\xEF\xBB\xBF" "17,5"_ba
                                           << QStringList{u"17 0 0"_s, u"5 0 0"_s};
    QTest::newRow("UTF-16 with its byte order mark")
        << QByteArray("\xFF\xFE" "1\0" "7\0" ",\0" "5\0", 10) << QStringList{u"17 0 0"_s, u"5 0 0"_s};
    QTest::newRow("exported CSV")
        << "turn,number,colour,parity,half,column,dozen,balance,result\n"
           "1,17,black,odd,low,2,2,480,won\n2,0,zero,,,,,455.5,\n3,32,red,even,high,2,3,-12.25,lost\n"_ba
        << QStringList{u"17 480 1"_s, u"0 455.5 0"_s, u"32 -12.25 2"_s};
    // Headers match regardless of case and column order. Here "480,5" reads as 480.5, -1e2 reads
    // as -100, and an empty Result field reads as 0.
    QTest::newRow("columns in another order, quoted, semicolons, decimal commas")
        << "\"Result\";\"Number\";\"Balance\"\r\n\"won\";17;\"480,5\"\r\n;\"0\";-1e2\r\n"_ba
        << QStringList{u"17 480.5 1"_s, u"0 -100 0"_s};
    QTest::newRow("tabs") << "number\tbalance\n17\t+2.5E1\n"_ba << QStringList{u"17 25 0"_s};
    QTest::newRow("only numbers, blank lines, a line of separators")
        << "\nnumber\n17\n\n0\n,\n"_ba << QStringList{u"17 0 0"_s, u"0 0 0"_s};
    QTest::newRow("a quoted field over two lines, ignored")
        << "number,note\n17,\"a\nb\"\n5,x\n"_ba << QStringList{u"17 0 0"_s, u"5 0 0"_s};
    // A balance too small for a double underflows to 0 and is read, not refused.
    QTest::newRow("a balance too small to hold") << "number,balance\n1,1e-400\n"_ba
                                                  << QStringList{u"1 0 0"_s};
    QTest::newRow("a semicolon right after a number") << "17;5;0\n32;"_ba
        << QStringList{u"17 0 0"_s, u"5 0 0"_s, u"0 0 0"_s, u"32 0 0"_s};
    QTest::newRow("CR line ends, CSV") << "number,balance\r17,1\r5,2\r"_ba
                                       << QStringList{u"17 1 0"_s, u"5 2 0"_s};
    QTest::newRow("line ends mixed, CSV")
        << "number;result\r\n17;won\r5;\n0;lost\r\n"_ba
        << QStringList{u"17 0 1"_s, u"5 0 0"_s, u"0 0 2"_s};
    QTest::newRow("a header of words, one empty") << "Number,,note\n7,,x\n"_ba
                                                   << QStringList{u"7 0 0"_s};
}

void TestSpinList::reads() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, spins);
    // No wheel is passed, so reading uses the default single-zero wheel, the same one the refusal
    // texts name.
    const vq::SpinListReading r = SpinList::read(text);
    QCOMPARE(r.problem, QString());
    QCOMPARE(described(r.spins), spins);
}

// On a double-zero wheel "00" names the double zero; a single-zero wheel
// has none, and a list that names it is refused (refuses()), never read
// with its 00s made 0s.
void TestSpinList::readsTheDoubleZero() {
    const vq::Wheel us(vq::WheelKind::DoubleZero);
    vq::SpinListReading r = SpinList::read("00, 0, 000, 36"_ba, us);
    QCOMPARE(r.problem, QString());
    QCOMPARE(described(r.spins), (QStringList{u"37 0 0"_s, u"0 0 0"_s, u"0 0 0"_s, u"36 0 0"_s}));
    r = SpinList::read("number,balance\n00,5\n37,5\n"_ba, us);
    QCOMPARE(r.line, 3);
    QCOMPARE(r.problem, u"“37” is not a whole number from 0 to 36 or 00"_s);
    // On the default wheel the same "00" gives no spins.
    QVERIFY(SpinList::read("00"_ba).spins.empty());
}

void TestSpinList::refuses_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("problem");
    // Each number refusal is the offending field in curly quotes followed by this fixed text.
    const QString notANumber = u"is not a whole number from 0 to 36"_s;
    QTest::newRow("37 in a list") << "17,5\n0 37 4"_ba << 2 << u"“37” "_s + notANumber;
    const QString noDoubleZero =
        u"“00” is the double zero, which the game's single-zero wheel does not have"_s;
    QTest::newRow("00 in a list") << "17,5\n0 00 4"_ba << 2 << noDoubleZero;
    QTest::newRow("00 in an exported CSV")
        << "turn,number,balance\n1,17,5\n2,0,5\n3,00,5\n"_ba << 4 << noDoubleZero;
    QTest::newRow("a fraction") << "7.0"_ba << 1 << u"“7.0” "_s + notANumber;
    QTest::newRow("a sign") << "1\n\n+7"_ba << 3 << u"“+7” "_s + notANumber;
    QTest::newRow("minus one") << "-1"_ba << 1 << u"“-1” "_s + notANumber;
    QTest::newRow("a letter after numbers") << "17\n5\n4x"_ba << 3 << u"“4x” "_s + notANumber;
    // The control character is shown as "?" inside the quoted field.
    QTest::newRow("a control character") << "1\n2\x01"_ba << 2 << u"“2?” "_s + notANumber;
    // A long field is cut and ended with an ellipsis, so the problem text stays short.
    QTest::newRow("a long value, cut")
        << QByteArray(60, '9') << 1 << u"“999999999999999999999999…” "_s + notANumber;
    QTest::newRow("words without a number column: a list")
        << "\n\nspins of tuesday\n17\n"_ba << 3 << u"“spins” "_s + notANumber;
    QTest::newRow("a typo on a list's first line") << "17, 2O, 5\n3"_ba << 1 << u"“2O” "_s + notANumber;
    QTest::newRow("a number beside the word number") << "number,17\n5"_ba << 1
                                                      << u"“number” "_s + notANumber;
    QTest::newRow("a semicolon ends the number before a bad one") << "17;37"_ba << 1
                                                                   << u"“37” "_s + notANumber;
    QTest::newRow("CR line ends, a list") << "17\r5\r\r40\r"_ba << 4 << u"“40” "_s + notANumber;
    QTest::newRow("CRLF and CR mixed") << "1\r\n2\r3\n4\r\n\r\nx"_ba << 6 << u"“x” "_s + notANumber;
    QTest::newRow("CR line ends, CSV") << "number\r17\r\r99\r"_ba << 4 << u"“99” "_s + notANumber;
    QTest::newRow("blank lines between records count")
        << "number,balance\n17,1\n\n\n\n40,2\n"_ba << 6 << u"“40” "_s + notANumber;
    QTest::newRow("a number out of range in CSV")
        << "turn,number\n1,17\n2,40\n"_ba << 3 << u"“40” "_s + notANumber;
    QTest::newRow("no number in CSV") << "number,balance\n17,1\n,5\n"_ba << 3 << u"“” "_s + notANumber;
    QTest::newRow("a balance with letters")
        << "number,balance\n17,12abc\n"_ba << 2 << u"“12abc” is not a balance"_s;
    QTest::newRow("a balance past the limit")
        << "number,balance\n17,2e15\n"_ba << 2 << u"“2e15” is not a balance"_s;
    QTest::newRow("a balance with two points")
        << "number,balance\n17,1.2.3\n"_ba << 2 << u"“1.2.3” is not a balance"_s;
    QTest::newRow("a result that is not one")
        << "number,result\n17,won\n5,win\n"_ba << 3 << u"“win” is not a result (won, lost or empty)"_s;
    QTest::newRow("after a field over two lines")
        << "number,note\n17,\"a\nb\"\n40,x\n"_ba << 4 << u"“40” "_s + notANumber;
    // When there are no spins at all, no line is to blame, so line is 0.
    QTest::newRow("nothing") << ""_ba << 0 << u"it holds no spins"_s;
    QTest::newRow("separators only") << " ,\n\n;"_ba << 0 << u"it holds no spins"_s;
    QTest::newRow("a header only") << "turn,number,balance\n"_ba << 0 << u"it holds no spins"_s;
}

// All or nothing: a bad value anywhere reads no spin at all.
void TestSpinList::refuses() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, problem);
    const vq::SpinListReading r = SpinList::read(text);
    QCOMPARE(r.problem, problem);
    QCOMPARE(r.line, qsizetype(line));
    QVERIFY(r.spins.empty());
}

void TestSpinList::readsWhatItWrites_data() {
    QTest::addColumn<vq::Wheel>("wheel");
    QTest::newRow("single zero") << vq::Wheel();
    QTest::newRow("double zero, 00 written \"00\"") << vq::Wheel(vq::WheelKind::DoubleZero);
}

// A whole game written and read back on its wheel: every number, balance
// and result.
void TestSpinList::readsWhatItWrites() {
    QFETCH(vq::Wheel, wheel);
    Game g(wheel);
    // Over 1000 spins are required so the round trip covers many numbers, balances and results.
    vq::test::playRandom(g, 9, 3000);
    QVERIFY(g.spinCount() > 1000);
    // The double zero turns up only when the wheel has it. On the double-zero row this confirms
    // that "00" really passes through the write and the read.
    QCOMPARE(g.hits(vq::Wheel::DoubleZero) > 0, wheel.isPocket(vq::Wheel::DoubleZero));
    const vq::SpinListReading r = SpinList::read(exported(g), wheel);
    QCOMPARE(r.problem, QString());
    std::vector<RecordedSpin> expected = vq::test::spinsOf(g);
    QCOMPARE(described(r.spins), described(expected));
}

void TestSpinList::separatorsCostNoMemory_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("spins");
    // 4 MiB of separators against a 64 KiB peak below, so the reader cannot keep anything per
    // separator it skips.
    const QByteArray commas(4 * 1024 * 1024, ',');
    QTest::newRow("a list of separators") << commas << 0;
    QTest::newRow("a CSV line of separators") << "number\n5\n"_ba + commas << 1;
    QTest::newRow("a header of separators") << "number,balance"_ba + commas + "\n5,1\n"_ba << 1;
    // Every x becomes ,"a", giving about 4 MiB of quoted fields past the only column read, none of
    // which may be kept.
    QTest::newRow("quoted fields past the columns read")
        << "number\n5"_ba + QByteArray(1024 * 1024, 'x').replace("x", ",\"a\"") + "\n"_ba << 1;
}

// Memory for the spins read, whatever else the text holds.
void TestSpinList::separatorsCostNoMemory() {
    QFETCH(QByteArray, text);
    QFETCH(int, spins);
    // The peak is taken from here, so it covers the read and the spins it returns.
    vq::test::AllocationPeak peak;
    const vq::SpinListReading r = SpinList::read(text);
    QCOMPARE(int(r.spins.size()), spins);
    QVERIFY2(peak.bytes() < 64 * 1024, qPrintable(QString::number(peak.bytes())));
}

QTEST_GUILESS_MAIN(TestSpinList)
#include "tst_spinlist.moc"
