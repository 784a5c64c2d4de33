#pragma once

#include <cstddef>
#include <iterator>

// Walks a vector of pointers (owning or not) as references to const items, so that a class can
// let readers run through its items without handing out the pointers.
template <class T, class BaseIterator>
class CPointeeIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    CPointeeIterator() = default;
    explicit CPointeeIterator(BaseIterator it) : m_it(it) {}
    reference operator*() const { return **m_it; }
    pointer operator->() const { return &**m_it; }
    CPointeeIterator& operator++()
    {
        ++m_it;
        return *this;
    }
    CPointeeIterator operator++(int)
    {
        CPointeeIterator before = *this;
        ++m_it;
        return before;
    }
    bool operator==(const CPointeeIterator& other) const { return m_it == other.m_it; }
    bool operator!=(const CPointeeIterator& other) const { return m_it != other.m_it; }

private:
    BaseIterator m_it{};
};
