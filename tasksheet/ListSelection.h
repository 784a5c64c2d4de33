#pragma once

#include <vector>

// The selection of a dialog's list that lets several items be selected: one mark per item.
class CListSelection
{
public:
    // A list of `count` items, none selected.
    void Reset(int count);
    int GetCount() const { return static_cast<int>(m_marks.size()); }
    // Exactly these items selected; positions outside the list are passed over.
    void Select(const std::vector<int>& items);
    void SelectAll();
    bool IsSelected(int item) const;
    // The selected positions, ascending.
    std::vector<int> Items() const;

private:
    std::vector<char> m_marks;
};
