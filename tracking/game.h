#pragma once
// The state of one game, kept apart from every widget, and the one road of a
// spin through it. A spin is one command, spin(): it runs the sixteen steps of
// a spin in their fixed order, asks its two questions through SpinQuestions at
// their steps, and tells the observers after each step what changed. The
// windows read everything they show from here.
//
// A spin keeps only what cannot be derived: its number and how it came in
// (3 bytes with what undo needs), the balance sampled for it (8 bytes) and,
// when decided, its win/loss outcome (1 byte). Every history grid row and
// every chart value follows from these. The histories grow in fixed-size
// blocks (ChunkedLog), so a spin costs the same and adds the same few bytes at
// any length of the game.
//
// The histories are also the undo stack: undo() takes the last spin off them,
// redo() puts it back, and a new spin after an undo drops what could be put
// back. Taking a spin back costs about what recording it did.
//
// A game is played on one wheel (single zero unless it is given another),
// which every core that reads the game takes its roulette facts from.

#include "bankroll/balancecontrols.h"
#include "tracking/chunkedlog.h"
#include "tracking/classification.h"
#include "tracking/gameobserver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

class SpinQuestions;

// The six tally charts, in the order of the families, then the win/loss chart.
enum class ChartId : std::uint8_t { BlackRed, EvenOdd, Halves, Columns, Dozens, WinLoss };
inline constexpr int ChartCount = 6;
constexpr ChartId chartOf(Family f) { return static_cast<ChartId>(f); }
constexpr int barCount(ChartId c) {
    return (c == ChartId::Columns || c == ChartId::Dozens) ? 3 : 2;
}

// The decision for the next spin: none, won or lost.
enum class PendingResult : std::uint8_t { None = 0, Won = 1, Lost = 2 };

// The three even-money charts that carry a difference with its extremes.
inline constexpr int DifferenceCount = 3;
inline constexpr std::array<ChartId, DifferenceCount> DifferenceCharts{
    ChartId::BlackRed, ChartId::EvenOdd, ChartId::Halves};

struct Extremes {
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool minNew = false; // the last spin pushed the minimum further down
    bool maxNew = false; // the last spin pushed the maximum further up
};

// What a spin takes from the bottom panel as it starts.
struct SpinInput {
    int number = 0;            // a pocket of the game's wheel
    double currentBalance = 0; // the current-balance field's value
    bool clicked = false;      // clicked on the table, which presses its button
    // A typed spin: the start-balance field's value, for the lock of the
    // balance controls that a first typed spin without a start balance sets.
    std::optional<double> typedStartBalance;
};

// One spin with all that recording it again needs: what a game file keeps.
struct RecordedSpin {
    int number = 0;
    double balance = 0;                              // its money sample
    PendingResult result = PendingResult::None;      // a win or a loss, when recorded
    bool clicked = false;                            // clicked on the table
    bool asked = false;                              // its balance was asked for
    PendingResult pendingBefore = PendingResult::None; // the decision before it
    bool locked = false;                             // it locked the balance controls
    bool joined = false; // one undo step with the spin before it (spins imported together)
    friend bool operator==(const RecordedSpin&, const RecordedSpin&) = default;
};

class Game {
public:
    static constexpr int MeterMax = 10;
    static constexpr int NoNumber = -1;

    Game();
    explicit Game(Wheel wheel);
    Game(Game&&) = default; // the observers go with the game
    Game& operator=(Game&&) = default;

    // Observers hear of every change, in the order they were added.
    void addObserver(GameObserver* observer);
    void removeObserver(GameObserver* observer);

    // ---- Commands ----

    // Records one spin (a pocket of the wheel).
    void spin(const SpinInput& input, SpinQuestions& questions);
    // Takes the last spin back, or puts back the spin taken back last.
    bool canUndo() const { return spinCount() > 0; }
    bool canRedo() const { return m_spins.takenOff() > 0; }
    void undo();
    void redo();
    // The number of the spin undo() would take back / redo() would put back.
    int undoNumber() const { return canUndo() ? lastNumber() : NoNumber; }
    int redoNumber() const { return canRedo() ? m_spins.next().number() : NoNumber; }
    // How many spins undo() would take back / redo() would put back: 1 for a
    // spin, all of them for spins imported together; 0 when there is none.
    std::size_t undoStepSize() const;
    std::size_t redoStepSize() const;

