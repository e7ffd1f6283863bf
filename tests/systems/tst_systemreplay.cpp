// A system played over the game's spins: what it stakes and wins spin by
// spin for known numbers (zero loses every outside bet), where the session
// ends and that nothing is staked after; its summary for drawing holds the
// lowest and highest of every run of spins; and spins taken back, put back,
// a game replaced or another system leave it as a replay made afresh.

#include "support/questions.h"
#include "systems/systemreplay.h"
#include "systems/systemsettings.h"
#include "tracking/game.h"

#include <QTest>

#include <cmath>
#include <random>

using namespace Qt::StringLiterals;
using vq::AtMaximum;
using vq::BetTarget;
using vq::Ending;
using vq::Game;
using vq::ProgressionKind;
using vq::System;
using vq::SystemReplay;

namespace {

// Plays one spin on the game as if it were clicked in, with the given balance. Any replay built on
// the game is updated by this call, which is how every test below advances a replay.
void spin(Game& g, int n, double balance = 0) {
    vq::test::FakeQuestions q;
    vq::SpinInput in;
    in.number = n;
    in.clicked = true;
    in.currentBalance = balance;
    g.spin(in, q);
}

// Sets the spin limit to 1,000,000 so that spending the spins ends no session here unless a row
// lowers `spins` itself. The bet kind comes from the target, so red and black both make the same
// kind.
System make(ProgressionKind k, BetTarget target, std::int64_t bankroll = 1000) {
    System s;
    s.progression = k;
    s.bet = vq::betKindOf(target);
    s.bankroll = bankroll;
    s.spins = 1'000'000;
    return s;
}

// One case for `plays`: the system and what it bets on (`target` and `number` feed `winningMask`),
// the numbers spun, and the expected totals and next stake. `ending` and `endedAfter` are checked
// only when `ended` is true.
struct Row {
    System system;
    BetTarget target = BetTarget::Red;
    int number = 0;
    QList<int> spins;
    qint64 result = 0, staked = 0;
    double squared = 0;
    qint64 nextStake = 0;
    bool ended = false;
    Ending ending = Ending::SpinsSpent;
    qint64 endedAfter = 0;
};

// Where the session stands, for comparing two replays.
QString cursor(const SystemReplay& r) {
    // Every field of the cursor goes into one string, so a `QCOMPARE` of two replays prints the
    // whole state of each side when they differ.
    const SystemReplay::Cursor& c = r.now();
    return QStringLiteral("spins %1 result %2 staked %3 squares %4 stake %5 ended %6/%7/%8")
        .arg(r.spins())
        .arg(c.totals.result)
        .arg(c.totals.staked)
        .arg(c.totals.squaredStakes)
        .arg(c.stake)
        .arg(c.ended)
        .arg(int(c.ending))
        .arg(c.endedAfter);
}

// A replay constructed on a game that already has spins plays them all at once. Its cursor is the
// reference that an updated replay must match.
QString fresh(Game& g, const System& s, std::uint64_t winning) {
    const SystemReplay r(g, s, winning);
    return cursor(r);
}

// The summary against a plain run through the game: the buckets lie end to
// end over every spin, within the budget, and each holds the lowest and
// highest result and balance of its spins and where they fell. Empty when
// all holds, else what does not.
QString summaryFaults(const SystemReplay& replay, const Game& game) {
    // The reference run. The stake is asked before each spin, and the bit of the number in the
    // winning mask decides the spin. A win adds `payout()` times the stake and a loss takes the
    // stake. After settling, the session ends on reaching a positive goal, going over the maximum,
    // a next stake above `result + risk()`, or the spin limit.
    const System& s = replay.system();
    const vq::Progression p(s);
    vq::ProgressionState st = p.start();
    SystemReplay::Totals t;
    bool ended = false;
    std::vector<std::int64_t> results;
    for (std::size_t k = 0; k < game.spinCount(); ++k) {
        // Once ended, nothing is staked, but a result is still pushed for every spin. `results[k]`
        // is therefore the result after spin k even past the end, which is what the buckets cover.
        if (!ended) {
            const std::int64_t stake = p.stake(st);
            const bool won = (replay.winning() >> game.numberAt(k)) & 1;
            t.result += won ? s.payout() * stake : -stake;
            t.staked += stake;
            p.settle(st, won, stake);
            ended = (s.goal > 0 && t.result >= s.goal) || p.overMaximum(st) ||
                    p.stake(st) > t.result + s.risk() || std::int64_t(k + 1) == s.spins;
        }
        results.push_back(t.result);
    }
    const auto& buckets = replay.buckets();
    if (buckets.size() > std::size_t(SystemReplay::BucketBudget))
        return QStringLiteral("%1 buckets").arg(buckets.size());
    // `next` is where the following bucket must start. Buckets therefore tile the spins with no
    // gap or overlap, each covering 1 to `spinsPerBucket` spins.
    std::int64_t next = 0;
    for (const SystemReplay::Bucket& b : buckets) {
        const QString at = QStringLiteral("bucket at %1: ").arg(b.first);
        if (b.first != next || b.count < 1 || b.count > replay.spinsPerBucket())
            return at + QStringLiteral("spans %1").arg(b.count);
        const auto from = results.begin() + b.first, to = from + b.count;
        // Only the values at the stored positions are compared, not the positions themselves. A
        // bucket may name any spin that holds the extreme value.
        const auto [low, high] = std::minmax_element(from, to);
        if (b.resultLow != *low || b.resultHigh != *high ||
            results[std::size_t(b.resultLowAt)] != *low ||
            results[std::size_t(b.resultHighAt)] != *high)
            return at + QStringLiteral("result %1..%2, not %3..%4")
                            .arg(b.resultLow)
                            .arg(b.resultHigh)
                            .arg(*low)
                            .arg(*high);
        // The balance extremes start from the bucket's first spin and use `game.moneyAt`,
        // independently of the replay's results.
        double mLow = game.moneyAt(std::size_t(b.first)), mHigh = mLow;
        for (std::int64_t k = b.first; k < b.first + b.count; ++k) {
            mLow = std::min(mLow, game.moneyAt(std::size_t(k)));
            mHigh = std::max(mHigh, game.moneyAt(std::size_t(k)));
        }
        if (b.moneyLow != mLow || b.moneyHigh != mHigh ||
            game.moneyAt(std::size_t(b.moneyLowAt)) != mLow ||
            game.moneyAt(std::size_t(b.moneyHighAt)) != mHigh)
            return at + u"money"_s;
        // A bucket's end must be the result and balance after its last spin, here `b.first +
        // b.count - 1`.
        if (b.end.result != results[std::size_t(b.first + b.count - 1)] ||
            b.moneyEnd != game.moneyAt(std::size_t(b.first + b.count - 1)))
            return at + u"end"_s;
        next += b.count;
    }
    // After the loop, the buckets must reach exactly the game's spin count.
    if (next != std::int64_t(game.spinCount()))
        return QStringLiteral("%1 spins in buckets of %2").arg(next).arg(game.spinCount());
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Row)

class TestSystemReplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plays_data();
    void plays();
    void band();
    void summaryHoldsEveryRun();
    void followsUndoRedoAndReplacedGames();
    void anotherSystemPlaysAgain();
};

