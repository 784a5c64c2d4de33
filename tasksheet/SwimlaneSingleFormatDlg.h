#pragma once

#include "tasksheet/CellFormatValues.h"
#include "tasksheet/FontChoices.h"
#include "viewstyles/SheetCellStyle.h"

// The Swim Lane Column Format dialog's state without the toolkit: one lane header's cell style
// and the values the dialog shows of it (none mixed). Nothing is written while the dialog is
// open: after OK the caller writes the values into a copy of the lane's style (ApplyLaneFormat).
class CSwimlaneSingleFormatDlg
{
public:
    // The lane's cell style; its values are shown.
    void Load(const CSheetCellStyle& cell);
    const CSheetCellStyle& Cell() const { return m_cell; }
    // Bold, Italic or Underline clicked: checked unless it was checked.
    void OnEmphasisClicked(int emphasis);

    // The faces and sizes offered; a face or size they do not list shows no choice.
    CFontChoices m_fonts;
    // What the controls show; the window writes the user's choices here.
    SCellFormatValues m_values;

private:
    CSheetCellStyle m_cell;
};
