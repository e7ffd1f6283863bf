/*
 * Checks the roulette classification for every number and family: categoryOf returns the bar index
 * of the category a number falls into, or -1 outside 1..36. The named NumberSets are also checked
 * for their expected sizes, and each family's sets must split 1..36 with every number in exactly
 * one set. The membership rows assume Families lists the five families in the order colour,
 * parity, halves, columns, dozens.
 */
#include "tracking/classification.h"

#include <QTest>

using namespace vq;

class TestClassification : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void membership_data();
    void membership();
    void setSizes();
    void familiesAreDisjointAndCover();
};

// Each row: a number and the five categories (bar index per family) it falls
// into, -1 for none.
void TestClassification::membership_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("expected"); // colour, parity, halves, columns, dozens
    QTest::newRow("0 in none") << 0 << QList<int>{-1, -1, -1, -1, -1};
    // In these rows colour 0 is black and 1 red, parity 0 even and 1 odd, and halves 0 is 1..18.
    QTest::newRow("36") << 36 << QList<int>{1, 0, 1, 0, 2};
    QTest::newRow("1") << 1 << QList<int>{1, 1, 0, 2, 0};
    QTest::newRow("10 black even") << 10 << QList<int>{0, 0, 0, 2, 0};
    QTest::newRow("28 black even") << 28 << QList<int>{0, 0, 1, 2, 2};
    QTest::newRow("11 black odd") << 11 << QList<int>{0, 1, 0, 1, 0};
    QTest::newRow("29 black odd") << 29 << QList<int>{0, 1, 1, 1, 2};
    QTest::newRow("19 red odd") << 19 << QList<int>{1, 1, 1, 2, 1};
    QTest::newRow("18 low") << 18 << QList<int>{1, 0, 0, 0, 1};
    // 12 is the last number of the first dozen and 13 the first of the second, so the dozen index
    // steps from 0 to 1 between these rows.
    QTest::newRow("12/13 dozens") << 12 << QList<int>{1, 0, 0, 0, 0};
    QTest::newRow("13") << 13 << QList<int>{0, 1, 0, 2, 1};
    QTest::newRow("24") << 24 << QList<int>{0, 0, 1, 0, 1};
    QTest::newRow("25") << 25 << QList<int>{1, 1, 1, 2, 2};
    // The column index follows the board rows from the top. 3 and 36 are in index 0, 2 is in index
    // 1, and 1, 13 and 34 are in index 2.
    QTest::newRow("3 top row is column 1") << 3 << QList<int>{1, 1, 0, 0, 0};
    QTest::newRow("2 middle row") << 2 << QList<int>{0, 0, 0, 1, 0};
    QTest::newRow("34") << 34 << QList<int>{1, 0, 1, 2, 2};
    QTest::newRow("37 outside") << 37 << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("-1 outside") << -1 << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("-36 outside") << -36 << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("64 outside") << 64 << QList<int>{-1, -1, -1, -1, -1};
    // Values far from the board, down to the extremes of int, must still map to -1 in every
    // family.
    QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << QList<int>{-1, -1, -1, -1, -1};
    QTest::newRow("INT_MAX") << std::numeric_limits<int>::max() << QList<int>{-1, -1, -1, -1, -1};
}

void TestClassification::membership() {
    QFETCH(int, n);
    QFETCH(QList<int>, expected);
    QList<int> got;
    for (Family f : Families)
        got << categoryOf(f, n);
    QCOMPARE(got, expected);
}

void TestClassification::setSizes() {
    for (const NumberSet* s : {&RedNumbers, &BlackNumbers, &OddNumbers, &EvenNumbers,
                               &LowNumbers, &HighNumbers})
        QCOMPARE(s->size(), 18);
    for (const NumberSet* s : {&Column1, &Column2, &Column3, &Dozen1, &Dozen2, &Dozen3})
        QCOMPARE(s->size(), 12);
}

// Every number 1..36 is in exactly one category of each family.
void TestClassification::familiesAreDisjointAndCover() {
    // The two-way families are padded with nullptr so that all five fit one 5-by-3 array.
    const NumberSet* families[5][3] = {
        {&RedNumbers, &BlackNumbers, nullptr}, {&OddNumbers, &EvenNumbers, nullptr},
        {&LowNumbers, &HighNumbers, nullptr},  {&Column1, &Column2, &Column3},
        {&Dozen1, &Dozen2, &Dozen3}};
    for (int n = 1; n <= 36; ++n)
        for (const auto& family : families) {
            int hits = 0;
            for (const NumberSet* s : family)
                hits += s && s->contains(n);
            // Exactly one hit per family proves the sets are disjoint and together cover 1..36.
            QCOMPARE(hits, 1);
        }
}

// Runs the tests with no application object, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestClassification)
#include "tst_classification.moc"