void TestSystemReplay::plays_data() {
    QTest::addColumn<Row>("row");
    using K = ProgressionKind;
    Row r;
    r.system = make(K::Martingale, BetTarget::Red);
    // 2 and 4 black: −1, −2; 1 red: +4; 0: −1; 3 red: +2.
    r.spins = {2, 4, 1, 0, 3};
    // Stakes are 1, 2, 4, 1, 2, which gives staked 10 and squares 1+4+16+1+4 = 26. The next stake
    // is 1 because the last spin won.
    r.result = 2, r.staked = 10, r.squared = 26, r.nextStake = 1;
    QTest::newRow("Martingale on red, zero loses") << r;

    r = Row();
    r.system = make(K::Flat, BetTarget::Number);
    r.target = BetTarget::Number;
    r.number = 0;
    r.spins = {17, 0, 5};
    // Flat stakes of 1: 17 loses (−1), 0 wins 35, and 5 loses (−1), so the result is 33.
    r.result = 33, r.staked = 3, r.squared = 3, r.nextStake = 1;
    QTest::newRow("flat on zero") << r;

    r = Row();
    r.system = make(K::DAlembert, BetTarget::Dozen2);
    r.target = BetTarget::Dozen2;
    // 12: −1 (→2); 13: +4 (→1); 25: −1 (→2); 24: +4 (→1).
    r.spins = {12, 13, 25, 24};
    // Stakes are 1, 2, 1, 2, which gives staked 6 and squares 1+4+1+4 = 10. A dozen pays 2 to 1,
    // so a stake of 2 wins +4.
    r.result = 6, r.staked = 6, r.squared = 10, r.nextStake = 1;
    QTest::newRow("D'Alembert on the second dozen") << r;

    r = Row();
    r.system = make(K::Flat, BetTarget::Column3);
    r.target = BetTarget::Column3;
    r.spins = {34, 36, 1, 0};
    // 34 wins +2, 36 loses −1, 1 wins +2 and 0 loses −1, for a result of 2 from 4 stakes.
    r.result = 2, r.staked = 4, r.squared = 4, r.nextStake = 1;
    QTest::newRow("flat on the column of 1, 4, ..., 34") << r;

    r = Row();
    r.system = make(K::Flat, BetTarget::Red);
    r.system.goal = 2;
    r.spins = {1, 3, 2, 2, 2};
    // 1 and 3 are red, so the result is +2 after two spins, meeting the goal of 2. The three later
    // spins stake nothing, yet the cursor still shows a next stake of 1.
    r.result = 2, r.staked = 2, r.squared = 2, r.nextStake = 1;
    r.ended = true, r.ending = Ending::Goal, r.endedAfter = 2;
    QTest::newRow("the goal ends it, nothing staked after") << r;

    r = Row();
    r.system = make(K::Martingale, BetTarget::Black, 3);
    r.target = BetTarget::Black;
    r.spins = {1, 1, 2};
    // Two losses on red give −3, and the third spin is not played. `nextStake` is the 4 that was
    // refused, with squares 1+4 = 5.
    r.result = -3, r.staked = 3, r.squared = 5, r.nextStake = 4;
    r.ended = true, r.ending = Ending::Ruin, r.endedAfter = 2;
    QTest::newRow("ruin: 4 units asked with none left") << r;

    r = Row();
    r.system = make(K::Martingale, BetTarget::Black);
    r.target = BetTarget::Black;
    // With a maximum of 2 units, the doubled stake of 4 after two losses is over the maximum, so
    // the session ends with the same totals as the ruin row.
    r.system.tableMaximum = 2;
    r.spins = {1, 1, 2};
    r.result = -3, r.staked = 3, r.squared = 5, r.nextStake = 4;
    r.ended = true, r.ending = Ending::TableMaximum, r.endedAfter = 2;
    QTest::newRow("the maximum stops it") << r;

    // `r` keeps the spins and maximum of the row above. After the refused 4, the stake restarts at
    // 1 and 2 (black) wins +1: result −3+1 = −2, staked 4, squares 1+4+1 = 6.
    r.system.atMaximum = AtMaximum::Restart;
    r.result = -2, r.staked = 4, r.squared = 6, r.nextStake = 1;
    r.ended = false, r.endedAfter = 0;
    QTest::newRow("the maximum restarts it") << r;

    r = Row();
    r.system = make(K::Flat, BetTarget::Red);
    // Three losing spins on red, but only two are played: result −2, and the session ends after
    // spin 2.
    r.system.spins = 2;
    r.spins = {2, 2, 2};
    r.result = -2, r.staked = 2, r.squared = 2, r.nextStake = 1;
    r.ended = true, r.ending = Ending::SpinsSpent, r.endedAfter = 2;
    QTest::newRow("its spins spent") << r;
}

