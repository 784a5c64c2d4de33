#pragma once

#include "document/StyleStateAction.h"
#include "values/ProjectLocale.h"
#include "viewstyles/SheetCellStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <array>

// The text styles of a task sheet: which style-category policy drives the cells' text colour
// and fill, and the cell style of each of the 78 categories.
struct SSheetTextStyles
{
    int textPolicy = 0; // "fonttextpolicy": 0 critical path, 1 flags, 2 progress, 3 outline level
    int fillPolicy = 0; // "fontfillpolicy"
    std::array<CSheetCellStyle, kStyleCategoryCount> cellStyles;
};

// "Format Text Styles": a task sheet's text styles before and after, broadcast with
// HINT_STYLE_CHANGED. The creator changes After(); the first Do applies it.
class CFormatSheetTextStylesAction : public TStyleStateAction<CTaskSheetViewStyle, SSheetTextStyles>
{
public:
    explicit CFormatSheetTextStylesAction(CTaskSheetViewStyle* style);
    const char* GetName() override { return "Format Text Styles"; }

protected:
    int OwnCode() const override;
    bool Write(CTaskSheetViewStyle& style, const SSheetTextStyles& state, CProjectDocument& document) const override;
};
