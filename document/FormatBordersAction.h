#pragma once

#include "document/BoxBordersAction.h"
#include "viewstyles/WBSViewStyle.h"

// "Format Borders" of the WBS chart: the border, fill and shadow policies and the 78 category
// borders before and after. The creator changes After(); the first Do applies it.
class CFormatBordersAction : public TBoxBordersAction<CWBSViewStyle>
{
public:
    explicit CFormatBordersAction(CWBSViewStyle* style);
};
