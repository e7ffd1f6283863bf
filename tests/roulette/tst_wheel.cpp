/*
 * Checks with Qt Test the roulette Wheel model for both the single-zero and double-zero kinds. It
 * covers the clockwise pocket order, pocket names and parsing of typed names, the French sectors,
 * neighbours on the betting table, the outside-bet sets, colours, and house edges as exact
 * fractions. Most slots are data-driven, and several reuse kinds_data so that they run once per
 * wheel kind. The two helpers flatten a PocketSet or the wheel order into QList<int> so QCOMPARE
 * can compare and print them. Pocket 37 stands for 00 on the double-zero wheel.
 */
#include "roulette/wheel.h"

#include <QSet>
#include <QTest>

using namespace vq;
using namespace Qt::StringLiterals;

// QTest::addColumn and QFETCH carry a type through QVariant, so these enums must be registered
// before the data rows can hold them.
Q_DECLARE_METATYPE(vq::WheelKind)
Q_DECLARE_METATYPE(vq::WheelBet)
Q_DECLARE_METATYPE(vq::ZeroRule)

namespace {

// Collects pockets in the order forEach visits them. The comparison against the sorted order shows
// this is ascending, and other tests rely on that for first(n) and element-by-element checks.
QList<int> listOf(PocketSet s) {
    QList<int> out;
    s.forEach([&](int p) { out << p; });
    return out;
}

// Copies the clockwise order, which starts at pocket 0 (see the pocketAt(0) check).
QList<int> orderOf(const Wheel& w) {
    QList<int> out;
    for (int p : w.order())
        out << p;
    return out;
}

} // namespace

class TestWheel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds_data();
    // QtTest finds a test's data by the name test_data, so each forwarder gives its test one row
    // per wheel kind.
    void orderIsAPermutation_data() { kinds_data(); }
    void orderIsAPermutation();
    void orders();
    void namesRoundTrip_data() { kinds_data(); }
    void namesRoundTrip();
    void typedNames_data();
    void typedNames();
    void sectors();
    void tableNeighboursAreMutual_data() { kinds_data(); }
    void tableNeighboursAreMutual();
    void tableNeighbours_data();
    void tableNeighbours();
    void outsideSets();
    void colours_data() { kinds_data(); }
    void colours();
    void houseEdges_data();
    void houseEdges();
    void edgeFollowsPayout_data() { kinds_data(); }
    void edgeFollowsPayout();
};

void TestWheel::kinds_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::newRow("single zero") << WheelKind::SingleZero;
    QTest::newRow("double zero") << WheelKind::DoubleZero;
}

// A valid order holds every pocket exactly once, so its sorted copy must equal the full pocket
// set. Also, position and pocketAt must be inverses, and position must give -1 for any index
// outside 0..pocketCount-1.
void TestWheel::orderIsAPermutation() {
    QFETCH(WheelKind, kind);
    const Wheel w(kind);
    QCOMPARE(w.kind(), kind);
    QList<int> sorted = orderOf(w);
    QCOMPARE(sorted.size(), w.pocketCount());
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, listOf(w.pockets()));
    QCOMPARE(w.pocketAt(0), 0);
    for (int p = 0; p < w.pocketCount(); ++p) {
        QCOMPARE(w.pocketAt(w.position(p)), p);
        // Stepping one pocket clockwise and then one back must return p, including across the wrap
        // from the last slot to slot 0.
        QCOMPARE(w.neighbour(w.neighbour(p, 1), -1), p);
        // A step of pocketCount pockets is a full turn; for example, 37 steps on the single-zero
        // wheel land on the start.
        QCOMPARE(w.neighbour(p, w.pocketCount()), p); // once round
    }
    QCOMPARE(w.position(-1), -1);
    QCOMPARE(w.position(w.pocketCount()), -1);
    QVERIFY(w.pocketCount() <= Wheel::MaxPockets);
}

