#pragma once

#include "document/StyleStateAction.h"
#include "viewstyles/SheetCellStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <vector>

// The lane headers of a swim-lane chart: the cell style of each of the 21 header levels (the
// categories of CTaskSheetViewStyle::SwimlaneHeaderCategory) and whether their text runs
// horizontally.
struct SSwimlaneHeaders
{
    std::vector<CSheetCellStyle> headers; // CTaskSheetViewStyle::kSwimlaneHeaderCount, level order
    int horizontalText = 0;               // "horiztext"
};

// "Format Swimlane Headers": every lane header's format before and after, broadcast with
// HINT_STYLE_CHANGED. The creator changes After(); the first Do applies it.
class CFormatSwimlaneHeaderActionEx : public TStyleStateAction<CTaskSheetViewStyle, SSwimlaneHeaders>
{
public:
    explicit CFormatSwimlaneHeaderActionEx(CTaskSheetViewStyle* style);
    const char* GetName() override { return "Format Swimlane Headers"; }

protected:
    int OwnCode() const override;
    bool Write(CTaskSheetViewStyle& style, const SSwimlaneHeaders& state, CProjectDocument& document) const override;
};
