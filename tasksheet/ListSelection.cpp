/*
 * Keeps one mark per list position, so membership is a lookup and Items comes out ascending
 * without sorting.
 */
#include "tasksheet/ListSelection.h"

#include <algorithm>

// A negative count gives an empty list.
void CListSelection::Reset(int count) { m_marks.assign(static_cast<std::size_t>(std::max(count, 0)), 0); }

void CListSelection::Select(const std::vector<int>& items)
{
    // Old marks go first, so the selection is replaced; a repeated position just sets its mark
    // twice.
    std::fill(m_marks.begin(), m_marks.end(), 0);
    for (const int item : items)
        if (item >= 0 && item < GetCount())
            m_marks[static_cast<std::size_t>(item)] = 1;
}

void CListSelection::SelectAll() { std::fill(m_marks.begin(), m_marks.end(), 1); }

bool CListSelection::IsSelected(int item) const
{
    return item >= 0 && item < GetCount() && m_marks[static_cast<std::size_t>(item)] != 0;
}

std::vector<int> CListSelection::Items() const
{
    std::vector<int> items;
    for (int i = 0; i < GetCount(); ++i)
        if (m_marks[static_cast<std::size_t>(i)])
            items.push_back(i);
    return items;
}
