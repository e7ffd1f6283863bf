#include "tracking/game.h"

#include "bankroll/numericvalue.h"
#include "bankroll/rules.h"
#include "tracking/spinquestions.h"

#include <QLocale>

#include <algorithm>

namespace vq {

Game::Game() = default;

void Game::addObserver(GameObserver* observer) { m_observers.push_back(observer); }

void Game::removeObserver(GameObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer),
                      m_observers.end());
}

void Game::notify(SpinStep step, int detail) {
    for (GameObserver* o : m_observers)
        o->spinStep(step, detail);
}

void Game::spin(const SpinInput& input, SpinQuestions& questions) {
    m_spins.dropTakenOff();
    m_money.dropTakenOff();
    m_winLoss.dropTakenOff();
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
    run(r, std::nullopt, input, &questions);
}

void Game::redo() {
    if (!canRedo())
        return;
    Record r = m_spins.next();
    if (r.locked()) {
        m_beforeLock = m_controls;
        m_controls.lock();
        for (GameObserver* o : m_observers)
            o->controlsChanged();
    }
    Answers a;
    a.balance = m_money.next();
    a.asked = r.asked();
    if (r.winLoss())
        a.result = m_winLoss.next();
    SpinInput input;
    input.number = r.number();
    input.clicked = r.clicked();
    run(r, a, input, nullptr);
}

// The sixteen steps of a spin. A new spin (no replay) asks its questions and
// stores what they gave; a spin put back (replay) takes the stored answers.
void Game::run(Record& r, const std::optional<Answers>& replay, const SpinInput& input,
               SpinQuestions* questions) {
    const int n = input.number;
    r.marks = std::uint8_t(std::uint8_t(m_pending) << 6);
    r.before = std::uint8_t((r.before & 0xC0) | (m_pressed == NoNumber ? 0x3F : m_pressed));
    if (input.clicked)
        m_pressed = n;

    // 1-2: the number field and the number display show the number.
    notify(SpinStep::Number, n);

    // 3: the turn.
    if (replay)
        m_spins.putBack();
    else
        m_spins.push_back(r);
    notify(SpinStep::Turn, n);

    // 4: the money sample, asked for when the option wants it and the field is 0.
    if (replay) {
        m_money.putBack();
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
    notify(SpinStep::Money, n);

    // 5: the number's hit count.
    ++m_hits[static_cast<std::size_t>(n)];
    notify(SpinStep::Count, n);

    // 6: every meter moves on, unless the number is 0.
    if (n != 0) {
        for (int& m : m_meters)
            m = std::min(m + 1, MeterMax);
        notify(SpinStep::Meters, n);
    }

    // 7-11: colour, parity, halves, columns, dozens: the category's tally,
    // the family's new maps row, the category's meter back to 0.
    for (Family f : Families) {
        const int category = categoryOf(f, n);
        if (category >= 0) {
            ++m_tallies[static_cast<std::size_t>(chartOf(f))][static_cast<std::size_t>(category)];
            m_meters[static_cast<std::size_t>(meterOf(f, category))] = 0;
        }
        notify(SpinStep::Family, int(f));
    }

    // 12: the win/loss record, after the question when nothing was decided.
    PendingResult result = PendingResult::None;
    if (replay) {
        result = replay->result;
    } else if (m_controls.winLossChecked) {
        if (m_pending == PendingResult::None)
            m_pending = questions->askWon() ? PendingResult::Won : PendingResult::Lost;
        result = m_pending;
    }
    if (result != PendingResult::None) {
        r.bits |= 0x80;
        ++m_tallies[static_cast<std::size_t>(ChartId::WinLoss)][result == PendingResult::Won ? 0 : 1];
        if (replay)
            m_winLoss.putBack();
        else
            m_winLoss.push_back(result);
        notify(SpinStep::WinLoss, n);
    }

    // 13: the per-number bar.
    notify(SpinStep::BetBar, n);

    // 14: a decision serves one spin only.
    m_pending = PendingResult::None;
    notify(SpinStep::Pending, n);

    // 15: the difference labels; a failure there must not stop the spin.
    try {
        notify(SpinStep::Differences, n);
    } catch (...) {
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
    notify(SpinStep::Extremes, n);
}

void Game::undo() {
    if (!canUndo())
        return;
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

    for (GameObserver* o : m_observers)
        o->spinTakenBack(t);
    if (r.locked())
        for (GameObserver* o : m_observers)
            o->controlsChanged();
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
        if (n == 0)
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
