// The figures as a player reads them, in the C, English (US) and German
// locales, at their edges: zero, values that round to zero with a sign,
// values below the floors and just short of certainty, counts past a
// billion, negative money, dates whose years the locale would write with
// two digits, and values that are not numbers.

#include "text/figuretext.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The C locale writes no group separator, so its rows show bare digit runs such as 1500000.
const QLocale C = QLocale::c();
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// An en dash, which the rows expect for every figure that cannot be shown: a NaN, a share of
// nothing, a p-range starting at NaN, and an invalid date.
const QString Dash = u"\u2013"_s;

} // namespace

// Each test slot is paired with a _data slot whose rows QtTest feeds to it one at a time through
// QFETCH, with each row name shown on failure.
class TestFigureText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counts_data();
    void counts();
    void quantities_data();
    void quantities();
    void decimals_data();
    void decimals();
    void money_data();
    void money();
    void margins_data();
    void margins();
    void percents_data();
    void percents();
    void shares_data();
    void shares();
    void chances_data();
    void chances();
    void chanceBounds_data();
    void chanceBounds();
    void chanceRanges_data();
    void chanceRanges();
    void pValues_data();
    void pValues();
    void pBounds_data();
    void pBounds();
    void pRanges_data();
    void pRanges();
    void dates_data();
    void dates();
};

void TestFigureText::counts_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0LL << English << u"0"_s;
    QTest::newRow("below a thousand") << 999LL << English << u"999"_s;
    QTest::newRow("a thousand") << 1000LL << English << u"1,000"_s;
    QTest::newRow("spins imported, English") << 1500000LL << English << u"1,500,000"_s;
    QTest::newRow("spins imported, German") << 1500000LL << German << u"1.500.000"_s;
    QTest::newRow("C has no group separator") << 1500000LL << C << u"1500000"_s;
    // The largest qint64 must come out with all nineteen digits grouped, so the count cannot pass
    // through a double on the way, since a double would lose the last digits.
    QTest::newRow("the largest count")
        << std::numeric_limits<qint64>::max() << English << u"9,223,372,036,854,775,807"_s;
    // German groups with dots and still writes the sign as a plain hyphen-minus in front.
    QTest::newRow("negative") << -1234LL << German << u"-1.234"_s;
}

void TestFigureText::counts() {
    QFETCH(qint64, count);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::countText(count, locale), expected);
}

// The unit is singular for exactly one, whatever the locale writes.
void TestFigureText::quantities_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0LL << English << u"0 spins"_s;
    QTest::newRow("one") << 1LL << English << u"1 spin"_s;
    QTest::newRow("two") << 2LL << C << u"2 spins"_s;
    QTest::newRow("imported, English") << 1500000LL << English << u"1,500,000 spins"_s;
    QTest::newRow("imported, German") << 1500000LL << German << u"1.500.000 spins"_s;
    QTest::newRow("imported, C") << 1500000LL << C << u"1500000 spins"_s;
}

void TestFigureText::quantities() {
    QFETCH(qint64, count);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::spinCountText(count, locale), expected);
    // The generic form must match the spin form with only the unit swapped: replacing "spin" also
    // turns "spins" into "games", so one expected string covers both the singular and the plural
    // rows.
    QCOMPARE(vq::quantityText(count, u"game"_s, u"games"_s, locale),
             QString(expected).replace(u"spin"_s, u"game"_s));
}

void TestFigureText::decimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << 2 << English << u"0.00"_s;
    QTest::newRow("statistic, English") << 6660.0 << 2 << English << u"6,660.00"_s;
    QTest::newRow("statistic, German") << 6660.0 << 2 << German << u"6.660,00"_s;
    QTest::newRow("statistic, C") << 6660.0 << 2 << C << u"6660.00"_s;
    QTest::newRow("z below zero") << -2.242531 << 2 << English << u"-2.24"_s;
    // -0.004 rounds to -0.00 at two decimals, and the rows expect the sign dropped rather than a
    // "-0.00" that suggests a loss.
    QTest::newRow("rounds to zero from below, no sign") << -0.004 << 2 << English << u"0.00"_s;
    QTest::newRow("rounds to zero from below, German") << -0.04 << 1 << German << u"0,0"_s;
    // Negative zero itself must read the same as zero.
    QTest::newRow("negative zero") << -0.0 << 1 << C << u"0.0"_s;
    // With zero decimals 27027.027 rounds to 27027 and still gets its group separator.
    QTest::newRow("no decimals") << 27027.027 << 0 << English << u"27,027"_s;
    // NaN yields the dash instead of Qt's own text for a value that is not a number.
    QTest::newRow("not a number") << NaN << 2 << English << Dash;
}

