// The exact figures on every wheel and under every zero rule against a
// plain enumeration of the session: every sequence of pockets (or of
// outcome classes, a winning pocket, a zero and a losing pocket weighted by
// how many pockets each stands for) played by the rules as the player reads
// them: a zero that the rule takes apart costs half the stake (la partage) or
// holds it for the next spin (en prison), which gives it back when it wins the
// bet and loses it otherwise. The enumeration works in half units always.
// Then the identity E[result] = −edge × E[staked] with the wheel's edge, and
// the replay over a game of known numbers.

#include "support/coregame.h"
#include "systems/exactsolver.h"
#include "systems/progression.h"
#include "systems/systemreplay.h"
#include "systems/systemsettings.h"
#include "tracking/game.h"

#include <QTest>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

using vq::BetKind;
using vq::Ending;
using vq::Fraction;
using vq::ProgressionKind;
using vq::System;
using vq::Wheel;
using vq::WheelKind;
using vq::ZeroRule;

namespace {

struct Enumerated {
    // (result in half units, ending) → chance
    std::map<std::pair<std::int64_t, int>, double> finals;
    double staked = 0, spins = 0;
};

class Enumeration {
public:
    Enumeration(const System& s, bool classes) : m_s(s), m_p(s) {
        const int n = s.wheel.pocketCount();
        const std::uint64_t wins = winMask();
        if (!classes) {
            for (int p = 0; p < n; ++p)
                m_pockets.push_back({p, 1.0 / n});
            return;
        }
        // One pocket of each kind, weighted by the pockets it stands for.
        int win = -1, zero = -1, lose = -1, k = 0, z = 0;
        for (int p = 0; p < n; ++p) {
            if ((wins >> p) & 1) {
                win = p;
                ++k;
            } else if (Wheel::isZero(p)) {
                zero = p;
                ++z;
            } else {
                lose = p;
            }
        }
        m_pockets = {{win, double(k) / n}, {zero, double(z) / n}, {lose, double(n - k - z) / n}};
    }

    Enumerated run() {
        before(m_p.start(), 0, 0, 1.0);
        return m_out;
    }

private:
    std::uint64_t winMask() const {
        switch (m_s.bet) {
        case BetKind::EvenChance:
            return Wheel::reds().mask();
        case BetKind::DozenOrColumn:
            return Wheel::dozen(1).mask();
        case BetKind::FiveNumber:
            return (m_s.wheel.zeros() | Wheel::range(1, 3)).mask();
        case BetKind::Straight:
            break;
        }
        return vq::PocketSet().with(17).mask();
    }
    bool evenChanceRule(ZeroRule r) const {
        return m_s.bet == BetKind::EvenChance && m_s.wheel.zeroRule() == r;
    }
    void end(Ending e, std::int64_t half, std::int64_t t, double q) {
        m_out.finals[{half, int(e)}] += q;
        m_out.spins += double(t) * q;
    }
    // After a bet is decided: the session's endings, else the next bet.
    void after(const vq::ProgressionState& st, std::int64_t half, std::int64_t t, double q) {
        if (m_s.goal > 0 && half >= 2 * m_s.goal)
            return end(Ending::Goal, half, t, q);
        if (m_p.overMaximum(st))
            return end(Ending::TableMaximum, half, t, q);
        if (2 * m_p.stake(st) > half + 2 * m_s.risk())
            return end(Ending::Ruin, half, t, q);
        if (t >= m_s.spins)
            return end(Ending::SpinsSpent, half, t, q);
        before(st, half, t, q);
    }
    void before(const vq::ProgressionState& st, std::int64_t half, std::int64_t t, double q) {
        const std::int64_t stake = m_p.stake(st);
        const std::uint64_t wins = winMask();
        m_out.staked += double(stake) * q;
        for (const auto& [pocket, chance] : m_pockets) {
            const double qp = q * chance;
            if (qp == 0)
                continue;
            vq::ProgressionState next = st;
            const bool won = (wins >> pocket) & 1;
            if (won) {
                m_p.settle(next, true, stake);
                after(next, half + 2 * m_s.payout() * stake, t + 1, qp);
            } else if (Wheel::isZero(pocket) && evenChanceRule(ZeroRule::LaPartage)) {
                m_p.settle(next, false, stake);
                after(next, half - stake, t + 1, qp);
            } else if (Wheel::isZero(pocket) && evenChanceRule(ZeroRule::EnPrison)) {
                // The next spin, whatever the spins left: back, or lost.
                for (const auto& [second, chance2] : m_pockets) {
                    if (chance2 == 0)
                        continue;
                    if ((wins >> second) & 1) {
                        after(st, half, t + 2, qp * chance2);
                    } else {
                        vq::ProgressionState lost = st;
                        m_p.settle(lost, false, stake);
                        after(lost, half - 2 * stake, t + 2, qp * chance2);
                    }
                }
            } else {
                m_p.settle(next, false, stake);
                after(next, half - 2 * stake, t + 1, qp);
            }
        }
    }

