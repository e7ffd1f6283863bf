/*
 * Measures whether a wheel's hits cluster in arcs of neighbouring pockets more than a fair wheel
 * would. For each width in ArcWidths, bestHits finds the fullest arc in one sliding pass. arcTest
 * scores the observed counts, then many fair wheels with the same number of spins drawn by
 * WheelSampler. Each member is ranked per width and keeps its most extreme rank. The p-value is
 * the share of members at least as extreme as the observed wheel, with a Clopper-Pearson interval
 * around it.
 */
#include "dossier/arctest.h"
#include "dossier/wheelsampler.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vq {

namespace {

// The best hits of each width, in one pass round the wheel.
std::array<std::int64_t, ArcWidths.size()> bestHits(Wheel wheel,
                                                    std::span<const std::int64_t> counts) {
    // inOrder lists the counts in wheel order, so an arc is a run of consecutive entries, wrapping
    // from the last pocket to the first.
    const int pockets = wheel.pocketCount();
    PerPocket<std::int64_t> inOrder;
    for (int i = 0; i < pockets; ++i)
        inOrder[std::size_t(i)] = counts[std::size_t(wheel.pocketAt(i))];
    std::array<std::int64_t, ArcWidths.size()> best{};
    for (std::size_t w = 0; w < ArcWidths.size(); ++w) {
        const int width = ArcWidths[w];
        std::int64_t sum = 0;
        for (int i = 0; i < width; ++i)
            sum += inOrder[std::size_t(i)];
        std::int64_t most = sum;
        for (int s = 1; s < pockets; ++s) {
            // The window slides one pocket: the pocket entering at the far end is added and the
            // one leaving is dropped. With 37 pockets and width 5, s = 36 adds index 3 and drops
            // 35, covering 36, 0, 1, 2, 3.
            sum += inOrder[std::size_t((s + width - 1) % pockets)] - inOrder[std::size_t(s - 1)];
            most = std::max(most, sum);
        }
        best[w] = most;
    }
    return best;
}

} // namespace

std::vector<int> Arc::pockets() const {
    std::vector<int> out;
    for (int i = 0; i < width; ++i)
        out.push_back(wheel.pocketAt(start + i));
    return out;
}

Arc bestArc(Wheel wheel, std::span<const std::int64_t> counts, int width) {
    Arc best;
    best.wheel = wheel;
    best.width = width;
    // Starting below zero makes the first start win even when every count is zero; the strict >
    // keeps the earliest start among ties.
    best.hits = -1;
    for (int s = 0; s < wheel.pocketCount(); ++s) {
        std::int64_t sum = 0;
        for (int i = 0; i < width; ++i)
            sum += counts[std::size_t(wheel.pocketAt(s + i))];
        if (sum > best.hits) {
            best.start = s;
            best.hits = sum;
        }
    }
    return best;
}

std::pair<double, double> clopperPearson(std::int64_t k, std::int64_t n) {
    using boost::math::binomial;
    if (n <= 0)
        return {0.0, 1.0};
    // 0.025 on each side gives a 95% two-sided interval.
    return {binomial::find_lower_bound_on_p(double(n), double(k), 0.025),
            binomial::find_upper_bound_on_p(double(n), double(k), 0.025)};
}

ArcTest arcTest(Wheel wheel, std::span<const std::int64_t> counts, int simulations,
                std::uint64_t seed, const Progress& progress) {
    const int pockets = wheel.pocketCount();
    // Counts past the wheel's pockets are ignored.
    counts = counts.first(std::size_t(pockets));
    ArcTest r;
    r.spins = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    // At least one simulation, so there are always two or more members.
    r.simulations = std::max(simulations, 1);
    const auto members = std::size_t(r.simulations) + 1; // the observed wheel is member 0
    constexpr std::size_t widthCount = ArcWidths.size();

    // best[w][j]: member j's best hits over arcs of width w.
    std::array<std::vector<std::int64_t>, widthCount> best;
    for (auto& b : best)
        b.resize(members);
    const auto observed = bestHits(wheel, counts);
    for (std::size_t w = 0; w < widthCount; ++w)
        best[w][0] = observed[w];

    WheelSampler sampler(seed, wheel);
    constexpr std::size_t chunk = 1000;
    for (std::size_t j = 1; j < members; ++j) {
        const auto b = bestHits(wheel, sampler.fairCounts(r.spins));
        for (std::size_t w = 0; w < widthCount; ++w)
            best[w][j] = b[w];
        if (j % chunk == 0)
            progress.report(double(j) / double(members));
        // Cancellation is checked only every chunk members, and the result is returned with only
        // spins and simulations filled in.
        if (j % chunk == 0 && progress.stopped()) {
            r.cancelled = true;
            return r;
        }
    }

    // atLeast[w][j]: how many members have a best arc of width w at least as
    // full as member j's; the smaller, the more extreme. Integers throughout,
    // so that ties compare exactly.
    std::vector<std::int64_t> fewest(members, std::int64_t(members));
    std::array<std::int64_t, widthCount> observedAtLeast{};
    for (std::size_t w = 0; w < widthCount; ++w) {
        std::vector<std::int64_t> sorted = best[w];
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t j = 0; j < members; ++j) {
            // lower_bound finds the first sorted value not below this member's, so everything from
            // there on is at least as full. For sorted {3, 5, 5, 8} and a value of 5, that gives
            // 3.
            const auto below = std::lower_bound(sorted.begin(), sorted.end(), best[w][j]);
            const auto atLeast = std::int64_t(sorted.end() - below);
            fewest[j] = std::min(fewest[j], atLeast);
            if (j == 0)
                observedAtLeast[w] = atLeast;
        }
    }

    for (std::size_t w = 0; w < widthCount; ++w) {
        ArcWidth& out = r.widths[w];
        out.arc = bestArc(wheel, counts, ArcWidths[w]);
        // The fair expectation: 370 spins over 37 pockets with width 5 gives 50.
        out.expected = double(r.spins) * ArcWidths[w] / pockets;
        out.share = double(observedAtLeast[w]) / double(members);
    }
    // Standard deviations by which the best arc exceeds the fair expectation; it decides between
    // widths with equal shares.
    const auto excess = [&](std::size_t w) {
        const double share = double(ArcWidths[w]) / pockets;
        const double sd = std::sqrt(double(r.spins) * share * (1 - share));
        return sd > 0 ? (double(r.widths[w].arc.hits) - r.widths[w].expected) / sd : 0.0;
    };
    for (std::size_t w = 1; w < widthCount; ++w) {
        const auto best = std::size_t(r.smallest);
        if (observedAtLeast[w] < observedAtLeast[best] ||
            (observedAtLeast[w] == observedAtLeast[best] && excess(w) > excess(best)))
            r.smallest = int(w);
    }

    // A smaller fewest means more extreme in some width.
    std::int64_t k = 0; // simulated wheels at least as extreme as the observed one
    for (std::size_t j = 1; j < members; ++j)
        if (fewest[j] <= fewest[0])
            ++k;
    // The +1 counts the observed wheel itself, so the value is never zero. For example, 999
    // simulations with k = 4 give 0.005.
    r.pValue = double(k + 1) / double(members);
    std::tie(r.low, r.high) = clopperPearson(k, r.simulations);
    return r;
}

} // namespace vq