void TestFigureText::decimals() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::decimalText(value, decimals, locale), expected);
}

void TestFigureText::money_data() {
    QTest::addColumn<double>("money");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << English << u"0.00"_s;
    QTest::newRow("negative, English") << -1234.5 << English << u"-1,234.50"_s;
    QTest::newRow("negative, German") << -1234.5 << German << u"-1.234,50"_s;
    QTest::newRow("negative, C") << -1234.5 << C << u"-1234.50"_s;
    // Money is always written to two decimals, and a loss smaller than half a cent shows as an
    // unsigned zero.
    QTest::newRow("a loss that rounds to nothing") << -0.001 << English << u"0.00"_s;
    QTest::newRow("a loss that rounds to nothing, German") << -0.0049 << German << u"0,00"_s;
    // -0.0051 rounds to -0.01, which is not zero, so the sign stays.
    QTest::newRow("the smallest loss shown") << -0.0051 << English << u"-0.01"_s;
    QTest::newRow("a billion") << 1e9 << English << u"1,000,000,000.00"_s;
    // 999.999 rounds to 1000.00, and the carry must produce the extra group, giving "1.000,00"
    // rather than "1000,00".
    QTest::newRow("rounds into a new group") << 999.999 << German << u"1.000,00"_s;
}

void TestFigureText::money() {
    QFETCH(double, money);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::moneyText(money, locale), expected);
}

void TestFigureText::margins_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("half");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // The value and the half width share one decimal count: 153.44 becomes 153.4 and 0.26 becomes
    // 0.3, joined by " ± ".
    QTest::newRow("spins") << 153.44 << 0.26 << 1 << English << u"153.4 ± 0.3"_s;
    QTest::newRow("money") << -18.854 << 0.3 << 2 << English << u"-18.85 ± 0.30"_s;
    QTest::newRow("money, German") << -1818.854 << 0.3 << 2 << German << u"-1.818,85 ± 0,30"_s;
    // Both halves round to zero at two decimals, and the value drops its sign exactly as
    // decimalText does.
    QTest::newRow("rounds to zero") << -0.001 << 0.004 << 2 << C << u"0.00 ± 0.00"_s;
}

void TestFigureText::margins() {
    QFETCH(double, value);
    QFETCH(double, half);
    QFETCH(int, decimals);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::marginText(value, half, decimals, locale), expected);
    // moneyMarginText takes no decimal count, so it is compared only on the two-decimal rows,
    // which are the rows it must match.
    if (decimals == 2)
        QCOMPARE(vq::moneyMarginText(value, half, locale), expected);
}

void TestFigureText::percents_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << 2 << false << English << u"0.00 %"_s;
    QTest::newRow("zero, signed") << 0.0 << 1 << true << English << u"0.0 %"_s;
    // Shares are fractions of one and are multiplied by 100: 0.01 becomes "1 %", with a space
    // before the percent sign in every locale.
    QTest::newRow("a level") << 0.01 << 0 << false << English << u"1 %"_s;
    QTest::newRow("a power") << 0.8 << 0 << false << German << u"80 %"_s;
    // A positive figure gets a "+" only when PlusMinus is asked for, so the same 20.3 appears with
    // and without it in the next row.
    QTest::newRow("an edge, signed") << 0.203 << 1 << true << English << u"+20.3 %"_s;
    QTest::newRow("an edge, unsigned") << 0.203 << 1 << false << English << u"20.3 %"_s;
    // -1/37 is about -0.027027, which gives -2.70 % and therefore "-2.7 %" at one decimal; the
    // minus appears whichever sign mode is asked.
    QTest::newRow("the house edge") << -1.0 / 37 << 1 << true << English << u"-2.7 %"_s;
    QTest::newRow("the house edge, German") << -1.0 / 37 << 1 << true << German << u"-2,7 %"_s;
    QTest::newRow("the house edge, C") << -1.0 / 37 << 1 << true << C << u"-2.7 %"_s;
    QTest::newRow("negative, no plus asked") << -1.0 / 37 << 1 << false << English << u"-2.7 %"_s;
    // -0.0004 is -0.04 %, which rounds to 0.0; the rows expect neither sign even though PlusMinus
    // was asked for.
    QTest::newRow("rounds to zero from below") << -0.0004 << 1 << true << English << u"0.0 %"_s;
    QTest::newRow("rounds to zero from above") << 0.0004 << 1 << true << German << u"0,0 %"_s;
    QTest::newRow("rounds to zero, two decimals") << -0.000049 << 2 << false << C << u"0.00 %"_s;
    // 0.0006 is 0.06 %, which rounds up to 0.1, so the plus comes back.
    QTest::newRow("the smallest shown") << 0.0006 << 1 << true << English << u"+0.1 %"_s;
    // Shares above one are not capped: 12.5 becomes 1250, grouped as "1,250 %".
    QTest::newRow("more than all") << 12.5 << 0 << false << English << u"1,250 %"_s;
    QTest::newRow("not a number") << NaN << 1 << true << English << Dash;
}

