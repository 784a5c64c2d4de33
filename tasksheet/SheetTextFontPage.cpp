#include "tasksheet/SheetTextFontPage.h"

void CSheetTextFontPage::OnColorChosen(COLORREF color)
{
    m_values.textColor = color;
    Apply();
}

void CSheetTextFontPage::OnFontChosen(const std::string& faceName)
{
    m_values.faceName = faceName;
    Apply();
}

void CSheetTextFontPage::OnSizeChosen(const std::string& sizeText)
{
    m_values.sizeText = sizeText;
    Apply();
}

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
