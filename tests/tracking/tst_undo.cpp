// Taking spins back and putting them back, on the plain core: after any
// number of undos the game is exactly the game it was that many spins before,
// every figure of it; redo brings each spin back exactly; a spin after an undo
// drops what could be put back; imported spins are one step; a game rebuilt
// from its recorded spins is the same game.

#include "support/questions.h"
#include "tracking/game.h"

#include <QTest>

#include <random>

using namespace Qt::StringLiterals;
using vq::Game;
using vq::PendingResult;

namespace {

// Everything the windows can read of a game's spins, as one comparable text.
// The options are left out: they are not spins, and undo leaves them alone.
QString state(const Game& g) {
    QString s;
    auto add = [&s](const auto& v) { s += QString::number(v) + u' '; };
    add(g.currentTurn());
    add(int(g.pendingResult()));
    add(g.pressedNumber());
    add(g.lastNumber());
    add(int(g.differencesShown()));
    for (int n = 0; n < Game::NumberCount; ++n)
        add(g.hits(n));
    for (int m = 0; m < vq::MeterCount; ++m)
        add(g.meter(vq::MeterId(m)));
    for (int c = 0; c < vq::ChartCount; ++c)
        for (int b = 0; b < vq::barCount(vq::ChartId(c)); ++b)
            add(g.tally(vq::ChartId(c), b));
    for (int i = 0; i < vq::DifferenceCount; ++i) {
        const vq::Extremes& e = g.extremes(i);
        add(e.min), add(e.max), add(int(e.minNew)), add(int(e.maxNew));
    }
    add(g.moneyCount());
    if (g.moneyCount() > 0)
        add(g.moneyAt(g.moneyCount() - 1));
    add(g.winLossCount());
    if (g.winLossCount() > 0)
        add(int(g.winLossAt(g.winLossCount() - 1)));
    return s;
}

struct States {
    QStringList before; // [k]: right before spin k + 1 (options and decision set)
    QStringList after;  // [k]: after k spins
};

// A random game played on the core: spins clicked and typed, decisions,
// options switched, answers to both questions.
States playRandom(Game& g, std::uint64_t seed, int spins) {
    std::mt19937_64 rng(seed);
    vq::test::FakeQuestions q;
    States states;
    states.after << state(g);
    while (int(g.spinCount()) < spins) {
        const auto r = rng() % 20;
        if (r == 0)
            g.setWinLossOption(!g.controls().winLossChecked);
        else if (r == 1 && g.controls().currentEnabled)
            g.clickCurrentOption(!g.controls().currentChecked);
        else if (r == 2 && g.controls().startEnabled)
            g.clickStartOption(!g.controls().startChecked);
        else if (r == 3)
            g.decide(rng() % 2 ? PendingResult::Won : PendingResult::Lost);
        if (r < 4)
            continue;
        // A run of zeros now and then, which the meters do not count.
        const int n = rng() % 10 == 0 ? 0 : int(rng() % 37);
        vq::SpinInput in;
        in.number = n;
        in.currentBalance = rng() % 3 == 0 ? 0.0 : double(rng() % 100000) / 100;
        in.clicked = rng() % 2;
        if (!in.clicked)
            in.typedStartBalance = rng() % 4 == 0 ? 0.0 : 500.0;
        q.balanceAnswers = QStringList{rng() % 4 ? QString::number(rng() % 1000) : u"x"_s};
        q.wonAnswers = {bool(rng() % 2)};
        states.before << state(g);
        g.spin(in, q);
        states.after << state(g);
    }
    return states;
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void undoRedoRestoreEveryFigure_data();
    void undoRedoRestoreEveryFigure();
    void spinAfterUndoDropsRedo();
    void metersAfterZeros();
    void lockComesBackAndGoes();
    void importIsOneStep();
    void rebuiltFromRecordedSpins();
};

void TestUndo::undoRedoRestoreEveryFigure_data() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1ULL, 2ULL, 3ULL, 20261213ULL})
        QTest::addRow("seed %llu", seed) << seed;
}

void TestUndo::undoRedoRestoreEveryFigure() {
    QFETCH(quint64, seed);
    Game g;
    const States states = playRandom(g, seed, 300);
    // All the way back, one spin at a time, then all the way forward.
    for (int k = 300; k > 0; --k) {
        QVERIFY(g.canUndo());
        g.undo();
        QCOMPARE(state(g), states.before[k - 1]);
    }
    QVERIFY(!g.canUndo());
    for (int k = 1; k <= 300; ++k) {
        QVERIFY(g.canRedo());
        g.redo();
        QCOMPARE(state(g), states.after[k]);
    }
    QVERIFY(!g.canRedo());
    // Back and forth in the middle.
    std::mt19937 rng{static_cast<unsigned>(seed)};
    int at = 300;
    for (int i = 0; i < 200; ++i) {
        if (rng() % 2 && g.canUndo()) {
            g.undo();
            QCOMPARE(state(g), states.before[--at]);
        } else if (g.canRedo()) {
            g.redo();
            QCOMPARE(state(g), states.after[++at]);
        }
    }
}

