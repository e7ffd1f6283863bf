#include "tracking/game.h"

#include "bankroll/numericvalue.h"
#include "bankroll/rules.h"
#include "tracking/spinquestions.h"

#include <QLocale>
#include <QtGlobal>

#include <algorithm>
#include <exception>

namespace vq {

Game::Game() = default;
Game::Game(Wheel wheel) : m_wheel(wheel) {}

void Game::addObserver(GameObserver* observer) { m_observers.push_back(observer); }

void Game::removeObserver(GameObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

void Game::notify(SpinStep step, int detail) {
    for (GameObserver* o : m_observers)
        o->spinStep(step, detail);
}

void Game::notifyReplaced() {
    for (GameObserver* o : m_observers)
        o->gameReplaced();
}

void Game::dropTakenOff() {
    m_spins.dropTakenOff();
    m_money.dropTakenOff();
    m_winLoss.dropTakenOff();
    while (!m_joinedSteps.empty() && m_joinedSteps.back().first >= m_spins.size())
        m_joinedSteps.pop_back();
}

// Undo and redo go by whole steps, so the spins on the game always end a
// step and the next spin taken off begins one.
std::size_t Game::undoStepSize() const {
    if (!canUndo())
        return 0;
    if (!m_spins.back().joined())
        return 1;
    const std::size_t last = m_spins.size() - 1;
    const auto after = std::upper_bound(
        m_joinedSteps.begin(), m_joinedSteps.end(), last,
        [](std::size_t spin, const JoinedStep& step) { return spin < step.first; });
    return after == m_joinedSteps.begin() ? 1 : std::prev(after)->count;
}

std::size_t Game::redoStepSize() const {
    if (!canRedo())
        return 0;
    const std::size_t next = m_spins.size();
    const auto at = std::lower_bound(
        m_joinedSteps.begin(), m_joinedSteps.end(), next,
        [](const JoinedStep& step, std::size_t spin) { return step.first < spin; });
    return at != m_joinedSteps.end() && at->first == next ? at->count : 1;
}

void Game::spin(const SpinInput& input, SpinQuestions& questions) {
    dropTakenOff();
    m_spinning = true;
    Record r;
    // A typed first spin without a start balance locks the balance controls
    // before anything of the spin happens.
    if (input.typedStartBalance && typedSpinLocks(*input.typedStartBalance, currentTurn())) {
        m_beforeLock = m_controls;
        m_controls.lock();
        r.before |= 0x80;
        for (GameObserver* o : m_observers)
            o->controlsChanged();
    }
    r.bits = std::uint8_t(input.number | (input.clicked ? 0x40 : 0));
    run(r, Source::Asked, {}, input, &questions, false);
}

// Puts back the spin taken back last, as it was recorded.
void Game::putBack(bool quiet) {
    m_spinning = true;
    Record r = m_spins.next();
    if (r.locked()) {
        m_beforeLock = m_controls;
        m_controls.lock();
        if (!quiet)
            for (GameObserver* o : m_observers)
                o->controlsChanged();
    }
    SpinInput input;
    input.number = r.number();
    input.clicked = r.clicked();
    run(r, Source::Stored, {}, input, nullptr, quiet);
}

// A spin, or the spins recorded as one step, back again.
void Game::redo() {
    if (!canRedo())
        return;
    m_spins.putBack();
    const bool step = canRedo() && m_spins.next().joined();
    m_spins.takeOff();
    if (!step) {
        putBack(false);
        return;
    }
    putBack(true);
    while (canRedo() && m_spins.next().joined())
        putBack(true);
    notifyReplaced();
}

void Game::importSpins(const std::vector<RecordedSpin>& spins) {
    if (spins.empty())
        return;
    dropTakenOff();
    for (std::size_t i = 0; i < spins.size(); ++i) {
        RecordedSpin s = spins[i];
        s.pendingBefore = m_pending; // the decision, if any, goes to the first
        s.clicked = false;
        s.locked = false;
        s.joined = i > 0;
        appendRecorded(s);
    }
    notifyReplaced();
}

void Game::appendRecorded(const RecordedSpin& spin) {
    Record r;
    r.bits = std::uint8_t(spin.number | (spin.clicked ? 0x40 : 0));
    r.before = spin.locked ? 0x80 : 0;
    r.step = spin.joined && canUndo() ? 1 : 0; // the first spin joins nothing
    // Appending drops what was taken off, and its steps with it.
    const std::size_t at = m_spins.size();
    while (!m_joinedSteps.empty() && m_joinedSteps.back().first >= at)
        m_joinedSteps.pop_back();
    if (r.step) {
        if (!m_joinedSteps.empty() &&
            m_joinedSteps.back().first + m_joinedSteps.back().count == at)
            ++m_joinedSteps.back().count;
        else
            m_joinedSteps.push_back({at - 1, 2});
    }
    m_pending = spin.pendingBefore;
    Answers a;
    a.balance = spin.balance;
    a.asked = spin.asked;
    a.result = spin.result;
    SpinInput input;
    input.number = spin.number;
    input.clicked = spin.clicked;
    run(r, Source::Given, a, input, nullptr, true);
}

void Game::setControls(const BalanceControls& now, const BalanceControls& beforeLock) {
    m_controls = now;
    m_beforeLock = beforeLock;
}

RecordedSpin Game::lastSpin() const {
    RecordedSpin s;
    forEachSpin(spinCount() - 1, [&s](const RecordedSpin& last) { s = last; });
    return s;
}

// The sixteen steps of a spin. A new spin asks its questions and stores what
// they gave; a spin put back takes what was stored; a spin recorded elsewhere
// takes the answers given. A quiet spin tells no observer.
void Game::run(Record& r, Source source, const Answers& given, const SpinInput& input,
               SpinQuestions* questions, bool quiet) {
    const int n = input.number;
    auto tell = [this, quiet](SpinStep step, int detail) {
        if (!quiet)
            notify(step, detail);
    };
    // What came before the spin, for undo. A spin put back keeps the decision
    // it found the first time: it serves that spin again.
    if (source != Source::Stored)
        r.marks = std::uint8_t(std::uint8_t(m_pending) << 6);
    r.marks &= 0xC0;
    r.before = std::uint8_t((r.before & 0xC0) | (m_pressed == NoNumber ? 0x3F : m_pressed));
    if (input.clicked)
        m_pressed = n;

    // 1-2: the number field and the number display show the number.
    tell(SpinStep::Number, n);

    // 3: the turn.
    if (source == Source::Stored)
        m_spins.putBack();
    else
        m_spins.push_back(r);
    tell(SpinStep::Turn, n);

    // 4: the money sample, asked for when the option wants it and the field is 0.
    if (source == Source::Stored) {
        m_money.putBack();
    } else if (source == Source::Given) {
        if (given.asked)
            r.before |= 0x40;
        m_money.push_back(given.balance);
    } else {
        double balance = 0;
        if (m_controls.currentChecked && input.currentBalance == 0) {
            r.before |= 0x40;
            // Zero in the field's own format, so an answer left as it is (or a
            // cancelled question) reads as 0 on every locale.
            const QLocale locale;
            const QString zero = formatBalance(0, locale);
            const QString answer = questions->askBalance(zero).value_or(zero);
            if (const auto v = parseBalanceAnswer(answer, decimalSeparator(locale)))
                balance = *v;
            else
                questions->balanceNotValid();
        } else {
            balance = input.currentBalance;
        }
        m_money.push_back(balance);
    }
    tell(SpinStep::Money, n);

    // 5: the number's hit count.
    ++m_hits[static_cast<std::size_t>(n)];
    tell(SpinStep::Count, n);

    // 6: every meter moves on, unless the number is a zero.
    if (!Wheel::isZero(n)) {
        for (int& m : m_meters)
            m = std::min(m + 1, MeterMax);
        tell(SpinStep::Meters, n);
    }

    // 7-11: colour, parity, halves, columns, dozens: the category's tally,
    // the family's new maps row, the category's meter back to 0.
    for (Family f : Families) {
        const int category = categoryOf(f, n);
        if (category >= 0) {
            ++m_tallies[static_cast<std::size_t>(chartOf(f))][static_cast<std::size_t>(category)];
            m_meters[static_cast<std::size_t>(meterOf(f, category))] = 0;
        }
        tell(SpinStep::Family, int(f));
    }

    // 12: the win/loss record, after the question when nothing was decided.
    PendingResult result = PendingResult::None;
    if (source == Source::Stored) {
        if (r.winLoss())
            result = m_winLoss.next();
    } else if (source == Source::Given) {
        result = given.result;
    } else if (m_controls.winLossChecked) {
        if (m_pending == PendingResult::None)
            m_pending = questions->askWon() ? PendingResult::Won : PendingResult::Lost;
        result = m_pending;
    }
    if (result != PendingResult::None) {
        r.bits |= 0x80;
        ++m_tallies[static_cast<std::size_t>(ChartId::WinLoss)][result == PendingResult::Won ? 0 : 1];
        if (source == Source::Stored)
            m_winLoss.putBack();
        else
            m_winLoss.push_back(result);
        tell(SpinStep::WinLoss, n);
    }

    // 13: the per-number bar.
    tell(SpinStep::BetBar, n);

    // 14: a decision serves one spin only.
    m_pending = PendingResult::None;
    tell(SpinStep::Pending, n);

    // 15: the difference labels; a failure there must not stop the spin, but
    // it is said.
    try {
        tell(SpinStep::Differences, n);
    } catch (const std::exception& e) {
        qWarning("Velquard: the difference labels were not updated: %s", e.what());
    } catch (...) {
        qWarning("Velquard: the difference labels were not updated");
    }

    // 16: their extremes, maroon exactly when this spin pushed them further.
    for (int i = 0; i < DifferenceCount; ++i) {
        Extremes& e = m_extremes[static_cast<std::size_t>(i)];
        const std::int64_t d = difference(i);
        e.maxNew = d > e.max;
        if (e.maxNew) {
            e.max = d;
            r.marks |= std::uint8_t(1 << i);
        }
        e.minNew = d < e.min;
        if (e.minNew) {
            e.min = d;
            r.marks |= std::uint8_t(8 << i);
        }
    }
    m_spins.back() = r;
    m_spinning = false; // the spin is whole: what follows may count on it
    tell(SpinStep::Extremes, n);
}

// A spin, or the spins recorded as one step, taken back.
void Game::undo() {
    if (!canUndo())
        return;
    if (!m_spins.back().joined()) {
        const TakenBack t = takeBack();
        for (GameObserver* o : m_observers)
            o->spinTakenBack(t);
        if (t.locked)
            for (GameObserver* o : m_observers)
                o->controlsChanged();
        return;
    }
    // Spins imported together go back as one step: the meters, read from
    // the newest spins, are worked out once for the spin left at the end.
    while (m_spins.back().joined())
        takeBack(false);
    takeBack(false);
    recomputeMeters();
    notifyReplaced();
}

TakenBack Game::takeBack(bool meters) {
    const Record r = m_spins.back();
    const int n = r.number();
    TakenBack t{n, r.clicked(), r.winLoss(), false, r.locked(), 0.0};

    if (r.winLoss()) {
        t.won = m_winLoss.back() == PendingResult::Won;
        --m_tallies[static_cast<std::size_t>(ChartId::WinLoss)][t.won ? 0 : 1];
        m_winLoss.takeOff();
    }
    // A balance that was asked for came to an empty field; else the field held it.
    t.fieldValue = r.asked() ? 0.0 : m_money.back();
    m_money.takeOff();
    for (Family f : Families) {
        const int category = categoryOf(f, n);
        if (category >= 0)
            --m_tallies[static_cast<std::size_t>(chartOf(f))][static_cast<std::size_t>(category)];
    }
    --m_hits[static_cast<std::size_t>(n)];
    m_spins.takeOff();
    if (meters)
        recomputeMeters();

    // A difference moves by one per spin, so an extreme this spin set was one
    // less far before it; the colours are those the spin before left.
    for (int i = 0; i < DifferenceCount; ++i) {
        Extremes& e = m_extremes[static_cast<std::size_t>(i)];
        e.max -= r.maxNew(i);
        e.min += r.minNew(i);
        e.maxNew = canUndo() && m_spins.back().maxNew(i);
        e.minNew = canUndo() && m_spins.back().minNew(i);
    }
    m_pending = r.pendingBefore();
    m_pressed = r.pressedBefore();
    if (r.locked()) {
        m_controls.startEnabled = m_beforeLock.startEnabled;
        m_controls.startFieldEnabled = m_beforeLock.startFieldEnabled;
        m_controls.currentEnabled = m_beforeLock.currentEnabled;
        m_controls.currentFieldEnabled = m_beforeLock.currentFieldEnabled;
        m_controls.locked = false;
    }
    return t;
}

// The meters as the spins left them: for each category, the spins other than
// 0 since it last came, up to MeterMax. Read back from the newest spin until
// every category has come or MeterMax moves were seen, so it costs a few dozen
// spins, however long the game.
void Game::recomputeMeters() {
    std::array<bool, MeterCount> found{};
    int unresolved = MeterCount;
    int moves = 0;
    for (std::size_t k = m_spins.size(); k-- > 0 && unresolved > 0 && moves < MeterMax;) {
        const int n = m_spins[k].number();
        if (Wheel::isZero(n))
            continue;
        for (Family f : Families) {
            const auto m = static_cast<std::size_t>(meterOf(f, categoryOf(f, n)));
            if (!found[m]) {
                found[m] = true;
                m_meters[m] = moves;
                --unresolved;
            }
        }
        ++moves;
    }
    for (std::size_t m = 0; m < found.size(); ++m)
        if (!found[m])
            m_meters[m] = std::min(moves, MeterMax);
}

void Game::replaceWith(Game&& other) {
    std::vector<GameObserver*> observers = std::move(m_observers);
    *this = std::move(other);
    m_observers = std::move(observers);
    for (GameObserver* o : m_observers)
        o->gameReplaced();
}

void Game::decide(PendingResult result) {
    m_pending = result;
    for (GameObserver* o : m_observers)
        o->decisionChanged();
}

void Game::clickStartOption(bool checked) {
    m_controls.clickStart(checked);
    for (GameObserver* o : m_observers)
        o->controlsChanged();
}

void Game::clickCurrentOption(bool checked) {
    m_controls.clickCurrent(checked);
    for (GameObserver* o : m_observers)
        o->controlsChanged();
}

void Game::setWinLossOption(bool checked) {
    m_controls.winLossChecked = checked;
    for (GameObserver* o : m_observers)
        o->controlsChanged();
}

bool Game::fixStartBalance(double start) {
    if (!m_controls.fix(start))
        return false;
    for (GameObserver* o : m_observers)
        o->controlsChanged();
    return true;
}

void Game::undoStartBalance() {
    if (!canUndoStartBalance())
        return;
    m_controls.unfix();
    for (GameObserver* o : m_observers)
        o->controlsChanged();
}

std::int64_t Game::chartTotal(ChartId c) const {
    const auto& bars = m_tallies[static_cast<std::size_t>(c)];
    return bars[0] + bars[1] + bars[2];
}

std::int64_t Game::difference(int i) const {
    const ChartId c = DifferenceCharts[static_cast<std::size_t>(i)];
    return tally(c, 1) - tally(c, 0);
}

void Game::reserve(std::size_t spins) {
    m_spins.reserve(spins);
    m_money.reserve(spins);
    m_winLoss.reserve(spins);
}

} // namespace vq