void TestWheel::orders() {
    QCOMPARE(orderOf(Wheel()),
             (QList<int>{0, 32, 15, 19, 4, 21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
                         5, 24, 16, 33, 1, 20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26}));
    const Wheel us(WheelKind::DoubleZero);
    QStringList names;
    for (int p : us.order())
        names << us.name(p);
    QCOMPARE(names.join(u", "_s),
             u"0, 28, 9, 26, 30, 11, 7, 20, 32, 17, 5, 22, 34, 15, 3, 24, 36, 13, 1, 00, 27, "
             "10, 25, 29, 12, 8, 19, 31, 18, 6, 21, 33, 16, 4, 23, 35, 14, 2"_s);
    // The double-zero order ends with 2, so stepping back from 0 at slot 0 must wrap round to the
    // last slot.
    QCOMPARE(us.neighbour(0, -1), 2);
    QCOMPARE(us.neighbour(Wheel::DoubleZero, 1), 27);
    QCOMPARE(us.neighbour(Wheel::DoubleZero, -1), 1);
    QCOMPARE(us.zeroCount(), 2);
    QCOMPARE(Wheel().zeroCount(), 1);
    // Equality takes in both the kind and the zero rule: partage has the default kind yet differs
    // from Wheel().
    QVERIFY(Wheel() != us);
    QVERIFY(Wheel() == Wheel(WheelKind::SingleZero));
    QCOMPARE(Wheel().zeroRule(), ZeroRule::ZeroLoses);
    const Wheel partage(WheelKind::SingleZero, ZeroRule::LaPartage);
    QVERIFY(partage != Wheel());
    // Under la partage, on the 1 spin in 37 that shows zero an even-chance bet loses only half its
    // stake, giving 1/74. A column bet still loses all of it, giving 1/37.
    QCOMPARE(partage.houseEdge(WheelBet::EvenChance), (Fraction{1, 74}));
    QCOMPARE(partage.houseEdge(WheelBet::Column), (Fraction{1, 37}));
}

// Each name must parse back to its own pocket and no two pockets may share a name. An index
// outside the wheel gives an empty QString.
void TestWheel::namesRoundTrip() {
    QFETCH(WheelKind, kind);
    const Wheel w(kind);
    QSet<QString> names;
    for (int p = 0; p < w.pocketCount(); ++p) {
        const QString name = w.name(p);
        names.insert(name);
        QCOMPARE(w.pocketNamed(name), std::optional<int>(p));
    }
    QCOMPARE(int(names.size()), w.pocketCount());
    QCOMPARE(w.name(w.pocketCount()), QString());
    QCOMPARE(w.name(-1), QString());
}

// Typed input and lists: digits alone, leading zeros allowed; "00" is the
// double zero only where the wheel has one (elsewhere it is 0 written twice).
void TestWheel::typedNames_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<QString>("text");
    // The expected pocket is -1 where pocketNamed must return nullopt.
    QTest::addColumn<int>("pocket"); // -1: none
    const auto single = WheelKind::SingleZero, dbl = WheelKind::DoubleZero;
    QTest::newRow("17") << single << u"17"_s << 17;
    QTest::newRow("leading zeros") << single << u"0036"_s << 36;
    QTest::newRow("00 on single zero is 0") << single << u"00"_s << 0;
    QTest::newRow("00 on double zero") << dbl << u"00"_s << 37;
    QTest::newRow("000 on double zero is 0") << dbl << u"000"_s << 0;
    QTest::newRow("37 is no name") << dbl << u"37"_s << -1;
    // The number is beyond the range of int, and the row expects it to be rejected rather than
    // taken as some pocket.
    QTest::newRow("past the highest") << single << u"99999999999"_s << -1;
    QTest::newRow("empty") << single << QString() << -1;
    QTest::newRow("sign") << single << u"-1"_s << -1;
    QTest::newRow("blank") << single << u" 1"_s << -1;
    QTest::newRow("fraction") << single << u"1.0"_s << -1;
    // Only ASCII digits are accepted; digits from other scripts give no pocket.
    QTest::newRow("other digits") << single << u"١٢"_s << -1;
}

void TestWheel::typedNames() {
    QFETCH(WheelKind, kind);
    QFETCH(QString, text);
    QFETCH(int, pocket);
    // Builds the expected optional from the column, with -1 mapping to nullopt.
    QCOMPARE(Wheel(kind).pocketNamed(text), pocket < 0 ? std::nullopt : std::optional<int>(pocket));
}