void TestFigureText::percents() {
    QFETCH(double, share);
    QFETCH(int, decimals);
    QFETCH(bool, plus);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // The plus column picks the sign mode: PlusMinus when true, Minus otherwise.
    QCOMPARE(vq::percentText(share, decimals, locale, plus ? vq::Sign::PlusMinus : vq::Sign::Minus),
             expected);
}

void TestFigureText::shares_data() {
    QTest::addColumn<qint64>("part");
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // A whole of zero gives the dash instead of dividing by zero.
    QTest::newRow("no spins yet") << 0LL << 0LL << English << Dash;
    QTest::newRow("none of them") << 0LL << 5LL << English << u"0.00 %"_s;
    // 1/37 is 2.7027 %, written to two decimals as 2.70 %.
    QTest::newRow("one pocket") << 1LL << 37LL << English << u"2.70 %"_s;
    QTest::newRow("one pocket, German") << 1LL << 37LL << German << u"2,70 %"_s;
    QTest::newRow("all") << 5LL << 5LL << C << u"100.00 %"_s;
    // One in a billion is 0.0000001 %, which shows as a plain "0.00 %" with no floor marker,
    // unlike chanceText.
    QTest::newRow("one in a billion") << 1LL << 1000000000LL << English << u"0.00 %"_s;
}

void TestFigureText::shares() {
    QFETCH(qint64, part);
    QFETCH(qint64, whole);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::shareText(part, whole, locale), expected);
}

void TestFigureText::chances_data() {
    QTest::addColumn<double>("chance");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // An exact zero is written "0 %" with no decimals, so it is never confused with the "< 0.01 %"
    // shown for tiny chances.
    QTest::newRow("none at all") << 0.0 << English << u"0 %"_s;
    QTest::newRow("none at all, German") << 0.0 << German << u"0 %"_s;
    QTest::newRow("the goal") << 0.615906 << English << u"61.59 %"_s;
    QTest::newRow("the goal, German") << 0.615906 << German << u"61,59 %"_s;
    QTest::newRow("the goal, C") << 0.615906 << C << u"61.59 %"_s;
    QTest::newRow("rare") << 0.0123 << English << u"1.23 %"_s;
    QTest::newRow("the rare threshold") << 0.01 << English << u"1.00 %"_s;
    // 0.000051 is 0.0051 %, which rounds to 0.01 % and is shown. Just below it, 0.000049 is 0.0049
    // %, which would round to 0.00 and becomes "< 0.01 %" instead.
    QTest::newRow("the smallest shown") << 0.000051 << English << u"0.01 %"_s;
    QTest::newRow("below the floor") << 0.000049 << English << u"< 0.01 %"_s;
    QTest::newRow("below the floor, German") << 0.000049 << German << u"< 0,01 %"_s;
    QTest::newRow("far below the floor") << 1e-300 << C << u"< 0.01 %"_s;
    // 0.99994 is 99.994 %, which rounds down to 99.99. By contrast 0.99996 would round to 100.00,
    // so the rows expect "> 99.99 %" to keep a chance that is not certain from looking certain.
    QTest::newRow("the largest shown") << 0.99994 << English << u"99.99 %"_s;
    QTest::newRow("just below certain") << 0.99996 << English << u"> 99.99 %"_s;
    QTest::newRow("just below certain, German") << 0.99996 << German << u"> 99,99 %"_s;
    // Even the closest double below one must not be written as 100.00 %.
    QTest::newRow("the last double below 1")
        << std::nextafter(1.0, 0.0) << English << u"> 99.99 %"_s;
    // Only an exact 1.0 reads 100.00 %.
    QTest::newRow("certain") << 1.0 << English << u"100.00 %"_s;
    QTest::newRow("not a number") << NaN << English << Dash;
}