    // This game becomes `other` (a game opened); its observers stay and show
    // all of it anew. What is left of `other` is only to be dropped.
    void replaceWith(Game&& other);

    // Spins recorded elsewhere (imported) go in after the current ones,
    // without questions, as one step for undo and redo; the observers show
    // the game anew.
    void importSpins(const std::vector<RecordedSpin>& spins);

    // ---- A game put together from a file, before it replaces another ----
    // The controls as they are, and as they were before the lock (if a spin set it).
    void setControls(const BalanceControls& now, const BalanceControls& beforeLock);
    // Records a spin as it was recorded before: no question, no observer told.
    void appendRecorded(const RecordedSpin& spin);

    // ---- A game read back ----
    RecordedSpin lastSpin() const;
    // Spins first.. onwards, in order; costs what it reads.
    template <typename Visit> void forEachSpin(std::size_t first, Visit&& visit) const;
    // Reads the spins one by one from one of them on. Made, it costs the
    // spins from there to the end; each spin read then costs the same. It
    // stays good while the game keeps every spin before its place.
    class SpinReader {
    public:
        std::size_t at() const { return m_spin; } // the spin next() gives
        bool atEnd() const { return m_spin >= m_game->spinCount(); }
        RecordedSpin next();

    private:
        friend class Game;
        SpinReader(const Game& game, std::size_t first);
        const Game* m_game;
        std::size_t m_spin;
        std::size_t m_decided; // the win/loss record's place of the next decided spin
    };
    SpinReader readSpins(std::size_t first) const { return SpinReader(*this, first); }
    const BalanceControls& controlsBeforeLock() const { return m_beforeLock; }
    // True while a spin is being recorded or put back (its questions may be
    // open), until its last step.
    bool spinning() const { return m_spinning; }

    // WIN or LOOSE: the decision for the next spin; observers hear of it.
    void decide(PendingResult result);

    // The bankroll options, as the player clicks them.
    const BalanceControls& controls() const { return m_controls; }
    void clickStartOption(bool checked);
    void clickCurrentOption(bool checked);
    void setWinLossOption(bool checked);
    // Enter in the start-balance field; true when it fixed the balance.
    bool fixStartBalance(double start);
    // A start balance fixed by mistake is taken back while no spin is
    // recorded: the step undo takes back before the first spin.
    bool canUndoStartBalance() const { return spinCount() == 0 && m_controls.fixed; }
    void undoStartBalance();

    // ---- What the windows show ----
    Wheel wheel() const { return m_wheel; }
    std::int64_t currentTurn() const { return std::int64_t(m_spins.size()); }
    PendingResult pendingResult() const { return m_pending; }

    std::size_t spinCount() const { return m_spins.size(); }
    int numberAt(std::size_t spin) const { return m_spins[spin].number(); } // 0 = first spin
    int lastNumber() const { return m_spins.empty() ? 0 : m_spins.back().number(); }
    // The table button shown pressed: that of the last clicked spin, if any.
    int pressedNumber() const { return m_pressed; }

    std::int64_t hits(int number) const { return m_hits[static_cast<std::size_t>(number)]; }
    int meter(MeterId m) const { return m_meters[static_cast<std::size_t>(m)]; }
    std::int64_t tally(ChartId c, int bar) const {
        return m_tallies[static_cast<std::size_t>(c)][static_cast<std::size_t>(bar)];
    }
    std::int64_t chartTotal(ChartId c) const;

    // Bar 1 minus bar 0 of a difference chart (index into DifferenceCharts).
    std::int64_t difference(int i) const;
    // The difference labels show "Diff: " once a spin has written them.
    bool differencesShown() const { return spinCount() > 0; }
    const Extremes& extremes(int i) const { return m_extremes[static_cast<std::size_t>(i)]; }

    // Money history: point k (0-based) is (k + 1, moneyAt(k)).
    std::size_t moneyCount() const { return m_money.size(); }
    double moneyAt(std::size_t k) const { return m_money[k]; }

    // Win/loss record: decided spins only, oldest first.
    std::size_t winLossCount() const { return m_winLoss.size(); }
    PendingResult winLossAt(std::size_t k) const { return m_winLoss[k]; }
    std::int64_t wins() const { return tally(ChartId::WinLoss, 0); }
    std::int64_t losses() const { return tally(ChartId::WinLoss, 1); }

