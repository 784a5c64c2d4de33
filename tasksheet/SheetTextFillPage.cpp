#include "tasksheet/SheetTextFillPage.h"

void CSheetTextFillPage::OnColorChosen(COLORREF color)
{
    m_values.fillColor = color;
    Apply();
}

SCellFormatValues CSheetTextFillPage::ValuesToWrite() const
{
    SCellFormatValues values = SCellFormatValues::Mixed();
    values.fillColor = m_values.fillColor;
    return values;
}
