#pragma once

#include "document/StyleStateAction.h"
#include "styles/ConnectorStyle.h"
#include "viewstyles/WBSViewStyle.h"

// "Format Lines" of the WBS chart: the connector style of the tree before and after, broadcast
// with HINT_LINE_FORMAT_CHANGED. The creator changes After(); the first Do applies it.
class CFormatLinesAction : public TStyleStateAction<CWBSViewStyle, CConnectorStyle>
{
public:
    explicit CFormatLinesAction(CWBSViewStyle* style);
    const char* GetName() override { return "Format Lines"; }

protected:
    int OwnCode() const override;
    bool Write(CWBSViewStyle& style, const CConnectorStyle& lines, CProjectDocument& document) const override;
};
