/*
 * Appends every game to one byte array, recording where each game ends. Each add updates the hit
 * counts, the last-seen positions and the sum of squared hits, so X², sleepers and sector hits
 * come without rescanning the spins. game() cuts one game back out by its end offsets.
 */
#include "dossier/pool.h"

#include <algorithm>

namespace vq {

template <typename Number> bool Pool::add(std::span<const Number> numbers) {
    // The check runs before anything is appended, so a refused game leaves every member as it was.
    if (!std::all_of(numbers.begin(), numbers.end(),
                     [this](Number n) { return m_wheel.isPocket(int(n)); }))
        return false;
    // insert() grows the storage geometrically: reserving each game's exact
    // size would copy the whole pool at every game.
    const auto first = m_numbers.size();
    m_numbers.insert(m_numbers.end(), numbers.begin(), numbers.end());
    PerPocket<std::int64_t> added{};
    for (std::size_t i = first; i < m_numbers.size(); ++i) {
        const std::uint8_t n = m_numbers[i];
        ++added[n];
        // Positions are indices into the whole pool, so the spins since a number last came run
        // across game boundaries.
        m_lastSeen[n] = std::int64_t(i);
    }
    for (std::size_t n = 0; n < added.size(); ++n) {
        // (h + a)² − h² = a·(2h + a)
        m_sumOfSquares += added[n] * (2 * m_hits[n] + added[n]);
        m_hits[n] += added[n];
    }
    m_gameEnds.push_back(std::int64_t(m_numbers.size()));
    return true;
}

bool Pool::addGame(std::span<const std::uint8_t> numbers) {
    return add(numbers);
}

bool Pool::addGame(std::span<const int> numbers) {
    return add(numbers);
}

void Pool::clear() {
    *this = Pool(m_wheel);
}

std::span<const std::uint8_t> Pool::game(int i) const {
    // Game i begins where game i − 1 ended; i must be below gameCount().
    const auto begin = i == 0 ? 0 : m_gameEnds[std::size_t(i - 1)];
    const auto end = m_gameEnds[std::size_t(i)];
    return std::span<const std::uint8_t>(m_numbers).subspan(std::size_t(begin),
                                                            std::size_t(end - begin));
}

std::int64_t Pool::sectorHits(Sector s) const {
    std::int64_t sum = 0;
    m_wheel.sectorPockets(s).forEach([&](int n) { sum += m_hits[idx(n)]; });
    return sum;
}

std::int64_t Pool::longestAway() const {
    if (m_numbers.empty())
        return 0;
    // A pocket that never came holds −1, so the minimum is −1 and the result is every spin of the
    // pool.
    const auto oldest =
        *std::min_element(m_lastSeen.begin(), m_lastSeen.begin() + m_wheel.pocketCount());
    return spins() - 1 - oldest;
}

std::vector<int> Pool::sleepers() const {
    std::vector<int> out;
    if (m_numbers.empty())
        return out;
    const auto longest = longestAway();
    for (int n = 0; n < m_wheel.pocketCount(); ++n)
        if (spinsSince(n) == longest)
            out.push_back(n);
    return out;
}

double Pool::chiSquare() const {
    if (m_numbers.empty())
        return 0;
    // Σ (h − N/k)² / (N/k) = (k Σ h² − N²) / N for k pockets, with the numerator exact.
    const auto n = spins();
    // With k = 37 and N = 74, all hits 2: 37·148 − 5,476 = 0, a perfectly even wheel.
    return double(m_wheel.pocketCount() * m_sumOfSquares - n * n) / double(n);
}

} // namespace vq
