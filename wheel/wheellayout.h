#pragma once
// The single-zero wheel as it turns: the pockets in their order round the
// wheel, and the four sectors a player names. Jeu zéro lies inside Voisins
// du zéro; Voisins, Tiers and Orphelins together hold each pocket once.

#include <array>
#include <cstdint>

namespace vq {

inline constexpr int PocketCount = 37;

// Clockwise from 0.
inline constexpr std::array<int, PocketCount> WheelOrder{
    0, 32, 15, 19, 4, 21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
    5, 24, 16, 33, 1, 20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26};

// Where a number stands on the wheel: WheelOrder[wheelPosition(n)] == n.
constexpr int wheelPosition(int number) {
    for (int i = 0; i < PocketCount; ++i)
        if (WheelOrder[static_cast<std::size_t>(i)] == number)
            return i;
    return -1;
}

// The number `steps` pockets clockwise of `number` (counter-clockwise when negative).
constexpr int wheelNeighbour(int number, int steps) {
    const int at = ((wheelPosition(number) + steps) % PocketCount + PocketCount) % PocketCount;
    return WheelOrder[static_cast<std::size_t>(at)];
}

enum class Sector : std::uint8_t { Voisins, Tiers, Orphelins, JeuZero };
inline constexpr int SectorCount = 4;
inline constexpr std::array<Sector, SectorCount> Sectors{Sector::Voisins, Sector::Tiers,
                                                         Sector::Orphelins, Sector::JeuZero};

// A sector's pockets as a mask over the numbers 0..36.
class SectorSet {
public:
    template <std::size_t N>
    constexpr explicit SectorSet(const std::array<int, N>& numbers) : m_size(int(N)) {
        for (int n : numbers)
            m_mask |= std::uint64_t{1} << n;
    }
    constexpr bool contains(int n) const { return n >= 0 && n < PocketCount && (m_mask >> n) & 1u; }
    constexpr int size() const { return m_size; }

private:
    std::uint64_t m_mask = 0;
    int m_size;
};

// Each sector's pockets in wheel order.
inline constexpr std::array<int, 17> VoisinsNumbers{22, 18, 29, 7,  28, 12, 35, 3, 26,
                                                    0,  32, 15, 19, 4,  21, 2,  25};
inline constexpr std::array<int, 12> TiersNumbers{27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33};
inline constexpr std::array<int, 8> OrphelinsNumbers{17, 34, 6, 1, 20, 14, 31, 9};
inline constexpr std::array<int, 7> JeuZeroNumbers{12, 35, 3, 26, 0, 32, 15};

inline constexpr std::array<SectorSet, SectorCount> SectorSets{
    SectorSet(VoisinsNumbers), SectorSet(TiersNumbers), SectorSet(OrphelinsNumbers),
    SectorSet(JeuZeroNumbers)};

constexpr const SectorSet& sectorSet(Sector s) {
    return SectorSets[static_cast<std::size_t>(s)];
}

static_assert(VoisinsNumbers.size() + TiersNumbers.size() + OrphelinsNumbers.size() == PocketCount);
static_assert(wheelNeighbour(0, -1) == 26 && wheelNeighbour(26, 1) == 0);

} // namespace vq
