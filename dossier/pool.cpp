#include "dossier/pool.h"

#include <algorithm>

namespace vq {

template <typename Number> bool Pool::add(std::span<const Number> numbers) {
    if (!std::all_of(numbers.begin(), numbers.end(),
                     [](Number n) { return int(n) >= 0 && int(n) < PocketCount; }))
        return false;
    // insert() grows the storage geometrically: reserving each game's exact
    // size would copy the whole pool at every game.
    const auto first = m_numbers.size();
    m_numbers.insert(m_numbers.end(), numbers.begin(), numbers.end());
    std::array<std::int64_t, PocketCount> added{};
    for (std::size_t i = first; i < m_numbers.size(); ++i) {
        const std::uint8_t n = m_numbers[i];
        ++added[n];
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
    *this = Pool();
}

std::span<const std::uint8_t> Pool::game(int i) const {
    const auto begin = i == 0 ? 0 : m_gameEnds[std::size_t(i - 1)];
    const auto end = m_gameEnds[std::size_t(i)];
    return std::span<const std::uint8_t>(m_numbers).subspan(std::size_t(begin),
                                                            std::size_t(end - begin));
}

std::int64_t Pool::sectorHits(Sector s) const {
    std::int64_t sum = 0;
    for (int n = 0; n < PocketCount; ++n)
        if (sectorSet(s).contains(n))
            sum += m_hits[idx(n)];
    return sum;
}

std::int64_t Pool::longestAway() const {
    if (m_numbers.empty())
        return 0;
    const auto oldest = *std::min_element(m_lastSeen.begin(), m_lastSeen.end());
    return spins() - 1 - oldest;
}

std::vector<int> Pool::sleepers() const {
    std::vector<int> out;
    if (m_numbers.empty())
        return out;
    const auto longest = longestAway();
    for (int n = 0; n < PocketCount; ++n)
        if (spinsSince(n) == longest)
            out.push_back(n);
    return out;
}

double Pool::chiSquare() const {
    if (m_numbers.empty())
        return 0;
    // Σ (h − N/37)² / (N/37) = (37 Σ h² − N²) / N, with the numerator exact.
    const auto n = spins();
    return double(PocketCount * m_sumOfSquares - n * n) / double(n);
}

} // namespace vq
