/*
 * Narrows the page's shared values to the fill colour before they are written.
 */
#include "tasksheet/SheetTextFillPage.h"

SCellFormatValues CSheetTextFillPage::ValuesToWrite() const
{
    SCellFormatValues values = SCellFormatValues::Mixed();
    values.fillColor = m_values.fillColor;
    return values;
}
