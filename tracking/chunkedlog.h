#pragma once
// An append-only sequence stored in fixed-size blocks. Appending never moves
// what is stored already (no doubling, no copying of a long history), indexing
// costs a shift and a mask, and the memory held is what was appended plus at
// most one partly filled block.

#include <cstddef>
#include <memory>
#include <vector>

namespace vq {

template <typename T, std::size_t BlockBytes = 64 * 1024>
class ChunkedLog {
    static constexpr std::size_t perBlockWanted = BlockBytes / sizeof(T);
    static constexpr std::size_t shiftFor(std::size_t n) {
        std::size_t s = 0;
        while ((std::size_t{1} << (s + 1)) <= n)
            ++s;
        return s;
    }

public:
    static constexpr std::size_t Shift = shiftFor(perBlockWanted);
    static constexpr std::size_t PerBlock = std::size_t{1} << Shift;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    void push_back(T value) {
        const std::size_t slot = m_size & (PerBlock - 1);
        if (slot == 0)
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(PerBlock));
        m_blocks.back()[slot] = value;
        ++m_size;
    }

    const T& operator[](std::size_t i) const { return m_blocks[i >> Shift][i & (PerBlock - 1)]; }
    const T& back() const { return (*this)[m_size - 1]; }

    // Room for the block pointers of `n` items; the blocks come as needed.
    void reserve(std::size_t n) { m_blocks.reserve((n + PerBlock - 1) / PerBlock); }

    // Bytes held for the items (blocks only), for memory checks.
    std::size_t blockBytes() const { return m_blocks.size() * PerBlock * sizeof(T); }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace vq
