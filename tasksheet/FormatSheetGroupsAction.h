#pragma once

#include "document/StyleStateAction.h"
#include "fielddefs/GroupSpec.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <memory>

// "Format Groups" of a task sheet: the grouping it shows (its own, or the document's when it
// does not group independently) before and after, broadcast with HINT_REGROUP. The first Do
// applies the after grouping.
class CFormatSheetGroupsAction : public TStyleStateAction<CTaskSheetViewStyle, CGroupSpec>
{
public:
    CFormatSheetGroupsAction(CTaskSheetViewStyle* style, CGroupSpec before, CGroupSpec after);
    // The Group By result for the style: before is the style's effective grouping; a grouping
    // that groups the same way takes its remembered group rows.
    static std::unique_ptr<CFormatSheetGroupsAction> ForGrouping(CTaskSheetViewStyle* style, CProjectDocument& document,
                                                                 CGroupSpec after);
    const char* GetName() override { return "Format Groups"; }

protected:
    int OwnCode() const override;
    bool Write(CTaskSheetViewStyle& style, const CGroupSpec& grouping, CProjectDocument& document) const override;
};
