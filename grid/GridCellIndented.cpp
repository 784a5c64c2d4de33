#include "grid/GridCellIndented.h"

const GridCellClass& CGridCellIndented::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellIndented",
                                         [] { return std::unique_ptr<CGridCellBase>(new CGridCellIndented); }};
    return cellClass;
}

void CGridCellIndented::Reset()
{
    CGridCell::Reset();
    m_lParam = 0;
    m_nBlankWhileEditing = 0;
}