// Voisins, Tiers and Orphelins hold each pocket once; Jeu zéro lies in
// Voisins; each sector is one arc of the wheel, given clockwise.
void TestWheel::sectors() {
    const Wheel w;
    QCOMPARE(w.sectorCount(), SectorCount);
    const PocketSet voisins = w.sectorPockets(Sector::Voisins),
                    tiers = w.sectorPockets(Sector::Tiers),
                    orphelins = w.sectorPockets(Sector::Orphelins),
                    jeu = w.sectorPockets(Sector::JeuZero);
    // 17 + 12 + 8 = 37, and the union is every pocket, so the three main sectors cannot overlap.
    QCOMPARE(voisins.size() + tiers.size() + orphelins.size(), w.pocketCount());
    QCOMPARE(voisins | tiers | orphelins, w.pockets());
    // Intersecting with Voisins leaves Jeu zéro unchanged, so Jeu zéro is a subset of Voisins.
    QCOMPARE(jeu & voisins, jeu);
    QCOMPARE((QList<int>{voisins.size(), tiers.size(), orphelins.size(), jeu.size()}),
             (QList<int>{17, 12, 8, 7}));
    QVERIFY(voisins.contains(0) && jeu.contains(0));
    for (int i = 0; i < w.sectorCount(); ++i) {
        const Sector s = w.sectorAt(i);
        // Sectors are indexed by their enum value, so sectorAt(i) must return Sector(i).
        QCOMPARE(int(s), i);
        QVERIFY(w.hasSector(s));
        const auto order = w.sectorOrder(s);
        QCOMPARE(int(order.size()), w.sectorPockets(s).size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            QVERIFY(w.sectorPockets(s).contains(order[k]));
            // In every other sector, each pocket of sectorOrder must be the clockwise neighbour of
            // the one before it.
            if (k > 0 && s != Sector::Orphelins) // Orphelins is two arcs
                QCOMPARE(w.neighbour(order[k - 1], 1), int(order[k]));
        }
    }
    QCOMPARE(Wheel::sectorName(Sector::Voisins), u"Voisins du zéro"_s);
    QCOMPARE(Wheel::sectorName(Sector::JeuZero), u"Jeu zéro"_s);

    // The double-zero wheel defines no sectors, so every query must report absence and an empty
    // set.
    const Wheel us(WheelKind::DoubleZero);
    QCOMPARE(us.sectorCount(), 0);
    for (Sector s : {Sector::Voisins, Sector::Tiers, Sector::Orphelins, Sector::JeuZero}) {
        QVERIFY(!us.hasSector(s));
        QVERIFY(us.sectorPockets(s).empty());
    }
}

// The table-neighbour relation must be symmetric, must never include p itself, and must stay
// inside the wheel's pockets.
void TestWheel::tableNeighboursAreMutual() {
    QFETCH(WheelKind, kind);
    const Wheel w(kind);
    int pairs = 0;
    for (int p = 0; p < w.pocketCount(); ++p) {
        const PocketSet near = w.tableNeighbours(p);
        QVERIFY(!near.contains(p));
        QCOMPARE(near & w.pockets(), near);
        near.forEach(
            [&](int q) { QVERIFY2(w.tableNeighbours(q).contains(p), qPrintable(w.name(q))); });
        // Each split is counted once from each end, which is why the total is halved below.
        pairs += near.size();
    }
    // The splits: 57 among the numbers, and those of the zeros.
    QCOMPARE(pairs / 2, kind == WheelKind::SingleZero ? 57 + 3 : 57 + 5);
}

void TestWheel::tableNeighbours_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<int>("pocket");
    QTest::addColumn<QList<int>>("near");
    const auto single = WheelKind::SingleZero, dbl = WheelKind::DoubleZero;
    // The table is laid out in rows of three (1 2 3, 4 5 6, and so on). For example, 17 touches 14
    // and 20 across rows and 16 and 18 within its row. Expected lists are ascending.
    QTest::newRow("0 heads the table") << single << 0 << QList<int>{1, 2, 3};
    QTest::newRow("1 by 0") << single << 1 << QList<int>{0, 2, 4};
    QTest::newRow("2 by 0") << single << 2 << QList<int>{0, 1, 3, 5};
    QTest::newRow("17 inside") << single << 17 << QList<int>{14, 16, 18, 20};
    QTest::newRow("36 a corner of the table") << single << 36 << QList<int>{33, 35};
    QTest::newRow("0 by 1 and 2, and 00") << dbl << 0 << QList<int>{1, 2, 37};
    QTest::newRow("00 by 2 and 3, and 0") << dbl << 37 << QList<int>{0, 2, 3};
    QTest::newRow("1 by 0 only") << dbl << 1 << QList<int>{0, 2, 4};
    QTest::newRow("2 by both zeros") << dbl << 2 << QList<int>{0, 1, 3, 5, 37};
    QTest::newRow("3 by 00 only") << dbl << 3 << QList<int>{2, 6, 37};
    // 38 is no pocket on either wheel, so it gets an empty set.
    QTest::newRow("no pocket") << dbl << 38 << QList<int>{};
}

