#pragma once

#include "document/StyleStateAction.h"
#include "viewstyles/SheetCellStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"

// "Format Swimlane Header": the format of one lane header level (0 to 20; level n is the cell
// style of category CTaskSheetViewStyle::SwimlaneHeaderCategory(n)) before and after, broadcast
// with HINT_STYLE_CHANGED. A level outside 0 to 20 changes nothing, and the hint still goes. The
// creator changes After(); the first Do applies it.
class CFormatSwimlaneSingleActionEx : public TStyleStateAction<CTaskSheetViewStyle, CSheetCellStyle>
{
public:
    CFormatSwimlaneSingleActionEx(CTaskSheetViewStyle* style, int headerIndex);
    const char* GetName() override { return "Format Swimlane Header"; }
    static bool IsValidIndex(int headerIndex);

protected:
    int OwnCode() const override;
    bool Write(CTaskSheetViewStyle& style, const CSheetCellStyle& header, CProjectDocument& document) const override;

private:
    int m_index;
};
