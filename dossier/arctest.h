#pragma once
// The best arc of the wheel: of the arcs of 3, 5, 7 and 9 neighbouring
// pockets, the one with most hits, and how unusual so full an arc is on a
// fair wheel. A wheel that favours a region (a tilted wheel, a worn fret)
// shows here before it shows in any single number.
//
// The chance has no closed form, so it is found by simulation: fair wheels
// spun as often as the pool (their pocket counts drawn directly, WheelSampler),
// each giving its own best arc of each width. The test is one test, not
// four: for each wheel, the observed one included, each width's best arc is
// ranked among all the wheels' (its share of wheels with a best arc at least
// as full), and the wheel's statistic is its smallest share over the four
// widths. The p-value is the share of wheels whose statistic is at least as
// extreme as the observed one's (Westfall and Young's min-p, "Resampling-
// based multiple testing", Wiley 1993). This costs the battery one test where
// four would cost four, and it accounts for the four widths overlapping (a
// full arc of 5 makes a full arc of 7 likely), which a correction that
// assumes nothing would not.
//
// Because the observed wheel is ranked together with the simulated ones, a
// fair wheel gets p ≤ α at most α of the time, however many are simulated
// (the ranks are exchangeable). The figure, (k + 1)/(n + 1) for k of n
// simulated wheels as extreme, comes with a 95 % Clopper–Pearson interval
// for the chance it estimates. The simulation is seeded: the same pool gives
// the same figures every time.

#include "jobs/progress.h"
#include "roulette/wheel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vq {

inline constexpr std::array<int, 4> ArcWidths{3, 5, 7, 9};

struct Arc {
    Wheel wheel;
    int width = 0;
    int start = 0; // the first pocket's place in the wheel's order, clockwise
    std::int64_t hits = 0;
    // The pocket in the middle (every width here is odd).
    int centre() const { return wheel.pocketAt(start + width / 2); }
    std::vector<int> pockets() const; // in wheel order, clockwise
};

// The arc of `width` neighbouring pockets of the wheel with most hits
// (counts[p] for pocket p); of equal ones, the first clockwise from 0.
Arc bestArc(Wheel wheel, std::span<const std::int64_t> counts, int width);

struct ArcWidth {
    Arc arc;
    double expected = 0; // N·width/k for k pockets, what any one arc gets on average
    // The share of wheels, this one and the simulated ones, whose best arc of
    // this width has at least as many hits: for reading; the test uses the
    // smallest of the four, calibrated as a whole.
    double share = 1;
};

struct ArcTest {
    std::int64_t spins = 0;
    std::array<ArcWidth, ArcWidths.size()> widths{};
    // Index into widths of the smallest share; of equal shares (as when no
    // simulated wheel comes near), the arc furthest above its average in
    // standard deviations of a fair wheel's arc, √(N·w/k·(1 − w/k)).
    int smallest = 0;
    double pValue = 1; // (k + 1)/(n + 1)
    double low = 0;    // 95 % Clopper–Pearson interval of the chance estimated, k/n
    double high = 1;
    int simulations = 0; // n
    bool cancelled = false;
};

// Runs the simulation of `simulations` fair wheels from `seed`. `progress` is
// told the share done now and then; once it is stopped, so is the run.
ArcTest arcTest(Wheel wheel, std::span<const std::int64_t> counts, int simulations,
                std::uint64_t seed, const Progress& progress = Progress());

// The 95 % Clopper–Pearson interval for a chance seen k times in n.
std::pair<double, double> clopperPearson(std::int64_t k, std::int64_t n);

} // namespace vq