void TestWheel::tableNeighbours() {
    QFETCH(WheelKind, kind);
    QFETCH(int, pocket);
    QFETCH(QList<int>, near);
    QCOMPARE(listOf(Wheel(kind).tableNeighbours(pocket)), near);
}

// The sets of the outside bets, as the table names them.
void TestWheel::outsideSets() {
    // Column 0 is the one holding 3, 6, …, 36, and column 2 holds 1, 4, …, 34.
    QCOMPARE(listOf(Wheel::column(0)).first(3), (QList<int>{3, 6, 9}));
    QCOMPARE(Wheel::column(0).last(), 36);
    QCOMPARE(listOf(Wheel::column(2)).first(2), (QList<int>{1, 4}));
    QCOMPARE(Wheel::column(2).last(), 34);
    QCOMPARE(Wheel::dozen(1).first(), 13);
    QCOMPARE(Wheel::dozen(1).last(), 24);
    QCOMPARE(Wheel::lows().last(), 18);
    QCOMPARE(Wheel::highs().first(), 19);
    PocketSet columns, dozens;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Wheel::column(i).size(), 12);
        QCOMPARE(Wheel::dozen(i).size(), 12);
        // Each new column is checked against the union so far before being added, so the three
        // columns are disjoint.
        QVERIFY((columns & Wheel::column(i)).empty());
        columns = columns | Wheel::column(i);
        dozens = dozens | Wheel::dozen(i);
        for (int c = 0; c < Wheel::TableColumns; ++c) {
            const int n = Wheel::numberAt(i, c);
            QVERIFY(Wheel::column(i).contains(n));
            // A number's place has the table column c as its first field and its row index i in
            // both of the last two.
            QCOMPARE(Wheel().place(n), (TablePlace{c, i, i}));
        }
    }
    QCOMPARE(columns, Wheel::numbers());
    QCOMPARE(dozens, Wheel::numbers());
    for (auto [a, b] : {std::pair{Wheel::reds(), Wheel::blacks()},
                        {Wheel::odds(), Wheel::evens()},
                        {Wheel::lows(), Wheel::highs()}}) {
        // With 18 + 18 members covering all 36 numbers, each pair of even chances is disjoint.
        QCOMPARE(a.size(), 18);
        QCOMPARE(b.size(), 18);
        QCOMPARE(a | b, Wheel::numbers());
    }
    QVERIFY(Wheel::odds().contains(35) && Wheel::evens().contains(36));
    // The zeros take -1 as the first field. The single zero spans 0 to 2 in the last two fields,
    // and 00 spans 0 to 1.
    QCOMPARE(Wheel().place(0), (TablePlace{-1, 0, 2}));
    QCOMPARE(Wheel(WheelKind::DoubleZero).place(37), (TablePlace{-1, 0, 1}));
    // A pocket the wheel lacks gets a default TablePlace.
    QCOMPARE(Wheel().place(37), TablePlace());
}

void TestWheel::colours() {
    QFETCH(WheelKind, kind);
    const Wheel w(kind);
    int red = 0, black = 0;
    for (int p = 0; p < w.pocketCount(); ++p) {
        const PocketColour c = w.colour(p);
        // Green must appear exactly on the zero pockets, and on both kinds there are 18 red and 18
        // black.
        QCOMPARE(c == PocketColour::Green, w.isZero(p));
        red += c == PocketColour::Red;
        black += c == PocketColour::Black;
    }
    QCOMPARE(red, 18);
    QCOMPARE(black, 18);
    // Colour depends on the number, not the wheel, so these checks hold for both kinds.
    QCOMPARE(w.colour(32), PocketColour::Red); // beside 0 on the single-zero wheel
    QCOMPARE(w.colour(26), PocketColour::Black);
    // Round the single-zero wheel the colours alternate after 0.
    if (kind == WheelKind::SingleZero)
        for (int i = 1; i + 1 < w.pocketCount(); ++i)
            QVERIFY(w.colour(w.pocketAt(i)) != w.colour(w.pocketAt(i + 1)));
}