void TestUndo::spinAfterUndoDropsRedo() {
    Game g;
    vq::test::FakeQuestions q;
    for (int n : {17, 5, 9})
        g.spin({.number = n, .clicked = true, .typedStartBalance = {}}, q);
    g.undo();
    g.undo();
    QCOMPARE(g.redoNumber(), 5);
    QCOMPARE(g.undoNumber(), 17);
    QCOMPARE(g.pressedNumber(), 17);
    g.spin({.number = 30, .typedStartBalance = {}}, q); // typed: the button stays
    QVERIFY(!g.canRedo());
    QCOMPARE(g.redoNumber(), Game::NoNumber);
    QCOMPARE(g.spinCount(), std::size_t(2));
    QCOMPARE(g.numberAt(1), 30);
    QCOMPARE(g.pressedNumber(), 17);
    g.undo();
    g.undo();
    QVERIFY(!g.canUndo());
    QCOMPARE(g.pressedNumber(), Game::NoNumber);
    QCOMPARE(g.undoNumber(), Game::NoNumber);
}

// A meter counts the spins other than 0 since its category came; taken back
// over long runs of zeros, it is read back from the spins.
void TestUndo::metersAfterZeros() {
    Game g;
    vq::test::FakeQuestions q;
    auto spin = [&](int n) { g.spin({.number = n, .typedStartBalance = {}}, q); };
    spin(1); // red
    for (int i = 0; i < 1000; ++i)
        spin(0);
    spin(2); // black
    for (int i = 0; i < 500; ++i)
        spin(0);
    const QString before = state(g);
    spin(4); // black again
    g.undo();
    QCOMPARE(state(g), before);
    QCOMPARE(g.meter(vq::MeterId::Red), 1);
    QCOMPARE(g.meter(vq::MeterId::Black), 0);
    for (int i = 0; i < 501; ++i)
        g.undo();
    QCOMPARE(g.meter(vq::MeterId::Red), 0);
    QCOMPARE(g.meter(vq::MeterId::Black), 1);
}

// The first typed spin without a start balance locks the balance controls;
// taken back it unlocks them as they were, put back it locks them again.
void TestUndo::lockComesBackAndGoes() {
    Game g;
    vq::test::FakeQuestions q;
    g.clickStartOption(false);
    g.clickStartOption(true); // the current field enabled, its option off
    const vq::BalanceControls before = g.controls();
    QVERIFY(before.currentFieldEnabled && !before.currentChecked);
    g.spin({.number = 17, .typedStartBalance = 0.0}, q);
    QVERIFY(g.controls().locked);
    g.setWinLossOption(true); // what came after the lock stays
    g.undo();
    vq::BalanceControls expected = before;
    expected.winLossChecked = true;
    QCOMPARE(g.controls(), expected);
    g.redo();
    QVERIFY(g.controls().locked);
    QVERIFY(!g.controls().startFieldEnabled && !g.controls().currentFieldEnabled);
}

void TestUndo::importIsOneStep() {
    Game g;
    vq::test::FakeQuestions q;
    g.spin({.number = 3, .clicked = true, .typedStartBalance = {}}, q);
    g.decide(PendingResult::Won);
    const QString before = state(g);
    std::vector<vq::RecordedSpin> imported;
    for (int n : {7, 8, 0, 36, 12})
        imported.push_back({.number = n, .balance = double(n) * 10, .result = {}});
    imported[1].result = PendingResult::Lost;
    g.importSpins(imported);
    QCOMPARE(g.spinCount(), std::size_t(6));
    QCOMPARE(g.pendingResult(), PendingResult::None);
    QCOMPARE(g.winLossCount(), std::size_t(1));
    QCOMPARE(g.moneyAt(4), 360.0);
    const QString after = state(g);
    QCOMPARE(g.undoNumber(), 12);
    g.undo();
    QCOMPARE(state(g), before); // all five at once, the decision back
    QCOMPARE(g.redoNumber(), 7);
    g.redo();
    QCOMPARE(state(g), after);
    g.undo();
    g.undo();
    QCOMPARE(g.spinCount(), std::size_t(0));
}

// What a game file keeps of each spin, recorded again into a new game, gives
// the same game, and the same game after undos.
void TestUndo::rebuiltFromRecordedSpins() {
    Game g;
    const States states = playRandom(g, 7, 200);
    Game copy;
    copy.setControls(g.controls(), g.controlsBeforeLock());
    std::vector<vq::RecordedSpin> spins;
    g.forEachSpin(0, [&](const vq::RecordedSpin& s) {
        spins.push_back(s);
        copy.appendRecorded(s);
    });
    copy.decide(g.pendingResult());
    QCOMPARE(state(copy), state(g));
    QCOMPARE(copy.lastSpin(), spins.back());
    std::vector<vq::RecordedSpin> tail;
    g.forEachSpin(150, [&](const vq::RecordedSpin& s) { tail.push_back(s); });
    QCOMPARE(tail.size(), std::size_t(50));
    QVERIFY(tail.front() == spins[150]);
    for (int k = 200; k > 100; --k)
        copy.undo();
    QCOMPARE(state(copy), states.before[100]);
    QCOMPARE(copy.controls(), g.controls());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