    const System& m_s;
    vq::Progression m_p;
    std::vector<std::pair<int, double>> m_pockets;
    Enumerated m_out;
};

System make(Wheel wheel, ProgressionKind k, BetKind bet, std::int64_t bankroll, std::int64_t goal,
            std::int64_t spins) {
    System s;
    s.wheel = wheel;
    s.progression = k;
    s.bet = bet;
    s.bankroll = bankroll;
    s.goal = goal;
    s.spins = spins;
    s.tableMaximum = 8;
    return s;
}

const Wheel Single(WheelKind::SingleZero);
const Wheel Partage(WheelKind::SingleZero, ZeroRule::LaPartage);
const Wheel Prison(WheelKind::SingleZero, ZeroRule::EnPrison);
const Wheel Double(WheelKind::DoubleZero);

} // namespace

Q_DECLARE_METATYPE(System)
Q_DECLARE_METATYPE(Fraction)
Q_DECLARE_METATYPE(Wheel)

class TestZeroRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exactIsTheEnumeration_data();
    void exactIsTheEnumeration();
    void replayFollowsTheRule_data();
    void replayFollowsTheRule();
};

void TestZeroRules::exactIsTheEnumeration_data() {
    QTest::addColumn<System>("system");
    QTest::addColumn<bool>("classes"); // outcome classes rather than every pocket
    QTest::addColumn<Fraction>("edge");
    using K = ProgressionKind;
    using B = BetKind;
    const Fraction single{1, 37}, partage{1, 74}, prison{19, 1369}, twoZeros{2, 38};
    // Every pocket, three spins (four with a held stake's); outcome
    // classes, seven or eight.
    const struct {
        const char* name;
        Wheel wheel;
        Fraction edge;
    } wheels[] = {{"single zero", Single, single},
                  {"la partage", Partage, partage},
                  {"en prison", Prison, prison},
                  {"double zero", Double, twoZeros}};
    for (const auto& w : wheels) {
        QTest::addRow("Martingale on red, %s, pockets", w.name)
            << make(w.wheel, K::Martingale, B::EvenChance, 5, 2, 3) << false << w.edge;
        System labouchere = make(w.wheel, K::Labouchere, B::EvenChance, 12, 5, 7);
        labouchere.line = {1, 2};
        QTest::addRow("Labouchère on red, %s, classes", w.name) << labouchere << true << w.edge;
        QTest::addRow("Oscar's Grind on red, %s, classes", w.name)
            << make(w.wheel, K::OscarsGrind, B::EvenChance, 6, 2, 8) << true << w.edge;
        System restarts = make(w.wheel, K::DAlembert, B::EvenChance, 10, 0, 8);
        restarts.tableMaximum = 3;
        restarts.atMaximum = vq::AtMaximum::Restart;
        QTest::addRow("D'Alembert on red, restarts, %s, classes", w.name)
            << restarts << true << w.edge;
    }
    // The rules touch the even chances only: a dozen loses on every zero.
    QTest::newRow("Fibonacci on a dozen, la partage, pockets")
        << make(Partage, K::Fibonacci, B::DozenOrColumn, 6, 3, 3) << false << single;
    QTest::newRow("Martingale on a dozen, double zero, classes")
        << make(Double, K::Martingale, B::DozenOrColumn, 7, 4, 7) << true << twoZeros;
    // The five-number bet, paid 6:1 on 5 of 38: the worst edge of the table.
    const Fraction five{3, 38};
    QTest::newRow("Martingale on 0-00-1-2-3, pockets")
        << make(Double, K::Martingale, B::FiveNumber, 7, 4, 3) << false << five;
    QTest::newRow("D'Alembert on 0-00-1-2-3, classes")
        << make(Double, K::DAlembert, B::FiveNumber, 9, 6, 8) << true << five;
    QTest::newRow("flat on a number, en prison, classes")
        << make(Prison, K::Flat, B::Straight, 3, 0, 9) << true << single;
}

