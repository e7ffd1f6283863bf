#pragma once
// Games for the storage tests: a random game played on the core with every
// kind of spin, and what a game file must give back of a game.

#include "support/questions.h"
#include "tracking/game.h"

#include <QStringList>

#include <random>
#include <vector>

namespace vq::test {

// Spins clicked and typed, balances given and asked (and refused), decisions,
// options switched, the lock of a typed first spin, and undos and redos.
inline void playRandom(Game& g, std::uint64_t seed, int events) {
    std::mt19937_64 rng(seed);
    FakeQuestions q;
    for (int i = 0; i < events; ++i) {
        const auto r = rng() % 24;
        if (r == 0)
            g.setWinLossOption(!g.controls().winLossChecked);
        else if (r == 1 && g.controls().currentEnabled)
            g.clickCurrentOption(!g.controls().currentChecked);
        else if (r == 2 && g.controls().startEnabled)
            g.clickStartOption(!g.controls().startChecked);
        else if (r == 3)
            g.decide(rng() % 2 ? PendingResult::Won : PendingResult::Lost);
        else if (r == 4)
            g.undo();
        else if (r == 5)
            g.redo();
        else if (r == 6 && g.controls().startFieldEnabled)
            g.fixStartBalance(double(rng() % 100000) / 100);
        if (r < 7)
            continue;
        SpinInput in;
        in.number = int(rng() % 37);
        in.currentBalance = rng() % 3 == 0 ? 0.0 : double(std::int64_t(rng() % 200000) - 50000) / 100;
        in.clicked = rng() % 2;
        if (!in.clicked)
            in.typedStartBalance = rng() % 2 ? 0.0 : 500.0;
        q.balanceAnswers = QStringList{rng() % 4 ? QString::number(rng() % 1000) : QStringLiteral("x")};
        q.wonAnswers = {bool(rng() % 2)};
        g.spin(in, q);
    }
}

inline std::vector<RecordedSpin> spinsOf(const Game& g) {
    std::vector<RecordedSpin> spins;
    g.forEachSpin(0, [&spins](const RecordedSpin& s) { spins.push_back(s); });
    return spins;
}

inline QString describe(const BalanceControls& c) {
    return QStringLiteral("%1%2%3 %4%5%6 wl %7 fixed %8 at %9 locked %10")
        .arg(c.startChecked).arg(c.startEnabled).arg(c.startFieldEnabled)
        .arg(c.currentChecked).arg(c.currentEnabled).arg(c.currentFieldEnabled)
        .arg(c.winLossChecked).arg(c.fixed).arg(c.startBalance, 0, 'g', 17).arg(c.locked);
}

// Everything a game file keeps of a game, a line each: the controls, the
// decision, the spins; for comparing two games line by line.
inline QStringList kept(const Game& g) {
    QStringList out{QStringLiteral("controls ") + describe(g.controls()),
                    QStringLiteral("before lock ") + describe(g.controlsBeforeLock()),
                    QStringLiteral("pending %1").arg(int(g.pendingResult()))};
    int turn = 0;
    g.forEachSpin(0, [&](const RecordedSpin& s) {
        out << QStringLiteral("spin %1: %2 %3 %4 clicked %5 asked %6 before %7 locked %8")
                   .arg(++turn).arg(s.number).arg(s.balance, 0, 'g', 17).arg(int(s.result))
                   .arg(s.clicked).arg(s.asked).arg(int(s.pendingBefore)).arg(s.locked);
    });
    return out;
}

} // namespace vq::test