void TestSystemReplay::plays() {
    QFETCH(Row, row);
    Game game;
    // The replay exists before any spin, so each `spin` below updates it in step. It must still
    // count every spin, including those after the session ended.
    SystemReplay replay(game, row.system, vq::winningMask(row.target, row.number));
    for (int n : row.spins)
        spin(game, n);
    const SystemReplay::Cursor& c = replay.now();
    QCOMPARE(replay.spins(), qint64(row.spins.size()));
    QCOMPARE(c.totals.result, row.result);
    QCOMPARE(c.totals.staked, row.staked);
    QCOMPARE(c.totals.squaredStakes, row.squared);
    QCOMPARE(c.stake, row.nextStake);
    QCOMPARE(c.ended, row.ended);
    if (row.ended) {
        QCOMPARE(c.ending, row.ending);
        QCOMPARE(c.endedAfter, row.endedAfter);
    }
}

// Two standard deviations of a result with the stakes so far: the square
// root of Σ stake² times one unit bet's variance, E[X²] − E[X]².
void TestSystemReplay::band() {
    // An even-chance bet pays ±1, so E[X²] = 1 and E[X] = −1/37, which gives 1 − 1/1369.
    QCOMPARE(SystemReplay::unitVariance(vq::BetKind::EvenChance), 1.0 - 1.0 / 1369);
    // A dozen wins +2 with probability 12/37 and loses 1 with 25/37. E[X] = (24 − 25)/37 = −1/37.
    QVERIFY(std::abs(SystemReplay::unitVariance(vq::BetKind::DozenOrColumn) -
                     (4.0 * 12 / 37 + 25.0 / 37 - 1.0 / 1369)) < 1e-15);
    // A straight bet wins 35 with probability 1/37 (35² = 1225) and loses 1 with 36/37.
    QVERIFY(std::abs(SystemReplay::unitVariance(vq::BetKind::Straight) -
                     (1225.0 / 37 + 36.0 / 37 - 1.0 / 1369)) < 1e-13);
    Game game;
    SystemReplay replay(game, make(ProgressionKind::Martingale, BetTarget::Red),
                        vq::winningMask(BetTarget::Red, 0));
    for (int n : {2, 4, 1})
        spin(game, n);
    // Martingale stakes on 2, 4 and 1 are 1, 2 and 4, so Σ stake² = 21.
    QVERIFY(std::abs(replay.band(replay.now().totals) - 2 * std::sqrt(21 * (1 - 1.0 / 1369))) <
            1e-12);
}

