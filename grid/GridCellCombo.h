#pragma once

#include "grid/GridCell.h"

#include <string>
#include <vector>

// A cell edited with a drop-down list of options (its drawing and editing come with the
// in-place list editor).
class CGridCellCombo : public CGridCell
{
public:
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    // Replaces the options with copies of the strings, in order; answers their number.
    int SetOptions(const std::vector<std::string>& options);
    const std::vector<std::string>& GetOptions() const { return m_Strings; }

    std::vector<std::string> m_Strings;
    unsigned m_dwStyle = 2;  // 2 an editable text with a list, 3 a list only
};
