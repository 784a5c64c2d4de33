/*
 * Keeps the plain sizes and a binary indexed tree of their sums in step. Changing one size adds
 * the difference to the nodes that cover it, while an insertion, erasure or resize shifts
 * positions and so rebuilds the whole tree in linear time. Indexes and counts are not checked
 * here, so callers must pass them in range.
 */
#include "grid/GridSizes.h"

#include <cstddef>
#include <utility>

using std::size_t;

void GridSizes::Rebuild()
{
    size_t n = m_sizes.size();
    m_tree.assign(n + 1, 0);
    // i & (~i + 1) is the lowest set bit of i: node 6 covers sizes 5 and 6 (1-based) and passes
    // its sum on to node 8.
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_sizes[i - 1];
        size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
}

void GridSizes::Set(int index, int size)
{
    std::int64_t delta = static_cast<std::int64_t>(size) - m_sizes[static_cast<size_t>(index)];
    m_sizes[static_cast<size_t>(index)] = size;
    for (size_t i = static_cast<size_t>(index) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

void GridSizes::Resize(int count, int fill)
{
    m_sizes.resize(static_cast<size_t>(count), fill);
    Rebuild();
}

void GridSizes::Insert(int index, int size)
{
    m_sizes.insert(m_sizes.begin() + index, size);
    Rebuild();
}

void GridSizes::Erase(int index)
{
    m_sizes.erase(m_sizes.begin() + index);
    Rebuild();
}

void GridSizes::Swap(int first, int second)
{
    int a = Get(first);
    int b = Get(second);
    if (a == b)
        return;
    Set(first, b);
    Set(second, a);
}

void GridSizes::Clear()
{
    m_sizes.clear();
    m_tree.assign(1, 0);
}

std::int64_t GridSizes::Prefix(int count) const
{
    std::int64_t sum = 0;
    for (size_t i = static_cast<size_t>(count); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

int GridSizes::LowerBound(std::int64_t target) const
{
    // The descent relies on no size being negative. Sizes 20, 0, 30 give 1 for target 20 and 3 for
    // target 21.
    if (target <= 0)
        return 0;
    size_t n = m_sizes.size();
    size_t step = 1;
    while (step * 2 <= n)
        step *= 2;
    size_t pos = 0;
    std::int64_t remaining = target;
    for (; step > 0; step /= 2) {
        if (pos + step <= n && m_tree[pos + step] < remaining) {
            pos += step;
            remaining -= m_tree[pos];
        }
    }
    // pos: the largest count whose sum stays below the target.
    return static_cast<int>(pos + 1);
}
