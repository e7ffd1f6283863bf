#include "dossier/pool.h"

#include <algorithm>

namespace vq {

template <typename Number> bool Pool::add(std::span<const Number> numbers) {
    if (!std::all_of(numbers.begin(), numbers.end(),
                     [](Number n) { return int(n) >= 0 && int(n) < PocketCount; }))
        return false;
    const auto first = std::int64_t(m_numbers.size());
    m_numbers.reserve(m_numbers.size() + numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto n = std::uint8_t(numbers[i]);
        m_numbers.push_back(n);
        m_sumOfSquares += 2 * m_hits[n] + 1; // (h + 1)² − h²
        ++m_hits[n];
        m_lastSeen[n] = first + std::int64_t(i);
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
