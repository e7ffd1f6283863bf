#pragma once
// Games played on the plain core, for every test folder: a list of numbers
// played, a random game with every kind of spin, and what a game holds
// written out line by line so that two games can be compared.

#include "support/questions.h"
#include "tracking/game.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <random>
#include <vector>

namespace vq::test {

// A spin clicked on the table (or typed), with no option on: nothing is asked.
inline void spin(Game& g, int number, bool clicked = true) {
    FakeQuestions none;
    SpinInput in;
    in.number = number;
    in.clicked = clicked;
    g.spin(in, none);
}

inline void play(Game& g, const QList<int>& numbers) {
    for (int n : numbers)
        spin(g, n);
}

// What a random game does besides its spins.
struct RandomPlay {
    bool undoRedo = true;             // take spins back and put them back now and then
    std::function<void()> beforeSpin; // options and decision set, the spin about to come
    std::function<void()> afterSpin;
};

// Spins clicked and typed (now and then a zero), balances given and asked
// (and refused), decisions, options switched, the lock of a typed first
// spin, and undos and redos; `events` of them, or until the game has
// `spins` spins when that is given.
inline void playRandom(Game& g, std::uint64_t seed, int events, const RandomPlay& how = {},
                       int spins = -1) {
    std::mt19937_64 rng(seed);
    FakeQuestions q;
    for (int i = 0; spins >= 0 ? int(g.spinCount()) < spins : i < events; ++i) {
        const auto r = rng() % 24;
        if (r == 0)
            g.setWinLossOption(!g.controls().winLossChecked);
        else if (r == 1 && g.controls().currentEnabled)
            g.clickCurrentOption(!g.controls().currentChecked);
        else if (r == 2 && g.controls().startEnabled)
            g.clickStartOption(!g.controls().startChecked);
        else if (r == 3)
            g.decide(rng() % 2 ? PendingResult::Won : PendingResult::Lost);
        else if (r == 4 && how.undoRedo)
            g.undo();
        else if (r == 5 && how.undoRedo)
            g.redo();
        else if (r == 6 && g.controls().startFieldEnabled)
            g.fixStartBalance(double(rng() % 100000) / 100);
        if (r < 7)
            continue;
        SpinInput in;
        in.number = rng() % 10 == 0 ? 0 : int(rng() % std::uint64_t(g.wheel().pocketCount()));
        in.currentBalance =
            rng() % 3 == 0 ? 0.0 : double(std::int64_t(rng() % 200000) - 50000) / 100;
        in.clicked = rng() % 2;
        if (!in.clicked)
            in.typedStartBalance = rng() % 2 ? 0.0 : 500.0;
        q.balanceAnswers =
            QStringList{rng() % 4 ? QString::number(rng() % 1000) : QStringLiteral("x")};
        q.wonAnswers = {bool(rng() % 2)};
        if (how.beforeSpin)
            how.beforeSpin();
        g.spin(in, q);
        if (how.afterSpin)
            how.afterSpin();
    }
}

inline std::vector<RecordedSpin> spinsOf(const Game& g) {
    std::vector<RecordedSpin> spins;
    g.forEachSpin(0, [&spins](const RecordedSpin& s) { spins.push_back(s); });
    return spins;
}

inline QString describe(const BalanceControls& c) {
    return QStringLiteral("%1%2%3 %4%5%6 wl %7 fixed %8 at %9 locked %10")
        .arg(c.startChecked)
        .arg(c.startEnabled)
        .arg(c.startFieldEnabled)
        .arg(c.currentChecked)
        .arg(c.currentEnabled)
        .arg(c.currentFieldEnabled)
        .arg(c.winLossChecked)
        .arg(c.fixed)
        .arg(c.startBalance, 0, 'g', 17)
        .arg(c.locked);
}

// Everything a game file keeps of a game, a line each: the controls, the
// decision, the spins.
inline QStringList kept(const Game& g) {
    QStringList out{QStringLiteral("controls ") + describe(g.controls()),
                    QStringLiteral("before lock ") + describe(g.controlsBeforeLock()),
                    QStringLiteral("pending %1").arg(int(g.pendingResult()))};
    int turn = 0;
    g.forEachSpin(0, [&](const RecordedSpin& s) {
        out << QStringLiteral("spin %1: %2 %3 %4 clicked %5 asked %6 before %7 locked %8")
                   .arg(++turn)
                   .arg(s.number)
                   .arg(s.balance, 0, 'g', 17)
                   .arg(int(s.result))
                   .arg(s.clicked)
                   .arg(s.asked)
                   .arg(int(s.pendingBefore))
                   .arg(s.locked);
    });
    return out;
}

// Every figure the windows can read of a game's spins, as one text. The
// options are left out: they are not spins, and undo leaves them alone.
inline QString figuresOf(const Game& g) {
    QString s;
    auto add = [&s](const auto& v) { s += QString::number(v) + u' '; };
    add(g.currentTurn());
    add(int(g.pendingResult()));
    add(g.pressedNumber());
    add(g.lastNumber());
    add(int(g.differencesShown()));
    for (int n = 0; n < g.wheel().pocketCount(); ++n)
        add(g.hits(n));
    for (int m = 0; m < MeterCount; ++m)
        add(g.meter(MeterId(m)));
    for (int c = 0; c < ChartCount; ++c)
        for (int b = 0; b < barCount(ChartId(c)); ++b)
            add(g.tally(ChartId(c), b));
    for (int i = 0; i < DifferenceCount; ++i) {
        const Extremes& e = g.extremes(i);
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

// What a game goes through besides its spins, with `check` after each change
// (named): one spin taken back, three more, one put back; 50 numbers imported
// (the i-th is i * importStep modulo 37) and the import taken back; another
// game of the numbers `opened` put in its place.
inline void changeGame(Game& g, int importStep, const QList<int>& opened,
                       const std::function<void(const char*)>& check) {
    g.undo();
    check("undo");
    g.undo();
    g.undo();
    check("three undos");
    g.redo();
    check("redo");
    std::vector<RecordedSpin> imported(50);
    for (std::size_t i = 0; i < imported.size(); ++i)
        imported[i].number = int(i * std::size_t(importStep) % 37);
    g.importSpins(imported);
    check("import");
    g.undo();
    check("import taken back");
    Game other;
    for (int n : opened)
        other.appendRecorded(RecordedSpin{n});
    g.replaceWith(std::move(other));
    check("opened game");
}

} // namespace vq::test