// A long game: the buckets stay within the budget, lie end to end over the
// game, and each holds the lowest and highest result and balance of its spins
// as a plain run through the game gives them.
void TestSystemReplay::summaryHoldsEveryRun() {
    Game game;
    System s = make(ProgressionKind::DAlembert, BetTarget::Red, 1'000'000);
    SystemReplay replay(game, s, vq::winningMask(BetTarget::Red, 0));
    std::mt19937 rng(3);
    for (int i = 0; i < 5000; ++i) {
        // Balances fall in −500..499, so balance lows and highs vary independently of the result.
        // The summary is checked every 97 spins as well as at the end.
        spin(game, int(rng() % 37), double(rng() % 1000) - 500);
        if (i % 97 == 0)
            QVERIFY2(summaryFaults(replay, game).isEmpty(),
                     qPrintable(summaryFaults(replay, game)));
    }
    QVERIFY2(summaryFaults(replay, game).isEmpty(), qPrintable(summaryFaults(replay, game)));
    // After 5000 spins, more than half the budget must be in use, with 16 spins per bucket.
    QVERIFY(replay.buckets().size() > std::size_t(SystemReplay::BucketBudget / 2));
    QCOMPARE(replay.spinsPerBucket(), 16);
}

// Taking spins back one by one across bucket merges, putting them back, an
// opened game and imported spins: every time, what a replay made afresh on
// the game shows.
void TestSystemReplay::followsUndoRedoAndReplacedGames() {
    Game game;
    System s = make(ProgressionKind::Labouchere, BetTarget::Odd, 400);
    // A goal of 100000 keeps the goal from ending this session, so only the other endings can stop
    // it.
    s.goal = 100000;
    const std::uint64_t odd = vq::winningMask(BetTarget::Odd, 0);
    SystemReplay replay(game, s, odd);
    std::mt19937 rng(11);
    for (int i = 0; i < 1500; ++i)
        spin(game, int(rng() % 37), double(i % 50));
    const auto same = [&] {
        QCOMPARE(cursor(replay), fresh(game, s, odd));
        const QString faults = summaryFaults(replay, game);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    };
    for (int i = 0; i < 700; ++i) {
        game.undo();
        // Checks every 37th undo and each of the last 19, taking the game back from 1500 spins to
        // 800.
        if (i % 37 == 0 || i > 680)
            same();
    }
    for (int i = 0; i < 300; ++i)
        game.redo();
    same();
    // A new spin after redoing must extend the replay as though the undos had not happened.
    spin(game, 7);
    same();

    Game other;
    for (int n : {1, 2, 3, 0, 5})
        spin(other, n, 10);
    // After the game is replaced, the replay follows the other game's 5 spins rather than the old
    // ones.
    game.replaceWith(std::move(other));
    QCOMPARE(replay.spins(), qint64(5));
    same();
    std::vector<vq::RecordedSpin> imported(40);
    // The 40 imported numbers run 0 to 36 and then 0 to 2. Added to the 5 spins already there,
    // they make 45.
    for (std::size_t i = 0; i < imported.size(); ++i)
        imported[i].number = int(i % 37);
    game.importSpins(imported);
    QCOMPARE(replay.spins(), qint64(45));
    same();
}

void TestSystemReplay::anotherSystemPlaysAgain() {
    Game game;
    SystemReplay replay(game, make(ProgressionKind::Flat, BetTarget::Red),
                        vq::winningMask(BetTarget::Red, 0));
    for (int n : {1, 2, 3, 4})
        spin(game, n);
    // Flat on red: 1 and 3 win, 2 and 4 lose, for a net of 0.
    QCOMPARE(replay.now().totals.result, 0);
    const System martingale = make(ProgressionKind::Martingale, BetTarget::Black);
    // Changing the system replays the same four spins with the new stakes 1, 2, 1, 2, which totals
    // 6 staked.
    replay.setSystem(martingale, vq::winningMask(BetTarget::Black, 0));
    // 1 red: −1; 2 black: +2; 3 red: −1; 4 black: +2.
    QCOMPARE(replay.now().totals.result, 2);
    QCOMPARE(replay.now().totals.staked, 6);
    QCOMPARE(cursor(replay), fresh(game, martingale, vq::winningMask(BetTarget::Black, 0)));
    QVERIFY(summaryFaults(replay, game).isEmpty());
}

QTEST_APPLESS_MAIN(TestSystemReplay)
#include "tst_systemreplay.moc"
