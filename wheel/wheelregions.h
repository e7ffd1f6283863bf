#pragma once
// The parts of the wheel whose hits the wheel window counts. A single-zero
// wheel has its named sectors (Voisins du zéro, Tiers du cylindre, Orphelins,
// Jeu zéro; the last lies inside the first). A wheel without named sectors
// (double zero) is cut into four arcs of its order, as near a quarter each as
// the pockets allow: arc i runs from place ⌊i·k/4⌋ to the place before arc
// i + 1's, clockwise from 0, so on double zero 9, 10, 9 and 10 pockets, and
// the third arc begins at 00, which stands opposite 0.
//
// The arcs are fixed before any spin, not picked from the counts, so an arc's
// share of the spins may be set beside its pockets over the wheel's as it
// stands, as a sector's is.

#include "roulette/wheel.h"

#include <array>

namespace vq {

inline constexpr int MaxRegions = SectorCount;
inline constexpr int ArcCount = 4;
static_assert(ArcCount <= MaxRegions);

struct WheelRegions {
    bool arcs = false; // the arcs of a wheel without named sectors
    int count = 0;
    std::array<PocketSet, MaxRegions> pockets{};
    // An arc's first and last pocket, clockwise; a sector's ends as the
    // wheel's sectorOrder gives them.
    std::array<int, MaxRegions> first{};
    std::array<int, MaxRegions> last{};
};

constexpr WheelRegions wheelRegions(Wheel wheel) {
    WheelRegions r;
    if (wheel.sectorCount() > 0) {
        r.count = wheel.sectorCount();
        for (int i = 0; i < r.count; ++i) {
            const Sector s = wheel.sectorAt(i);
            const auto at = std::size_t(i);
            r.pockets[at] = wheel.sectorPockets(s);
            r.first[at] = wheel.sectorOrder(s).front();
            r.last[at] = wheel.sectorOrder(s).back();
        }
        return r;
    }
    r.arcs = true;
    r.count = ArcCount;
    const int k = wheel.pocketCount();
    for (int i = 0; i < ArcCount; ++i) {
        const int from = i * k / ArcCount, to = (i + 1) * k / ArcCount; // to: the next arc's
        const auto at = std::size_t(i);
        for (int place = from; place < to; ++place)
            r.pockets[at] = r.pockets[at].with(wheel.pocketAt(place));
        r.first[at] = wheel.pocketAt(from);
        r.last[at] = wheel.pocketAt(to - 1);
    }
    return r;
}

} // namespace vq
