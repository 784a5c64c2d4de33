#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The heights of a grid's rows (or the widths of its columns) with running sums, so that the
// position of a row and the row at a position are found in logarithmic time however many rows
// there are. Sums are 64-bit.
class GridSizes
{
public:
    int Count() const { return static_cast<int>(m_sizes.size()); }
    int Get(int index) const { return m_sizes[static_cast<std::size_t>(index)]; }
    void Set(int index, int size);
    // Keeps the first sizes, gives new entries `fill`.
    void Resize(int count, int fill);
    void Insert(int index, int size);
    void Erase(int index);
    void Swap(int first, int second);
    void Clear();

    std::int64_t Total() const { return Prefix(Count()); }
    // Sum of the first `count` sizes.
    std::int64_t Prefix(int count) const;
    // Sum of the sizes of [first, last).
    std::int64_t Sum(int first, int last) const { return last <= first ? 0 : Prefix(last) - Prefix(first); }
    // The smallest count n with Prefix(n) >= target; Count() + 1 when the total is smaller.
    int LowerBound(std::int64_t target) const;

private:
    void Rebuild();

    std::vector<int> m_sizes;
    std::vector<std::int64_t> m_tree;  // binary indexed sums, 1-based
};
