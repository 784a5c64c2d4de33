#pragma once

#include "grid/GridCell.h"

// A heading cell whose contents the task sheet view draws (the timescale above the Gantt
// chart); its data word points to that view. Its drawing comes with the task sheet.
class CGridCellTimescale : public CGridCell
{
public:
    CGridCellTimescale() { m_lParam = 0; }
    using CGridCellBase::operator=;
    static const GridCellClass& RuntimeClass();

    void Reset() override;
};
