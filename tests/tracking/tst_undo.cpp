// Taking spins back and putting them back, on the plain core: after any
// number of undos the game is exactly the game it was that many spins before,
// every figure of it; redo brings each spin back exactly; a spin after an undo
// drops what could be put back; imported spins are one step; a game rebuilt
// from its recorded spins is the same game.

#include "support/coregame.h"
#include "tracking/game.h"

#include <QTest>

#include <random>

using namespace Qt::StringLiterals;
using vq::Game;
using vq::PendingResult;

namespace {

using vq::test::figuresOf;

struct States {
    QStringList before; // [k]: right before spin k + 1 (options and decision set)
    QStringList after;  // [k]: after k spins
};

// A random game on the core without undo, with the figures before and after
// each of its `spins` spins.
States playRandom(Game& g, std::uint64_t seed, int spins) {
    States states;
    states.after << figuresOf(g);
    vq::test::RandomPlay how;
    how.undoRedo = false;
    how.beforeSpin = [&] { states.before << figuresOf(g); };
    how.afterSpin = [&] { states.after << figuresOf(g); };
    vq::test::playRandom(g, seed, 0, how, spins);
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
    void stepSizes();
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
        QCOMPARE(figuresOf(g), states.before[k - 1]);
    }
    QVERIFY(!g.canUndo());
    for (int k = 1; k <= 300; ++k) {
        QVERIFY(g.canRedo());
        g.redo();
        QCOMPARE(figuresOf(g), states.after[k]);
    }
    QVERIFY(!g.canRedo());
    // Back and forth in the middle.
    std::mt19937 rng{static_cast<unsigned>(seed)};
    int at = 300;
    for (int i = 0; i < 200; ++i) {
        if (rng() % 2 && g.canUndo()) {
            g.undo();
            QCOMPARE(figuresOf(g), states.before[--at]);
        } else if (g.canRedo()) {
            g.redo();
            QCOMPARE(figuresOf(g), states.after[++at]);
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
    const QString before = figuresOf(g);
    spin(4); // black again
    g.undo();
    QCOMPARE(figuresOf(g), before);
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
    const QString before = figuresOf(g);
    std::vector<vq::RecordedSpin> imported;
    for (int n : {7, 8, 0, 36, 12})
        imported.push_back({.number = n, .balance = double(n) * 10, .result = {}});
    imported[1].result = PendingResult::Lost;
    g.importSpins(imported);
    QCOMPARE(g.spinCount(), std::size_t(6));
    QCOMPARE(g.pendingResult(), PendingResult::None);
    QCOMPARE(g.winLossCount(), std::size_t(1));
    QCOMPARE(g.moneyAt(4), 360.0);
    const QString after = figuresOf(g);
    QCOMPARE(g.undoNumber(), 12);
    g.undo();
    QCOMPARE(figuresOf(g), before); // all five at once, the decision back
    QCOMPARE(g.redoNumber(), 7);
    g.redo();
    QCOMPARE(figuresOf(g), after);
    g.undo();
    g.undo();
    QCOMPARE(g.spinCount(), std::size_t(0));
}

// How many spins undo and redo take back and put back, through spins and
// imports, undos and redos, a spin that drops what could be put back, and
// the same game rebuilt from its recorded spins (as a file is read).
void TestUndo::stepSizes() {
    Game g;
    vq::test::FakeQuestions q;
    auto spin = [&](int n) { g.spin({.number = n, .clicked = true, .typedStartBalance = {}}, q); };
    auto import = [&](int count) {
        std::vector<vq::RecordedSpin> spins(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            spins[std::size_t(i)].number = i % 37;
        g.importSpins(spins);
    };
    auto sizes = [&] { return std::pair(g.undoStepSize(), g.redoStepSize()); };
    using Sizes = std::pair<std::size_t, std::size_t>;
    QCOMPARE(sizes(), Sizes(0, 0));
    import(5); // the first step of the game
    spin(17);
    import(3);
    import(1); // a single spin imported is a spin's step
    import(4); // right after another import
    QCOMPARE(g.spinCount(), std::size_t(14));
    const std::vector<Sizes> back{{4, 0}, {1, 4}, {3, 1}, {1, 3}, {5, 1}, {0, 5}};
    for (const Sizes& expected : back) {
        QCOMPARE(sizes(), expected);
        g.undo();
    }
    const std::vector<Sizes> forth{{0, 5}, {5, 1}, {1, 3}, {3, 1}, {1, 4}, {4, 0}};
    for (const Sizes& expected : forth) {
        QCOMPARE(sizes(), expected);
        g.redo();
    }
    QCOMPARE(g.spinCount(), std::size_t(14));

    // Rebuilt from its spins, the game has the same steps.
    Game copy;
    g.forEachSpin(0, [&](const vq::RecordedSpin& s) { copy.appendRecorded(s); });
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(std::pair(copy.undoStepSize(), copy.redoStepSize()), sizes());
        copy.undo();
        g.undo();
    }

    // A spin after an undo drops the steps that could be put back.
    g.redo();
    g.redo(); // the first import and 17
    spin(9);
    QCOMPARE(sizes(), Sizes(1, 0));
    g.undo();
    QCOMPARE(sizes(), Sizes(1, 1));
    import(2);
    QCOMPARE(sizes(), Sizes(2, 0));
    g.undo();
    g.undo();
    QCOMPARE(sizes(), Sizes(5, 1));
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
    QCOMPARE(figuresOf(copy), figuresOf(g));
    QCOMPARE(copy.lastSpin(), spins.back());
    std::vector<vq::RecordedSpin> tail;
    g.forEachSpin(150, [&](const vq::RecordedSpin& s) { tail.push_back(s); });
    QCOMPARE(tail.size(), std::size_t(50));
    QVERIFY(tail.front() == spins[150]);
    for (int k = 200; k > 100; --k)
        copy.undo();
    QCOMPARE(figuresOf(copy), states.before[100]);
    QCOMPARE(copy.controls(), g.controls());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