void TestZeroRules::exactIsTheEnumeration() {
    QFETCH(System, system);
    QFETCH(bool, classes);
    QFETCH(Fraction, edge);
    QVERIFY2(vq::systemProblem(system).isEmpty(), qPrintable(vq::systemProblem(system)));
    const vq::ExactSolver::Outcome o = vq::ExactSolver::solve(system);
    QCOMPARE(o.status, vq::ExactSolver::Status::Solved);
    const vq::Figures& f = o.figures;
    const Enumerated e = Enumeration(system, classes).run();

    std::map<std::pair<std::int64_t, int>, double> solved;
    const std::int64_t toHalves = 2 / f.resultScale;
    for (const vq::ResultChance& rc : f.distribution)
        for (int k = 0; k < vq::EndingCount; ++k)
            if (rc.chance[std::size_t(k)] > 0)
                solved[{rc.result * toHalves, k}] = rc.chance[std::size_t(k)];
    double mean = 0;
    for (const auto& [key, q] : e.finals) {
        const auto it = solved.find(key);
        const double got = it == solved.end() ? 0.0 : it->second;
        QVERIFY2(std::abs(got - q) < 1e-12, qPrintable(QStringLiteral("result %1/2 ending %2: %3, "
                                                                      "enumerated %4")
                                                           .arg(key.first)
                                                           .arg(key.second)
                                                           .arg(got, 0, 'g', 15)
                                                           .arg(q, 0, 'g', 15)));
        mean += double(key.first) / 2 * q;
    }
    QCOMPARE(solved.size(), e.finals.size());
    // The means add up results of tens of units: rounding of some 10^-12.
    QVERIFY(std::abs(f.meanResult - mean) < 1e-10);
    QVERIFY(std::abs(f.meanStaked - e.staked) < 1e-10);
    QVERIFY(std::abs(f.meanSpins - e.spins) < 1e-10);
    // The identity with the edge of the wheel and rule.
    QCOMPARE(f.houseEdge, edge);
    QCOMPARE(system.houseEdge(), edge);
    QVERIFY2(
        std::abs(f.meanResult - f.houseEdgeResult()) < 1e-12,
        qPrintable(QStringLiteral("%1 against %2").arg(f.meanResult).arg(f.houseEdgeResult())));
}

// A flat unit on red over known numbers (1 and 3 red, 2 and 4 black): what
// each rule makes of the zeros, and where the session stands after them.
void TestZeroRules::replayFollowsTheRule_data() {
    QTest::addColumn<Wheel>("wheel");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<double>("result");
    QTest::addColumn<qint64>("staked");
    QTest::addColumn<bool>("held");
    const QList<int> zeroThenRed{0, 1, 2};
    QTest::newRow("zero loses") << Single << zeroThenRed << -1.0 << qint64(3) << false;
    QTest::newRow("la partage") << Partage << zeroThenRed << -0.5 << qint64(3) << false;
    // Held on 0, back on 1 (nothing staked on it), lost on 2.
    QTest::newRow("en prison, back") << Prison << zeroThenRed << -1.0 << qint64(2) << false;
    QTest::newRow("en prison, lost on black")
        << Prison << QList<int>{0, 2, 1} << 0.0 << qint64(2) << false;
    QTest::newRow("en prison, lost on a second zero")
        << Prison << QList<int>{0, 0, 3} << 0.0 << qint64(2) << false;
    QTest::newRow("en prison, still held")
        << Prison << QList<int>{1, 0} << 1.0 << qint64(2) << true;
    QTest::newRow("double zero: 00 loses")
        << Double << QList<int>{Wheel::DoubleZero, 1, 0} << -1.0 << qint64(3) << false;
}

void TestZeroRules::replayFollowsTheRule() {
    QFETCH(Wheel, wheel);
    QFETCH(QList<int>, numbers);
    QFETCH(double, result);
    QFETCH(qint64, staked);
    QFETCH(bool, held);
    vq::Game game(wheel);
    vq::test::play(game, numbers);
    System s = make(wheel, ProgressionKind::Flat, BetKind::EvenChance, 100, 0, 100);
    const vq::SystemReplay replay(game, s, Wheel::reds().mask());
    QCOMPARE(replay.now().totals.result, result);
    QCOMPARE(replay.now().totals.staked, staked);
    QCOMPARE(replay.now().held, held);
}

QTEST_GUILESS_MAIN(TestZeroRules)
#include "tst_zerorules.moc"
