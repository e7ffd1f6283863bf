/*
 * Keeps a WheelStats in step with its game by counting each spin in a fixed number of steps. The
 * constructor replays the whole game through add() and only then registers as an observer. A Count
 * step calls add(), which updates the pocket's hits and last-seen index, its regions, the recent
 * window and the sum of squares. Taking a spin back reverses the same fields, reading back only to
 * the previous spin of that number or region. A replaced game is reset and replayed once; the
 * queries derive sleepers, hot and cold numbers and the chi-square from these arrays.
 */
#include "wheel/wheelstats.h"

#include "tracking/game.h"

#include <algorithm>

namespace vq {

WheelStats::WheelStats(Game& game)
    : m_game(game), m_wheel(game.wheel()), m_regions(wheelRegions(m_wheel)) {
    // The figures hold every spin already in the game before the first event arrives.
    readGame();
    m_game.addObserver(this);
}

WheelStats::~WheelStats() {
    m_game.removeObserver(this);
}

int WheelStats::lastNumber() const {
    return m_spins > 0 ? m_game.lastNumber() : -1;
}

std::int64_t WheelStats::longestAway() const {
    if (m_spins == 0)
        return 0;
    // The smallest last-seen index belongs to the pocket away longest; a pocket never come has -1
    // and so gives every spin. For example, with 10 spins and a smallest index of 3, the result is
    // 10 - 1 - 3 = 6.
    return m_spins - 1 -
           *std::min_element(m_lastSeen.begin(), m_lastSeen.begin() + m_wheel.pocketCount());
}

bool WheelStats::isSleeper(int number) const {
    return m_spins > 0 && spinsSince(number) == longestAway();
}

std::vector<int> WheelStats::sleepers() const {
    std::vector<int> out;
    if (m_spins == 0)
        return out;
    const std::int64_t longest = longestAway();
    for (int n = 0; n < m_wheel.pocketCount(); ++n)
        if (spinsSince(n) == longest)
            out.push_back(n);
    return out;
}

std::vector<int> WheelStats::hottest() const {
    std::vector<int> numbers;
    for (int n = 0; n < m_wheel.pocketCount(); ++n)
        if (m_recent[idx(n)] > 0)
            numbers.push_back(n);
    // Fewer than five may come back, because pockets without a recent hit are left out.
    const auto count = std::min<std::size_t>(numbers.size(), HotColdCount);
    std::partial_sort(numbers.begin(), numbers.begin() + std::ptrdiff_t(count), numbers.end(),
                      [this](int a, int b) {
                          if (m_recent[idx(a)] != m_recent[idx(b)])
                              return m_recent[idx(a)] > m_recent[idx(b)];
                          return m_lastSeen[idx(a)] > m_lastSeen[idx(b)];
                      });
    numbers.resize(count);
    return numbers;
}

std::vector<int> WheelStats::coldest() const {
    if (m_spins == 0)
        return {};
    std::vector<int> numbers(std::size_t(m_wheel.pocketCount()));
    for (int n = 0; n < m_wheel.pocketCount(); ++n)
        numbers[idx(n)] = n;
    // Numbers not come at all share the last-seen mark -1: the lower number first.
    std::partial_sort(numbers.begin(), numbers.begin() + HotColdCount, numbers.end(),
                      [this](int a, int b) {
                          if (m_recent[idx(a)] != m_recent[idx(b)])
                              return m_recent[idx(a)] < m_recent[idx(b)];
                          if (m_lastSeen[idx(a)] != m_lastSeen[idx(b)])
                              return m_lastSeen[idx(a)] < m_lastSeen[idx(b)];
                          return a < b;
                      });
    numbers.resize(HotColdCount);
    return numbers;
}

double WheelStats::chiSquare() const {
    if (m_spins == 0)
        return 0;
    // Pearson's sum Σ(h − N/k)²/(N/k) reduces to this. With 37 pockets and 37 spins all on one
    // pocket, Σh² = 1369, giving (37·1369 − 1369)/37 = 1332.
    return double(m_wheel.pocketCount() * m_sumOfSquares - m_spins * m_spins) / double(m_spins);
}

void WheelStats::add(int number) {
    const std::int64_t at = m_spins;
    std::int64_t& hits = m_hits[idx(number)];
    // (h+1)² − h² = 2h + 1, so with h = 3 the sum grows by 7, from 9 to 16.
    m_sumOfSquares += 2 * hits + 1;
    ++hits;
    m_lastSeen[idx(number)] = at;
    for (std::size_t i = 0; i < std::size_t(m_regions.count); ++i)
        if (m_regions.pockets[i].contains(number)) {
            ++m_regionHits[i];
            m_regionLastSeen[i] = at;
        }
    ++m_recent[idx(number)];
    // Once the window is full, the spin one window back leaves it. With 37 pockets and at = 37,
    // spin 0 drops out and spins 1..37 remain.
    if (at >= recentWindow())
        --m_recent[idx(m_game.numberAt(std::size_t(at - recentWindow())))];
    m_spins = at + 1;
}

// A spin's figures go in once its count has risen, so that whatever a later
// step asks (the win/loss question) finds the wheel already showing it.
void WheelStats::spinStep(SpinStep step, int detail) {
    if (step == SpinStep::Count)
        add(detail);
}

void WheelStats::spinTakenBack(const TakenBack& spin) {
    const int number = spin.number;
    // The game no longer holds the spin, so its count is that spin's index.
    const std::int64_t at = std::int64_t(m_game.spinCount()); // the spin taken back
    m_spins = at;
    std::int64_t& hits = m_hits[idx(number)];
    --hits;
    // hits is already lowered, so 2·hits + 1 is the old square less the new one.
    m_sumOfSquares -= 2 * hits + 1;
    m_lastSeen[idx(number)] = hits > 0 ? previousSpinOf(number, at) : -1;
    for (std::size_t i = 0; i < std::size_t(m_regions.count); ++i) {
        const PocketSet set = m_regions.pockets[i];
        if (!set.contains(number))
            continue;
        const std::int64_t left = --m_regionHits[i];
        m_regionLastSeen[i] = left > 0 ? previousSpinIn(set, at) : -1;
    }
    --m_recent[idx(number)];
    if (at >= recentWindow())
        ++m_recent[idx(m_game.numberAt(std::size_t(at - recentWindow())))];
}

void WheelStats::gameReplaced() {
    readGame();
}

void WheelStats::readGame() {
    // The wheel is read first, because the regions and recentWindow() depend on it.
    m_wheel = m_game.wheel();
    m_regions = wheelRegions(m_wheel);
    m_spins = 0;
    // add() only accumulates, so every figure is cleared before the replay.
    m_hits.fill(0);
    m_lastSeen.fill(-1);
    m_regionHits.fill(0);
    m_regionLastSeen.fill(-1);
    m_recent.fill(0);
    m_sumOfSquares = 0;
    const std::size_t count = m_game.spinCount();
    for (std::size_t i = 0; i < count; ++i)
        add(m_game.numberAt(i));
}

// The last spin before `before` that came up `number`; one must exist.
std::int64_t WheelStats::previousSpinOf(int number, std::int64_t before) const {
    std::int64_t k = before - 1;
    // There is no lower bound on the scan; it stops only because the caller has checked that an
    // earlier hit exists.
    while (m_game.numberAt(std::size_t(k)) != number)
        --k;
    return k;
}

// The last spin before `before` that fell in the region; one must exist.
std::int64_t WheelStats::previousSpinIn(PocketSet region, std::int64_t before) const {
    std::int64_t k = before - 1;
    while (!region.contains(m_game.numberAt(std::size_t(k))))
        --k;
    return k;
}

} // namespace vq