    // Makes room for the block lists of a game of about `spins` spins.
    void reserve(std::size_t spins);

private:
    // One spin as the histories keep it, in 4 bytes. A pocket takes 6 bits,
    // and 63 of them stands for no button pressed.
    static_assert(Wheel::MaxPockets <= 63);
    struct Record {
        std::uint8_t bits = 0;   // pocket (0-5), clicked (6), win/loss recorded (7)
        std::uint8_t marks = 0;  // new maxima (0-2), new minima (3-5), pending before (6-7)
        std::uint8_t before = 0; // pressed button before (0-5, 63 none), asked (6), locked (7)
        std::uint8_t step = 0;   // part of the undo step of the spin before it (0)

        int number() const { return bits & 0x3F; }
        bool clicked() const { return bits & 0x40; }
        bool winLoss() const { return bits & 0x80; }
        bool maxNew(int i) const { return marks & (1 << i); }
        bool minNew(int i) const { return marks & (8 << i); }
        PendingResult pendingBefore() const { return PendingResult(marks >> 6); }
        int pressedBefore() const { return (before & 0x3F) == 0x3F ? NoNumber : before & 0x3F; }
        bool asked() const { return before & 0x40; }
        bool locked() const { return before & 0x80; }
        bool joined() const { return step & 1; }
    };
    // What a spin needs that is not in its input: the answers a recorded
    // spin got, or that the spin being put back got the first time.
    struct Answers {
        double balance = 0;
        bool asked = false;
        PendingResult result = PendingResult::None; // when decided
    };

    // Where a spin's answers come from: the questions (a new spin), the
    // histories (a spin put back), or the caller (a spin recorded elsewhere).
    enum class Source { Asked, Stored, Given };
    void run(Record& r, Source source, const Answers& given, const SpinInput& input,
             SpinQuestions* questions, bool quiet);
    void notify(SpinStep step, int detail);
    void notifyReplaced();
    // The last spin off, no observer told; the meters worked out again
    // unless `meters` is false (the caller does it once for many).
    TakenBack takeBack(bool meters = true);
    void putBack(bool quiet);
    void dropTakenOff();
    void recomputeMeters();

    std::vector<GameObserver*> m_observers;
    Wheel m_wheel;
    BalanceControls m_controls;
    BalanceControls m_beforeLock; // the controls as they were before the lock
    PendingResult m_pending = PendingResult::None;
    int m_pressed = NoNumber;
    std::array<std::int64_t, Wheel::MaxPockets> m_hits{};
    std::array<int, MeterCount> m_meters{};
    std::array<std::array<std::int64_t, 3>, ChartCount> m_tallies{};
    std::array<Extremes, DifferenceCount> m_extremes{};
    ChunkedLog<Record> m_spins;
    // The steps of more than one spin (spins imported together) among the
    // spins stored, taken back or not: where each begins and how many spins
    // it holds, in order. Only imports add one, so the step of any spin is
    // found without reading the spins.
    struct JoinedStep {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<JoinedStep> m_joinedSteps;
    ChunkedLog<double> m_money;
    ChunkedLog<PendingResult> m_winLoss;
    bool m_spinning = false;
};

template <typename Visit> void Game::forEachSpin(std::size_t first, Visit&& visit) const {
    for (SpinReader r = readSpins(first); !r.atEnd();)
        visit(r.next());
}

// The win/loss record holds decided spins only: count back from its end.
inline Game::SpinReader::SpinReader(const Game& game, std::size_t first)
    : m_game(&game), m_spin(first), m_decided(game.m_winLoss.size()) {
    for (std::size_t i = first; i < game.m_spins.size(); ++i)
        m_decided -= game.m_spins[i].winLoss();
}

inline RecordedSpin Game::SpinReader::next() {
    const Record& r = m_game->m_spins[m_spin];
    RecordedSpin s;
    s.number = r.number();
    s.balance = m_game->m_money[m_spin];
    s.result = r.winLoss() ? m_game->m_winLoss[m_decided++] : PendingResult::None;
    s.clicked = r.clicked();
    s.asked = r.asked();
    s.pendingBefore = r.pendingBefore();
    s.locked = r.locked();
    s.joined = r.joined();
    ++m_spin;
    return s;
}

} // namespace vq
