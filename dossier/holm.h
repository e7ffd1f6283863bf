#pragma once
// Holm's step-down correction for testing several things at once (S. Holm,
// "A simple sequentially rejective multiple test procedure", Scand. J.
// Statist. 6 (1979) 65–70). With m p-values sorted p₍₁₎ ≤ … ≤ p₍ₘ₎, the
// adjusted p₍ᵢ₎ is max over j ≤ i of min(1, (m − j + 1)·p₍ⱼ₎). Calling a test
// significant when its adjusted p is below α keeps the chance of any false
// alarm among the m at most α, whatever the dependence between the tests;
// it never calls fewer than Bonferroni's m·p does.

#include <span>
#include <vector>

namespace vq {

// The adjusted p-values, in the order given.
std::vector<double> holmAdjusted(std::span<const double> pValues);

} // namespace vq
