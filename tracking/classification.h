#pragma once
// The twelve categories of the table, as the wheel's table gives them. The
// zeros belong to none of them, and neither does any value that is no
// pocket: every test below is safe for any int. The sets are the same on
// every wheel (only the zeros differ), so they are those of the single-zero
// table the game is played on.

#include "roulette/wheel.h"

#include <array>
#include <cstdint>

namespace vq {

using NumberSet = PocketSet;

inline constexpr NumberSet RedNumbers = Wheel::reds();
inline constexpr NumberSet BlackNumbers = Wheel::blacks();
inline constexpr NumberSet OddNumbers = Wheel::odds();
inline constexpr NumberSet EvenNumbers = Wheel::evens();
inline constexpr NumberSet LowNumbers = Wheel::lows();
inline constexpr NumberSet HighNumbers = Wheel::highs();
// Column1 is the top row of the table as drawn (3, 6, ...), captioned "column 1".
inline constexpr NumberSet Column1 = Wheel::column(0);
inline constexpr NumberSet Column2 = Wheel::column(1);
inline constexpr NumberSet Column3 = Wheel::column(2);
inline constexpr NumberSet Dozen1 = Wheel::dozen(0);
inline constexpr NumberSet Dozen2 = Wheel::dozen(1);
inline constexpr NumberSet Dozen3 = Wheel::dozen(2);
static_assert(Column1.contains(3) && Column1.contains(Wheel::HighestNumber) && Column3.contains(1));

// The five families a spin is sorted into, in the order a spin records them.
enum class Family : std::uint8_t { Colour, Parity, Halves, Columns, Dozens };
inline constexpr int FamilyCount = 5;
inline constexpr std::array<Family, FamilyCount> Families{
    Family::Colour, Family::Parity, Family::Halves, Family::Columns, Family::Dozens};

// Number of categories (bars of its chart, columns of its maps grid) in a family.
constexpr int categoryCount(Family f) {
    return (f == Family::Columns || f == Family::Dozens) ? 3 : 2;
}

// The category of a family that holds n, given as the index of its tally bar,
// which is also the column of the family's maps grid. -1 for 0 and for values
// outside the table.
constexpr int categoryOf(Family f, int n) {
    switch (f) {
    case Family::Colour:
        return RedNumbers.contains(n) ? 1 : BlackNumbers.contains(n) ? 0 : -1;
    case Family::Parity:
        return OddNumbers.contains(n) ? 1 : EvenNumbers.contains(n) ? 0 : -1;
    case Family::Halves:
        return LowNumbers.contains(n) ? 0 : HighNumbers.contains(n) ? 1 : -1;
    case Family::Columns:
        return Column1.contains(n) ? 0 : Column2.contains(n) ? 1 : Column3.contains(n) ? 2 : -1;
    case Family::Dozens:
        return Dozen1.contains(n) ? 0 : Dozen2.contains(n) ? 1 : Dozen3.contains(n) ? 2 : -1;
    }
    return -1;
}

// The twelve moves meters, one per category.
enum class MeterId : std::uint8_t {
    Col1, Col2, Col3, Red, Black, Bigger, Smaller, D1, D2, D3, Even, Odd
};
inline constexpr int MeterCount = 12;

constexpr MeterId meterOf(Family f, int category) {
    constexpr MeterId colour[] = {MeterId::Black, MeterId::Red};
    constexpr MeterId parity[] = {MeterId::Even, MeterId::Odd};
    constexpr MeterId halves[] = {MeterId::Smaller, MeterId::Bigger};
    constexpr MeterId columns[] = {MeterId::Col1, MeterId::Col2, MeterId::Col3};
    constexpr MeterId dozens[] = {MeterId::D1, MeterId::D2, MeterId::D3};
    switch (f) {
    case Family::Colour: return colour[category];
    case Family::Parity: return parity[category];
    case Family::Halves: return halves[category];
    case Family::Columns: return columns[category];
    case Family::Dozens: return dozens[category];
    }
    return MeterId::Col1;
}

// Colour (0xRRGGBB) a category's cell is painted in the maps grid.
constexpr std::uint32_t cellColour(Family f, int category) {
    constexpr std::uint32_t colour[] = {0x000000, 0xFF0000};
    constexpr std::uint32_t parity[] = {0x008080, 0x000080};
    constexpr std::uint32_t halves[] = {0xFFFF00, 0x800000};
    constexpr std::uint32_t columns[] = {0x800080, 0xE33CF7, 0xF9D0FD};
    constexpr std::uint32_t dozens[] = {0x808000, 0xC0C50A, 0xEBE605};
    switch (f) {
    case Family::Colour: return colour[category];
    case Family::Parity: return parity[category];
    case Family::Halves: return halves[category];
    case Family::Columns: return columns[category];
    case Family::Dozens: return dozens[category];
    }
    return 0;
}

} // namespace vq
