/*
 * Supplies the factory of this cell kind and clears the data word again after the base class has
 * reset the cell.
 */
#include "grid/GridCellTimescale.h"

const GridCellClass& CGridCellTimescale::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellTimescale",
                                         [] { return std::unique_ptr<CGridCellBase>(new CGridCellTimescale); }};
    return cellClass;
}

void CGridCellTimescale::Reset()
{
    CGridCell::Reset();
    m_lParam = 0;
}
