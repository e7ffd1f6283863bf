#pragma once
// The bets of a table that the bets window follows, in the order of its
// tables, built from the wheel's table (roulette/wheel.h): the numbers, the
// splits (two pockets side by side on the table), the streets (a row of
// three, and the trios of a zero with two numbers beside it), the corners
// (four around a crossing, and the first four 0-1-2-3; on a double-zero table
// the five-number bet 0-00-1-2-3 stands in the first four's place), the six
// lines, the three columns and dozens, the six even chances and the wheel's
// sectors. Within a family the bets with a zero come first, as the zeros
// head the table; then they follow the table's rows of three (1-2-3,
// 4-5-6, ...).
//
// On the single-zero table that makes 161 bets: 37 numbers, 60 splits, 14
// streets, 23 corners, 11 six lines, 3 columns, 3 dozens, 6 even chances and
// 4 sectors; on the double-zero table 161 too: 38 numbers, 62 splits, 15
// streets, 23 corners (the five-number bet first), the same six lines,
// columns, dozens and even chances, and no sectors. Columns, dozens and even
// chances are those of the tally charts (tracking/classification.h): column 1
// is the table's top row, 3, 6, ... .

#include "tracking/classification.h"

#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace vq {

enum class BetFamily : std::uint8_t {
    Straight,
    Split,
    Street,
    Corner,
    SixLine,
    Column,
    Dozen,
    EvenChance,
    Sector
};
inline constexpr int BetFamilyCount = 9;
inline constexpr std::array<BetFamily, BetFamilyCount> BetFamilies{
    BetFamily::Straight, BetFamily::Split,      BetFamily::Street,
    BetFamily::Corner,   BetFamily::SixLine,    BetFamily::Column,
    BetFamily::Dozen,    BetFamily::EvenChance, BetFamily::Sector};

// A bet: its family and its pockets, as a mask.
struct Bet {
    BetFamily family = BetFamily::Straight;
    std::uint64_t numbers = 0;

    constexpr bool contains(int n) const { return PocketSet(numbers).contains(n); }
    constexpr int size() const { return std::popcount(numbers); }
};

// Room for the bets of any wheel's table.
inline constexpr int MaxBets = 170;
inline constexpr int MaxBetsPerNumber = 24;

// The bets holding a number, in table order: the only ones a spin of it changes.
struct BetsOfNumber {
    std::array<std::uint8_t, MaxBetsPerNumber> bets{};
    int count = 0;
    constexpr const std::uint8_t* begin() const { return bets.data(); }
    constexpr const std::uint8_t* end() const { return bets.data() + count; }
};

struct BetLayout {
    Wheel wheel;
    int count = 0;
    std::array<Bet, MaxBets> bets{};
    // The bets of family f are bets[first[f]] .. bets[first[f] + size[f] - 1].
    std::array<int, BetFamilyCount> first{};
    std::array<int, BetFamilyCount> size{};
    PerPocket<BetsOfNumber> ofNumber{};

    constexpr const Bet& bet(int index) const { return bets[static_cast<std::size_t>(index)]; }
    constexpr int firstBet(BetFamily f) const { return first[static_cast<std::size_t>(f)]; }
    constexpr int betCount(BetFamily f) const { return size[static_cast<std::size_t>(f)]; }
    // A fair wheel's chance of a bet on one spin: its pockets out of the wheel's.
    constexpr double chance(int index) const {
        return bet(index).size() / double(wheel.pocketCount());
    }
    constexpr const BetsOfNumber& holding(int number) const {
        return ofNumber[static_cast<std::size_t>(number)];
    }
    // The most bets any one pocket is in.
    constexpr int mostPerNumber() const {
        int most = 0;
        for (int n = 0; n < wheel.pocketCount(); ++n)
            most = std::max(most, holding(n).count);
        return most;
    }
};

