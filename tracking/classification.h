#pragma once
// The twelve categories of a single-zero table. 0 belongs to none of them, and
// neither does any value outside 0..36: every test below is safe for any int.

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>

namespace vq {

class NumberSet {
public:
    constexpr explicit NumberSet(std::uint64_t mask) : m_mask(mask) {}
    constexpr bool contains(int n) const {
        return n >= 1 && n <= 36 && ((m_mask >> n) & 1u) != 0;
    }
    constexpr int size() const { return std::popcount(m_mask); }

private:
    std::uint64_t m_mask;
};

namespace detail {
template <typename Pred> constexpr std::uint64_t maskOf(Pred pred) {
    std::uint64_t m = 0;
    for (int n = 1; n <= 36; ++n)
        if (pred(n))
            m |= std::uint64_t{1} << n;
    return m;
}
constexpr std::uint64_t maskOfList(std::initializer_list<int> list) {
    std::uint64_t m = 0;
    for (int n : list)
        m |= std::uint64_t{1} << n;
    return m;
}
} // namespace detail

inline constexpr NumberSet RedNumbers{detail::maskOfList(
    {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36})};
inline constexpr NumberSet BlackNumbers{detail::maskOfList(
    {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35})};
inline constexpr NumberSet OddNumbers{detail::maskOf([](int n) { return n % 2 == 1; })};
inline constexpr NumberSet EvenNumbers{detail::maskOf([](int n) { return n % 2 == 0; })};
inline constexpr NumberSet LowNumbers{detail::maskOf([](int n) { return n <= 18; })};
inline constexpr NumberSet HighNumbers{detail::maskOf([](int n) { return n >= 19; })};
// Column1 is the top row of the table as drawn (3, 6, ..., 36), captioned "column 1".
inline constexpr NumberSet Column1{detail::maskOf([](int n) { return n % 3 == 0; })};
inline constexpr NumberSet Column2{detail::maskOf([](int n) { return n % 3 == 2; })};
inline constexpr NumberSet Column3{detail::maskOf([](int n) { return n % 3 == 1; })};
inline constexpr NumberSet Dozen1{detail::maskOf([](int n) { return n <= 12; })};
inline constexpr NumberSet Dozen2{detail::maskOf([](int n) { return n >= 13 && n <= 24; })};
inline constexpr NumberSet Dozen3{detail::maskOf([](int n) { return n >= 25; })};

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
