/*
 * Holds one lane header's style beside the values shown for it, and moves an emphasis state on
 * with each valid click.
 */
#include "tasksheet/SwimlaneSingleFormatDlg.h"

void CSwimlaneSingleFormatDlg::Load(const CSheetCellStyle& cell)
{
    m_cell = cell;
    m_values = ReadLaneFormat(cell);
}

void CSwimlaneSingleFormatDlg::OnEmphasisClicked(int emphasis)
{
    if (emphasis < 0 || emphasis >= SCellFormatValues::kEmphasisCount)
        return;
    int& state = m_values.emphasis[static_cast<std::size_t>(emphasis)];
    state = SCellFormatValues::ClickedState(state);
}