namespace detail {

constexpr std::uint64_t bit(int n) {
    return std::uint64_t{1} << n;
}

constexpr BetLayout makeBetLayout(Wheel wheel) {
    BetLayout out;
    out.wheel = wheel;
    auto add = [&](BetFamily f, std::uint64_t mask) {
        ++out.size[std::size_t(f)];
        out.bets[std::size_t(out.count++)] = Bet{f, mask};
    };
    auto start = [&](BetFamily f) { out.first[std::size_t(f)] = out.count; };
    auto beside = [&](int a, int b) { return wheel.tableNeighbours(a).contains(b); };
    // The zeros in number order: 0 first.
    std::array<int, 2> zeros{};
    int zeroCount = 0;
    wheel.zeros().forEach([&](int z) { zeros[std::size_t(zeroCount++)] = z; });
    constexpr int rows = Wheel::TableColumns; // the table's rows of three, 1-2-3 first

    start(BetFamily::Straight);
    for (int n = 0; n < wheel.pocketCount(); ++n)
        add(BetFamily::Straight, bit(n));

    // Splits: each zero with the pockets beside it; then row by row, the two
    // within the row and the three joining it to the next row.
    start(BetFamily::Split);
    for (int i = 0; i < zeroCount; ++i) {
        const int z = zeros[std::size_t(i)];
        wheel.tableNeighbours(z).forEach([&](int q) {
            if (!wheel.isZero(q) || q > z)
                add(BetFamily::Split, bit(z) | bit(q));
        });
    }
    for (int row = 0; row < rows; ++row) {
        const int a = 3 * row + 1;
        for (int n = a; n < a + 2; ++n)
            if (beside(n, n + 1))
                add(BetFamily::Split, bit(n) | bit(n + 1));
        for (int n = a; n < a + 3; ++n)
            if (wheel.isPocket(n + 3) && beside(n, n + 3))
                add(BetFamily::Split, bit(n) | bit(n + 3));
    }

    // Streets: a zero with two numbers of the first row beside it; both zeros
    // with a number beside each; then the rows.
    start(BetFamily::Street);
    for (int i = 0; i < zeroCount; ++i) {
        const int z = zeros[std::size_t(i)];
        for (int n = 1; n < 3; ++n)
            if (beside(z, n) && beside(z, n + 1))
                add(BetFamily::Street, bit(z) | bit(n) | bit(n + 1));
        for (int j = i + 1; j < zeroCount; ++j)
            for (int n = 1; n <= 3; ++n)
                if (beside(z, n) && beside(zeros[std::size_t(j)], n))
                    add(BetFamily::Street, bit(z) | bit(zeros[std::size_t(j)]) | bit(n));
    }
    for (int row = 0; row < rows; ++row)
        add(BetFamily::Street, bit(3 * row + 1) | bit(3 * row + 2) | bit(3 * row + 3));

    // Corners: the first four with a single zero beside the whole first row,
    // or in its place the five-number bet of the double-zero table; then the
    // four numbers round each crossing.
    start(BetFamily::Corner);
    if (wheel.offers(WheelBet::FiveNumber))
        add(BetFamily::Corner, wheel.zeros().mask() | bit(1) | bit(2) | bit(3));
    else if (zeroCount == 1 && beside(zeros[0], 1) && beside(zeros[0], 3))
        add(BetFamily::Corner, bit(zeros[0]) | bit(1) | bit(2) | bit(3));
    for (int row = 0; row + 1 < rows; ++row)
        for (int c = 0; c < 2; ++c) {
            const int a = 3 * row + 1 + c;
            add(BetFamily::Corner, bit(a) | bit(a + 1) | bit(a + 3) | bit(a + 4));
        }

    start(BetFamily::SixLine);
    for (int row = 0; row + 1 < rows; ++row) {
        std::uint64_t m = 0;
        for (int n = 3 * row + 1; n <= 3 * row + 6; ++n)
            m |= bit(n);
        add(BetFamily::SixLine, m);
    }
    start(BetFamily::Column);
    for (NumberSet s : {Column1, Column2, Column3})
        add(BetFamily::Column, s.mask());
    start(BetFamily::Dozen);
    for (NumberSet s : {Dozen1, Dozen2, Dozen3})
        add(BetFamily::Dozen, s.mask());
    // In the order of the tally charts' bars.
    start(BetFamily::EvenChance);
    for (NumberSet s : {BlackNumbers, RedNumbers, EvenNumbers, OddNumbers, LowNumbers, HighNumbers})
        add(BetFamily::EvenChance, s.mask());
    start(BetFamily::Sector);
    for (int i = 0; i < wheel.sectorCount(); ++i)
        add(BetFamily::Sector, wheel.sectorPockets(wheel.sectorAt(i)).mask());

    for (int b = 0; b < out.count; ++b)
        PocketSet(out.bets[std::size_t(b)].numbers).forEach([&](int n) {
            BetsOfNumber& of = out.ofNumber[std::size_t(n)];
            of.bets[std::size_t(of.count++)] = std::uint8_t(b);
        });
    return out;
}

} // namespace detail

inline constexpr BetLayout SingleZeroBets = detail::makeBetLayout(Wheel(WheelKind::SingleZero));
inline constexpr BetLayout DoubleZeroBets = detail::makeBetLayout(Wheel(WheelKind::DoubleZero));

// The bets of a wheel's table.
constexpr const BetLayout& betLayout(Wheel wheel) {
    return wheel.kind() == WheelKind::DoubleZero ? DoubleZeroBets : SingleZeroBets;
}

// The single-zero table's bets, the table the program plays.
inline constexpr int BetCount = SingleZeroBets.count;
inline constexpr const std::array<Bet, MaxBets>& Bets = SingleZeroBets.bets;
// The most bets one number is in (15 is in 19; 0 in 9).
inline constexpr int MostBetsPerNumber = SingleZeroBets.mostPerNumber();

constexpr const Bet& bet(int index) {
    return SingleZeroBets.bet(index);
}
constexpr int firstBet(BetFamily f) {
    return SingleZeroBets.firstBet(f);
}
constexpr int betCount(BetFamily f) {
    return SingleZeroBets.betCount(f);
}
constexpr double betChance(int index) {
    return SingleZeroBets.chance(index);
}
constexpr const BetsOfNumber& betsHolding(int number) {
    return SingleZeroBets.holding(number);
}

static_assert(BetCount == Wheel().pocketCount() + 60 + 14 + 23 + 11 + 3 + 3 + 6 + 4);
static_assert(Bets[BetCount - 1].family == BetFamily::Sector);
static_assert(DoubleZeroBets.count <= MaxBets &&
              DoubleZeroBets.mostPerNumber() <= MaxBetsPerNumber);
static_assert(MostBetsPerNumber == 19);

// "Straight up", "Splits", ...: the window's name of the family.
QString familyName(BetFamily f);
// The name the window gives a bet of a table: "17", "1-2", "0-1-2-3", "1-6"
// (a six line, 1 to 6), "column 1", "1st 12", "Red", "1-18", "Voisins du zéro".
QString betName(int index, const BetLayout& layout = SingleZeroBets);
// Its numbers, in order, as the window's tooltip gives them: "1, 4, 7, ...".
QString betNumbers(int index, const BetLayout& layout = SingleZeroBets);

} // namespace vq