void TestFigureText::chances() {
    QFETCH(double, chance);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::chanceText(chance, locale), expected);
}

void TestFigureText::chanceBounds_data() {
    QTest::addColumn<double>("bound");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a bound") << 0.0123 << English << u"at most 1.23 %"_s;
    QTest::newRow("a bound, German") << 0.158 << German << u"at most 15,80 %"_s;
    QTest::newRow("capped at one") << 1.0 << English << u"at most 100.00 %"_s;
    // A bound above one, such as a sum of chances, is capped at 100.00 %.
    QTest::newRow("a sum above one") << 2.5 << C << u"at most 100.00 %"_s;
    // Unlike chanceText, a bound that rounds to 100.00 is shown as "at most 100.00 %" and not with
    // ">".
    QTest::newRow("just below one") << 0.99996 << English << u"at most 100.00 %"_s;
    // Below the floor the "at most" prefix is dropped, and the bound reads exactly like a tiny
    // chance.
    QTest::newRow("below the floor") << 0.00001 << English << u"< 0.01 %"_s;
    QTest::newRow("below the floor, German") << 0.00001 << German << u"< 0,01 %"_s;
    QTest::newRow("none") << 0.0 << English << u"0 %"_s;
    QTest::newRow("not a number") << NaN << English << Dash;
}

void TestFigureText::chanceBounds() {
    QFETCH(double, bound);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::chanceBoundText(bound, locale), expected);
}

void TestFigureText::chanceRanges_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // Both ends are written to two decimals and share a single trailing percent sign after "to".
    QTest::newRow("simulated goal") << 0.61468 << 0.61662 << English << u"61.47 to 61.66 %"_s;
    QTest::newRow("simulated goal, German")
        << 0.61468 << 0.61662 << German << u"61,47 to 61,66 %"_s;
    // 0.00038 is 0.038 %, which rounds to 0.04; a low end of zero is written "0.00" here, not "0
    // %".
    QTest::newRow("from none") << 0.0 << 0.00038 << C << u"0.00 to 0.04 %"_s;
    QTest::newRow("to all") << 0.99962 << 1.0 << English << u"99.96 to 100.00 %"_s;
}

void TestFigureText::chanceRanges() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::chanceRangeText(low, high, locale), expected);
}

void TestFigureText::pValues_data() {
    QTest::addColumn<double>("p");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // The rows expect three significant digits, except that one is written "1.00": 0.5 becomes
    // 0.500, 0.048086822 becomes 0.0481 and 0.0022668832 becomes 0.00227.
    QTest::newRow("one") << 1.0 << English << u"1.00"_s;
    // 0.99951 rounds to 1.000 at three significant digits, so it is written as one.
    QTest::newRow("rounds up to one") << 0.99951 << English << u"1.00"_s;
    // A p slightly above one from rounding error still reads 1.00.
    QTest::newRow("above one by rounding error") << 1.0000000002 << English << u"1.00"_s;
    QTest::newRow("a half") << 0.5 << English << u"0.500"_s;
    QTest::newRow("a half, German") << 0.5 << German << u"0,500"_s;
    QTest::newRow("three digits") << 0.79749899 << C << u"0.797"_s;
    QTest::newRow("below 0.1") << 0.048086822 << English << u"0.0481"_s;
    QTest::newRow("below 0.1, German") << 0.048086822 << German << u"0,0481"_s;
    QTest::newRow("0.0123") << 0.0123 << English << u"0.0123"_s;
    // 0.009996 rounds up across a power of ten to 0.0100, which keeps three significant digits
    // counted from the new leading digit.
    QTest::newRow("rounds up to the next decade") << 0.009996 << English << u"0.0100"_s;
    QTest::newRow("below 0.01") << 0.0022668832 << English << u"0.00227"_s;
    // 0.001 is the smallest p written out, with three significant digits giving "0.00100".
    // Anything below it, including zero, becomes "< 0.001".
    QTest::newRow("the floor itself") << 0.001 << English << u"0.00100"_s;
    QTest::newRow("just below the floor") << 0.00099999 << English << u"< 0.001"_s;
    QTest::newRow("once 3.20e-05") << 3.2e-5 << English << u"< 0.001"_s;
    QTest::newRow("once 1.21E-36") << 1.21e-36 << German << u"< 0,001"_s;
    QTest::newRow("the smallest double")
        << std::numeric_limits<double>::denorm_min() << C << u"< 0.001"_s;
    QTest::newRow("zero") << 0.0 << C << u"< 0.001"_s;
    QTest::newRow("not a number") << NaN << English << Dash;
}

