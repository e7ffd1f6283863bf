#pragma once
// The 161 bets of a single-zero table that the bets window follows, in the
// order of its tables: the 37 numbers, the 60 splits, the 14 streets (the two
// trios with 0 among them), the 23 corners (0-1-2-3 among them), the 11 six
// lines, the three columns and dozens, the six even chances and the wheel's
// four sectors. Within a family the bets with 0 come first, as 0 heads the
// table; then they follow the table's rows of three (1-2-3, 4-5-6, ...).
//
// Columns, dozens and even chances are those of the tally charts
// (tracking/classification.h): column 1 is 3, 6, ..., 36 and column 3 is 1,
// 4, ..., 34. The sectors are those of the wheel window (wheel/wheellayout.h).

#include "tracking/classification.h"
#include "wheel/wheellayout.h"

#include <QString>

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

// A bet: its family and its numbers, as a mask over 0..36.
struct Bet {
    BetFamily family = BetFamily::Straight;
    std::uint64_t numbers = 0;

    constexpr bool contains(int n) const { return n >= 0 && n <= 36 && (numbers >> n) & 1u; }
    constexpr int size() const { return std::popcount(numbers); }
};

inline constexpr int BetCount = 161;
// The most bets one number is in (15 is in 19; 0 in 9).
inline constexpr int MostBetsPerNumber = 19;

namespace detail {

constexpr std::uint64_t bit(int n) {
    return std::uint64_t{1} << n;
}

constexpr std::array<Bet, BetCount> makeBets() {
    std::array<Bet, BetCount> out{};
    int i = 0;
    auto add = [&](BetFamily f, std::uint64_t mask) { out[std::size_t(i++)] = Bet{f, mask}; };
    auto fromCategory = [](NumberSet set) {
        std::uint64_t m = 0;
        for (int n = 1; n <= 36; ++n)
            if (set.contains(n))
                m |= bit(n);
        return m;
    };
    for (int n = 0; n <= 36; ++n)
        add(BetFamily::Straight, bit(n));
    // Splits: 0 with each of 1, 2, 3; then row by row, the two within the row
    // and the three joining it to the next row.
    for (int n = 1; n <= 3; ++n)
        add(BetFamily::Split, bit(0) | bit(n));
    for (int row = 0; row < 12; ++row) {
        const int a = 3 * row + 1;
        add(BetFamily::Split, bit(a) | bit(a + 1));
        add(BetFamily::Split, bit(a + 1) | bit(a + 2));
        if (row < 11)
            for (int c = 0; c < 3; ++c)
                add(BetFamily::Split, bit(a + c) | bit(a + c + 3));
    }
    add(BetFamily::Street, bit(0) | bit(1) | bit(2));
    add(BetFamily::Street, bit(0) | bit(2) | bit(3));
    for (int row = 0; row < 12; ++row)
        add(BetFamily::Street, bit(3 * row + 1) | bit(3 * row + 2) | bit(3 * row + 3));
    add(BetFamily::Corner, bit(0) | bit(1) | bit(2) | bit(3));
    for (int row = 0; row < 11; ++row)
        for (int c = 0; c < 2; ++c) {
            const int a = 3 * row + 1 + c;
            add(BetFamily::Corner, bit(a) | bit(a + 1) | bit(a + 3) | bit(a + 4));
        }
    for (int row = 0; row < 11; ++row) {
        std::uint64_t m = 0;
        for (int n = 3 * row + 1; n <= 3 * row + 6; ++n)
            m |= bit(n);
        add(BetFamily::SixLine, m);
    }
    for (NumberSet s : {Column1, Column2, Column3})
        add(BetFamily::Column, fromCategory(s));
    for (NumberSet s : {Dozen1, Dozen2, Dozen3})
        add(BetFamily::Dozen, fromCategory(s));
    // In the order of the tally charts' bars.
    for (NumberSet s : {BlackNumbers, RedNumbers, EvenNumbers, OddNumbers, LowNumbers, HighNumbers})
        add(BetFamily::EvenChance, fromCategory(s));
    for (Sector s : Sectors) {
        std::uint64_t m = 0;
        for (int n = 0; n <= 36; ++n)
            if (sectorSet(s).contains(n))
                m |= bit(n);
        add(BetFamily::Sector, m);
    }
    return out;
}

} // namespace detail

inline constexpr std::array<Bet, BetCount> Bets = detail::makeBets();

constexpr const Bet& bet(int index) {
    return Bets[static_cast<std::size_t>(index)];
}

// The bets of a family are Bets[firstBet(f)] .. Bets[firstBet(f) + betCount(f) - 1].
constexpr int firstBet(BetFamily f) {
    int i = 0;
    while (Bets[static_cast<std::size_t>(i)].family != f)
        ++i;
    return i;
}
constexpr int betCount(BetFamily f) {
    int count = 0;
    for (const Bet& b : Bets)
        count += b.family == f;
    return count;
}

// A fair wheel's chance of a bet on one spin: its numbers out of 37.
constexpr double betChance(int index) {
    return bet(index).size() / double(PocketCount);
}

// The bets holding a number, in table order: the only ones a spin of it changes.
struct BetsOfNumber {
    std::array<std::uint8_t, MostBetsPerNumber> bets{};
    int count = 0;
    constexpr const std::uint8_t* begin() const { return bets.data(); }
    constexpr const std::uint8_t* end() const { return bets.data() + count; }
};

namespace detail {
constexpr std::array<BetsOfNumber, PocketCount> makeBetsOfNumbers() {
    std::array<BetsOfNumber, PocketCount> out{};
    for (int b = 0; b < BetCount; ++b)
        for (int n = 0; n < PocketCount; ++n)
            if (Bets[std::size_t(b)].contains(n)) {
                BetsOfNumber& of = out[std::size_t(n)];
                of.bets[std::size_t(of.count++)] = std::uint8_t(b);
            }
    return out;
}
} // namespace detail

inline constexpr std::array<BetsOfNumber, PocketCount> BetsOfNumbers = detail::makeBetsOfNumbers();

constexpr const BetsOfNumber& betsHolding(int number) {
    return BetsOfNumbers[static_cast<std::size_t>(number)];
}

static_assert(BetCount == 37 + 60 + 14 + 23 + 11 + 3 + 3 + 6 + 4);
static_assert(Bets[BetCount - 1].family == BetFamily::Sector);

// "Straight up", "Splits", ...: the window's name of the family.
QString familyName(BetFamily f);
// The name the window gives a bet: "17", "1-2", "0-1-2-3", "1-6" (a six line,
// 1 to 6), "column 1", "1st 12", "Red", "1-18", "Voisins du zéro".
QString betName(int index);
// Its numbers, in order, as the window's tooltip gives them: "1, 4, 7, ...".
QString betNumbers(int index);

} // namespace vq
