#include "tasksheet/SheetTextFontPage.h"

void CSheetTextFontPage::OnEmphasisClicked(int emphasis)
{
    if (m_boxes.Click(m_values, emphasis))
        Apply();
}

SCellFormatValues CSheetTextFontPage::ValuesToWrite() const
{
    // Fill colours and the orientation belong to the Fill page and the style: kept.
    SCellFormatValues values = m_values;
    values.fillColor = values.altFillColor = kColorMixed;
    values.rotation = SCellFormatValues::kMixedRotation;
    return values;
}
