#pragma once

#include "grid/GridCell.h"

// A cell whose text is indented by its data word in pixels (not in span cells, where the data
// word is the span length), with an outline image in the indentation; the cell of the task
// sheet's rows. Its own drawing and editing come with the multi-line editor.
class CGridCellIndented : public CGridCell
{
public:
    CGridCellIndented() { m_lParam = 0; }
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    void Reset() override;

    int m_nBlankWhileEditing = 0;  // the text is blanked while the editor shows it
};
