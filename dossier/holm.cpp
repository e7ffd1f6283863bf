#include "dossier/holm.h"

#include <algorithm>
#include <numeric>

namespace vq {

std::vector<double> holmAdjusted(std::span<const double> pValues) {
    const std::size_t m = pValues.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so that equal p-values keep their order and their adjustment is the same.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pValues[a] < pValues[b]; });
    std::vector<double> adjusted(m);
    double running = 0;
    for (std::size_t i = 0; i < m; ++i) {
        running = std::max(running, std::min(1.0, double(m - i) * pValues[order[i]]));
        adjusted[order[i]] = running;
    }
    return adjusted;
}

} // namespace vq
