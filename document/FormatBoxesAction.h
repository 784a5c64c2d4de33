#pragma once

#include "document/FieldGridAction.h"
#include "viewstyles/WBSViewStyle.h"

// "Format Task Boxes" / "Format Summary Boxes" of the WBS chart: the box grid of one kind
// (CBoxViewStyle::kSummaryBox, kTaskBox) before and after. The creator changes After(); the
// first Do applies it.
class CFormatBoxesAction : public TFieldGridAction<CWBSViewStyle>
{
public:
    CFormatBoxesAction(CWBSViewStyle* style, int boxKind);
    const char* GetName() override;

protected:
    void CollectFields(CWBSViewStyle& style, int kind) const override { style.CollectBoxFields(kind); }
};
