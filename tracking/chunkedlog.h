#pragma once
// A sequence that grows at its end, stored in fixed-size blocks. Appending
// never moves what is stored already (no doubling, no copying of a long
// history), indexing costs a shift and a mask, and the memory held is what was
// appended plus at most one partly filled block.
//
// Items taken off the end stay stored and can be put back in order, so the
// log is its own undo stack; appending after taking off drops what could have
// been put back.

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
    // Items taken off the end that can still be put back.
    std::size_t takenOff() const { return m_end - m_size; }

    void push_back(T value) {
        if ((m_size >> Shift) == m_blocks.size())
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(PerBlock));
        m_blocks[m_size >> Shift][m_size & (PerBlock - 1)] = value;
        m_end = ++m_size;
    }
    // Takes the last item off; it stays stored for putBack().
    void takeOff() { --m_size; }
    // Puts back the item taken off last.
    void putBack() { ++m_size; }
    // Forgets what was taken off.
    void dropTakenOff() { m_end = m_size; }

    const T& operator[](std::size_t i) const { return m_blocks[i >> Shift][i & (PerBlock - 1)]; }
    const T& back() const { return (*this)[m_size - 1]; }
    T& back() { return m_blocks[(m_size - 1) >> Shift][(m_size - 1) & (PerBlock - 1)]; }
    // The item putBack() would bring back.
    const T& next() const { return (*this)[m_size]; }

    // Room for the block pointers of `n` items; the blocks come as needed.
    void reserve(std::size_t n) { m_blocks.reserve((n + PerBlock - 1) / PerBlock); }

    // Bytes held for the items (blocks only), for memory checks.
    std::size_t blockBytes() const { return m_blocks.size() * PerBlock * sizeof(T); }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
    std::size_t m_end = 0; // one past the last item stored, taken off or not
};

} // namespace vq