void TestFigureText::pValues() {
    QFETCH(double, p);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const QString text = vq::pValueText(p, locale);
    QCOMPARE(text, expected);
    // However small the p, the text must never fall back to exponent notation such as "3.2e-05".
    QVERIFY2(!text.contains(u'e', Qt::CaseInsensitive), qPrintable(text));
}

void TestFigureText::pBounds_data() {
    QTest::addColumn<double>("bound");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a bound") << 0.0123 << English << u"at most 0.0123"_s;
    QTest::newRow("a bound, German") << 0.0123 << German << u"at most 0,0123"_s;
    // A bound of one keeps the "1.00" form of pValueText behind "at most".
    QTest::newRow("one") << 1.0 << C << u"at most 1.00"_s;
    QTest::newRow("below the floor") << 0.00001 << English << u"< 0.001"_s;
    QTest::newRow("below the floor, German") << 0.00001 << German << u"< 0,001"_s;
}

void TestFigureText::pBounds() {
    QFETCH(double, bound);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::pBoundText(bound, locale), expected);
}

void TestFigureText::pRanges_data() {
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("within") << 0.011 << 0.0142 << English << u"0.0110 to 0.0142"_s;
    QTest::newRow("within, German") << 0.011 << 0.0142 << German << u"0,0110 to 0,0142"_s;
    // A range whose low end is below the floor is written as an upper bound on its high end:
    // 0.0015 gives "at most 0.00150".
    QTest::newRow("from below the floor") << 0.0 << 0.0015 << English << u"at most 0.00150"_s;
    // When even the high end is below the floor, only "< 0.001" is left.
    QTest::newRow("all below the floor") << 0.0 << 0.0004 << C << u"< 0.001"_s;
    // A NaN at either end is enough for the dash; this row puts it at the low end.
    QTest::newRow("not a number") << NaN << 0.5 << English << Dash;
}

void TestFigureText::pRanges() {
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::pRangeText(low, high, locale), expected);
}

// Local times: the locale's short format, its year written in full.
void TestFigureText::dates_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // Plain QDateTime values in local time. Their minutes and hours are chosen so that leading
    // zeros and AM/PM both show up.
    const QDateTime morning(QDate(2026, 12, 14), QTime(4, 57));
    const QDateTime afternoon(QDate(2000, 1, 5), QTime(13, 5));
    QTest::newRow("English") << morning << English << u"12/14/2026 4:57 AM"_s;
    QTest::newRow("German") << morning << German << u"14.12.2026 04:57"_s;
    // The C locale's short format spells the month in words and includes seconds.
    QTest::newRow("C") << morning << C << u"14 Dec 2026 04:57:00"_s;
    QTest::newRow("a year 00, English") << afternoon << English << u"1/5/2000 1:05 PM"_s;
    QTest::newRow("a year 00, German") << afternoon << German << u"05.01.2000 13:05"_s;
    // "d.MM.yy 'г'. H:mm 'ч'.": the quoted words stay.
    QTest::newRow("quoted words in the format")
        << morning << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << u"14.12.2026 г. 4:57 ч."_s;
    // For a locale that already writes four-digit years, the output is its short format unchanged.
    QTest::newRow("a locale with four digits already")
        << morning << QLocale(QLocale::French, QLocale::France) << u"14/12/2026 04:57"_s;
    // A default-constructed QDateTime is invalid and gives the dash.
    QTest::newRow("no time") << QDateTime() << English << Dash;
}

void TestFigureText::dates() {
    QFETCH(QDateTime, time);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::dateTimeText(time, locale), expected);
}

// Runs the tests under a QCoreApplication, since no widgets are needed.
QTEST_GUILESS_MAIN(TestFigureText)
#include "tst_figuretext.moc"