void TestWheel::houseEdges_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<WheelBet>("bet");
    QTest::addColumn<ZeroRule>("rule");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<QString>("text");
    const auto single = WheelKind::SingleZero, dbl = WheelKind::DoubleZero;
    const auto loses = ZeroRule::ZeroLoses;
    // With the zero losing, every standard bet has the same edge: 1/37 on the single-zero wheel
    // and 2/38 on the double-zero wheel, unreduced in the text.
    for (WheelBet b :
         {WheelBet::Straight, WheelBet::Split, WheelBet::Street, WheelBet::Corner,
          WheelBet::SixLine, WheelBet::Column, WheelBet::Dozen, WheelBet::EvenChance}) {
        QTest::addRow("single zero, bet %d", int(b))
            << single << b << loses << 1ll << 37ll << u"1/37"_s;
        QTest::addRow("double zero, bet %d", int(b))
            << dbl << b << loses << 2ll << 38ll << u"2/38"_s;
    }
    // The five-number bet wins on 5 of 38 pockets and pays 6 to 1. It returns 5 × 7 = 35 of 38
    // stakes, losing 3/38.
    QTest::newRow("five-number") << dbl << WheelBet::FiveNumber << loses << 3ll << 38ll
                                 << u"3/38"_s;
    QTest::newRow("la partage") << single << WheelBet::EvenChance << ZeroRule::LaPartage << 1ll
                                << 74ll << u"1/74"_s;
    // Fraction equality compares values, so the edge shown as 2/76 must still equal {1, 38}.
    QTest::newRow("la partage, double zero")
        << dbl << WheelBet::EvenChance << ZeroRule::LaPartage << 1ll << 38ll << u"2/76"_s;
    // 1/37 of the time the stake is held, and then lost but for the 18/37 that win it.
    QTest::newRow("en prison") << single << WheelBet::EvenChance << ZeroRule::EnPrison << 19ll
                               << 1369ll << u"19/1369"_s;
    QTest::newRow("la partage leaves a dozen alone")
        << single << WheelBet::Dozen << ZeroRule::LaPartage << 1ll << 37ll << u"1/37"_s;
}

void TestWheel::houseEdges() {
    QFETCH(WheelKind, kind);
    QFETCH(WheelBet, bet);
    QFETCH(ZeroRule, rule);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(QString, text);
    const Wheel w(kind);
    // Every row names a bet that the wheel must offer.
    QVERIFY(w.offers(bet));
    const Fraction edge = w.houseEdge(bet, rule);
    QCOMPARE(edge, (Fraction{numerator, denominator}));
    QCOMPARE(edge.text(), text);
    QCOMPARE(edge.value(), double(numerator) / double(denominator));
}

// The edge is what the payout leaves of the fair price of the chance.
void TestWheel::edgeFollowsPayout() {
    QFETCH(WheelKind, kind);
    const Wheel w(kind);
    QCOMPARE(w.offers(WheelBet::FiveNumber), kind == WheelKind::DoubleZero);
    // The loop checks every bet kind, including FiveNumber on the single-zero wheel, which is not
    // offered there.
    for (int i = 0; i < WheelBetCount; ++i) {
        const auto b = WheelBet(i);
        const Fraction chance = w.winChance(b);
        QCOMPARE(chance.denominator, qint64(w.pocketCount()));
        const Fraction edge = w.houseEdge(b);
        // The identity edge = 1 − chance × (payout + 1) is cross-multiplied so it stays in
        // integers. For a straight bet on 37 pockets: 37 − 1 × 36 = 1, so the edge is 1/37.
        QCOMPARE(edge.numerator * chance.denominator,
                 edge.denominator *
                     (chance.denominator - chance.numerator * (Wheel::payout(b) + 1)));
    }
    QCOMPARE(Wheel::payout(WheelBet::Straight), 35);
    QCOMPARE(Wheel::payout(WheelBet::FiveNumber), 6);
    QCOMPARE(Wheel::payout(WheelBet::Dozen), 2);
}

// The test runs without a GUI application, and the moc include is needed because a Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWheel)
#include "tst_wheel.moc"
