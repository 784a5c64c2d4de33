#pragma once

#include "tasksheet/SheetTextStylePage.h"

// The Fill page (597) of the Text Styles dialog: the fill policy and the fill colour of the
// selected categories, written into them as soon as it is chosen.
class CSheetTextFillPage : public CSheetTextStylePage
{
public:
    using CSheetTextStylePage::CSheetTextStylePage;

    void OnColorChosen(COLORREF color) { Choose(&SCellFormatValues::fillColor, color); }

protected:
    SCellFormatValues ValuesToWrite() const override;
};
