#pragma once
// How much memory a piece of code takes through operator new at its
// highest: include in exactly one file of a test program, which then counts
// every allocation of std containers (not Qt's own, which use malloc).
//   vq::test::AllocationPeak peak;   ...   peak.bytes()

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace vq::test::allocations {

inline std::atomic<std::size_t> current{0};
inline std::atomic<std::size_t> peak{0};

// Each block carries its size in front, so that any delete knows it.
inline void* take(std::size_t size) {
    constexpr std::size_t Front = alignof(std::max_align_t);
    auto* block = static_cast<unsigned char*>(std::malloc(size + Front));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = current += size;
    for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);)
        ;
    return block + Front;
}

inline void give(void* p) noexcept {
    if (!p)
        return;
    constexpr std::size_t Front = alignof(std::max_align_t);
    auto* block = static_cast<unsigned char*>(p) - Front;
    current -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

} // namespace vq::test::allocations

void* operator new(std::size_t size) {
    return vq::test::allocations::take(size);
}
void* operator new[](std::size_t size) {
    return vq::test::allocations::take(size);
}
void operator delete(void* p) noexcept {
    vq::test::allocations::give(p);
}
void operator delete[](void* p) noexcept {
    vq::test::allocations::give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    vq::test::allocations::give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    vq::test::allocations::give(p);
}

namespace vq::test {

// The most taken at once since it was made, beyond what was taken before.
class AllocationPeak {
public:
    AllocationPeak() : m_base(allocations::current) { allocations::peak = m_base; }
    std::size_t bytes() const { return allocations::peak - m_base; }

private:
    std::size_t m_base;
};

} // namespace vq::test
