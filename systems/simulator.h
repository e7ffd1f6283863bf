#pragma once
// Sessions of a system played with a seeded generator: the cross-check of
// the exact figures, and the answer where the exact chain is too large.
//
// Game i draws from a generator of its own, seeded from (seed, i), and the
// games are added up in fixed chunks in chunk order, so the same seed gives
// the same figures to the last bit whatever the number of threads and
// however they are scheduled. A spin wins when 64 random bits fall below
// System::winThreshold(): a chance within 2^-64 of the bet's.

#include "systems/figures.h"
#include "systems/system.h"

#include <cstdint>

namespace vq {

class Simulator {
public:
    static constexpr std::int64_t ChunkGames = 4096;

    struct Outcome {
        bool cancelled = false;
        Figures figures;        // Method::Simulated; the games finished
        std::int64_t spins = 0; // spins played in all
    };

    // Plays `games` sessions of `system` (playable) on `threads` threads
    // (the caller's among them).
    static Outcome simulate(const System& system, std::int64_t games, std::uint64_t seed,
                            int threads = 1, const Progress& progress = Progress());
};

} // namespace vq
