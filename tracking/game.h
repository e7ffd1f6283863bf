#pragma once
// The state of one game, kept apart from every widget. A spin is recorded by
// the main window calling the steps below in their fixed order; the windows
// read everything they show from here. Only spins change this state, nothing
// resets it, and it lasts until the program ends.
//
// A spin keeps only what cannot be derived: its number (1 byte), the balance
// sampled for it (8 bytes) and, when decided, its win/loss outcome (1 byte).
// Every history grid row and every chart value follows from these. The three
// histories grow in fixed-size blocks (ChunkedLog), so a spin costs the same
// and adds the same few bytes at any length of the game.

#include "tracking/chunkedlog.h"
#include "tracking/classification.h"

#include <array>
#include <cstdint>

namespace vq {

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

class Game {
public:
    static constexpr int MeterMax = 10;
    static constexpr int NumberCount = 37;

    // ---- The steps of a spin, in the order the main window runs them. ----
    // Callers pass numbers 0..36 only.
    void beginTurn(int number);            // history gains the number; CurrentTurn + 1
    void addMoneySample(double balance);   // point (CurrentTurn, balance)
    void countNumber(int number);          // per-number hit count + 1
    void raiseMeters(int number);          // every meter + 1 (capped), unless 0
    int recordFamily(Family f, int number); // tally + 1, meter to 0; returns category or -1
    void recordWinLoss(PendingResult result); // Won or Lost only
    void clearPending() { m_pending = PendingResult::None; }
    void updateDifferences() { m_differencesShown = true; }
    void updateExtremes();

    // Runs every step of one spin with the answer given up front: while winLossOn,
    // a spin without a pending decision takes `answer` as the reply to the won?
    // question (anything but Won is a loss, as when the player does not say Yes).
    void recordSpin(int number, double balance, bool winLossOn, PendingResult answer);

    // ---- What the windows show. ----
    std::int64_t currentTurn() const { return m_turn; }
    PendingResult pendingResult() const { return m_pending; }
    void setPendingResult(PendingResult r) { m_pending = r; }

    std::size_t spinCount() const { return m_numbers.size(); }
    int numberAt(std::size_t spin) const { return m_numbers[spin]; } // 0 = first spin
    int lastNumber() const { return m_numbers.empty() ? 0 : m_numbers.back(); }

    std::int64_t hits(int number) const { return m_hits[static_cast<std::size_t>(number)]; }
    int meter(MeterId m) const { return m_meters[static_cast<std::size_t>(m)]; }
    std::int64_t tally(ChartId c, int bar) const {
        return m_tallies[static_cast<std::size_t>(c)][static_cast<std::size_t>(bar)];
    }
    std::int64_t chartTotal(ChartId c) const;

    // Bar 1 minus bar 0 of a difference chart (index into DifferenceCharts).
    std::int64_t difference(int i) const;
    bool differencesShown() const { return m_differencesShown; }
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
    std::int64_t m_turn = 0;
    PendingResult m_pending = PendingResult::None;
    bool m_differencesShown = false;
    std::array<std::int64_t, NumberCount> m_hits{};
    std::array<int, MeterCount> m_meters{};
    std::array<std::array<std::int64_t, 3>, ChartCount> m_tallies{};
    std::array<Extremes, DifferenceCount> m_extremes{};
    ChunkedLog<std::uint8_t> m_numbers;
    ChunkedLog<double> m_money;
    ChunkedLog<PendingResult> m_winLoss;
};

} // namespace vq
