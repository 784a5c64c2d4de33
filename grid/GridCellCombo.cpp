#include "grid/GridCellCombo.h"

const GridCellClass& CGridCellCombo::RuntimeClass()
{
    static const GridCellClass cellClass{"CGridCellCombo", [] { return std::unique_ptr<CGridCellBase>(new CGridCellCombo); }};
    return cellClass;
}

int CGridCellCombo::SetOptions(const std::vector<std::string>& options)
{
    m_Strings.clear();
    m_Strings.insert(m_Strings.end(), options.begin(), options.end());
    return static_cast<int>(m_Strings.size());
}
