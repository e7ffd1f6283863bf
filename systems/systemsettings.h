#pragma once
// What the player sets in the systems window, in money as the table states
// it, and how it becomes a system in whole units.
//
// The unit is the money of one unit stake. The bankroll, the table maximum
// and the stop-loss become the whole units they hold (rounded down: a unit
// not covered cannot be staked or lost); the table minimum and the goal the
// whole units that reach them (rounded up: a stake must be at least the
// minimum, the goal is reached once ahead by at least so much). Amounts are
// read to the cent. The settings stay with the window for the run of the
// program; nothing of them is written anywhere.

#include "systems/system.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

// The bet the replay over a game follows; the figures need only its kind.
// Red to High are the even chances (Low 1-18, High 19 up); the dozens are
// 1-12, 13-24 and the rest; the columns are the table's (roulette/wheel.h):
// column 1 is its top row, 3, 6, ..., and column 3 its bottom row, 1, 4, ...;
// Number is one pocket of the wheel; FiveNumber is 0, 00, 1, 2 and 3, on a
// double-zero wheel only.
enum class BetTarget : std::uint8_t {
    Red,
    Black,
    Even,
    Odd,
    Low,
    High,
    Dozen1,
    Dozen2,
    Dozen3,
    Column1,
    Column2,
    Column3,
    Number,
    FiveNumber,
};
inline constexpr int BetTargetCount = 14;

BetKind betKindOf(BetTarget target);
// The pockets (bit n for n) that win the bet.
std::uint64_t winningMask(BetTarget target, int number, Wheel wheel = Wheel());

struct SystemSettings {
    Wheel wheel;
    BetTarget target = BetTarget::Red;
    int number = 17; // the number of BetTarget::Number
    ProgressionKind progression = ProgressionKind::Martingale;
    std::vector<std::int64_t> line{1, 2, 3, 4}; // Labouchère's line, in units
    double unit = 1;
    double bankroll = 255;
    double tableMinimum = 1;
    double tableMaximum = 128;
    AtMaximum atMaximum = AtMaximum::Stop;
    double goal = 100;   // 0: none
    double stopLoss = 0; // 0: none
    std::int64_t spins = 10'000;

    friend bool operator==(const SystemSettings&, const SystemSettings&) = default;
};

struct SystemChoice {
    System system;
    std::uint64_t winning = 0; // winningMask of the target
    QString problem;           // why it cannot be played; empty when it can
};

SystemChoice systemOf(const SystemSettings& settings);

// "1-2-3-4", "1, 2, 3" or "1 2 3": whole numbers of at least one unit.
std::optional<std::vector<std::int64_t>> parseLine(const QString& text);
QString lineText(const std::vector<std::int64_t>& line);

} // namespace vq
